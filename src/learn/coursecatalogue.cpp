/*
 * Turns a parsed course source into the texts the student types, and keeps one catalogue per
 * course id for the whole run. buildCatalogue runs every drill, word and paragraph through a
 * TextConverter. courseTextConverter chooses Kruti Dev conversion or the unchanged text by course
 * id. catalogue builds each course on its first request from builtInCourseSource and returns
 * references into a static map.
 */
#include "learn/coursecatalogue.h"

#include "typing/krutidev.h"

#include <map>

namespace lekhora::learn {

QString itemKindName(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Lesson: return QStringLiteral("lesson");
    case ItemKind::WordSet: return QStringLiteral("wordSet");
    case ItemKind::Paragraph: return QStringLiteral("paragraph");
    }
    return {};
}

const std::vector<CatalogueItem>& CourseCatalogue::items(ItemKind kind) const
{
    switch (kind) {
    case ItemKind::Lesson: return lessons;
    case ItemKind::WordSet: return wordSets;
    case ItemKind::Paragraph: break;
    }
    // Paragraph, and any value outside the enum, falls through to the paragraphs list.
    return paragraphs;
}

CourseCatalogue buildCatalogue(const CourseSource& source, const TextConverter& convert)
{
    CourseCatalogue out;
    out.course = source.course;
    out.lessons.reserve(source.lessons.size());
    for (const LessonSource& lesson : source.lessons) {
        QStringList drills;
        for (const QString& drill : lesson.drills)
            drills.push_back(convert(drill));
        // Each drill is converted on its own before joining, so the three-space separators never
        // pass through the converter.
        out.lessons.push_back({lesson.title, drills.join(QStringLiteral("   "))});
    }
    out.wordSets.reserve(source.wordSets.size());
    for (const WordSetSource& set : source.wordSets) {
        QStringList words;
        words.reserve(set.words.size());
        for (const QString& word : set.words)
            words.push_back(convert(word));
        out.wordSets.push_back({set.title, words.join(QLatin1Char(' '))});
    }
    out.paragraphs.reserve(source.paragraphs.size());
    for (const ParagraphSource& p : source.paragraphs)
        out.paragraphs.push_back({p.title, convert(p.text)});
    return out;
}

TextConverter courseTextConverter(const QString& courseId)
{
    if (courseId == courseKrutiDev)
        return [](const QString& text) { return typing::unicodeLinesToKrutiDev(text); };
    return [](const QString& text) { return text; };
}

const CourseCatalogue& catalogue(const QString& courseId)
{
    // Built once per course and never changed afterwards; only the interface thread reads it.
    static std::map<QString, CourseCatalogue> built;
    static const CourseCatalogue empty;
    // Unknown ids share one static empty catalogue and are never stored in the map.
    if (!isCourseId(courseId))
        return empty;
    auto it = built.find(courseId);
    if (it == built.end()) {
        const std::optional<CourseSource> source = builtInCourseSource(courseId);
        // A course whose file fails to load or parse still gets a cached entry: empty lists with
        // the id set. Its file is therefore read at most once.
        CourseCatalogue made = source ? buildCatalogue(*source, courseTextConverter(courseId)) : CourseCatalogue{};
        made.course = courseId;
        // std::map keeps its elements in place when others are inserted, so references handed out
        // earlier stay valid.
        it = built.emplace(courseId, std::move(made)).first;
    }
    return it->second;
}

} // namespace lekhora::learn
