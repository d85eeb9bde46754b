/*
 * Reads a course from JSON into CourseSource and checks its shape strictly. Any malformed lesson,
 * word set or paragraph rejects the whole file with a one-line error; the entry is not skipped.
 * builtInCourseSource loads the compiled-in resource for a known course id and drops the error
 * text. isCourseId and courseInputSystem recognise exactly the two course ids declared in the
 * header.
 */
#include "learn/coursesource.h"
#include "storage/jsonreader.h"

#include <QFile>

#include <nlohmann/json.hpp>

namespace lekhora::learn {
namespace {

using json = nlohmann::ordered_json;

QString text(const json& value)
{
    // A value that is not a string becomes an empty QString, so an absent "course" or "keys" reads
    // as empty.
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

bool readStrings(const json& array, QStringList& out)
{
    if (!array.is_array())
        return false;
    // A non-string element makes the call false, but elements pushed before it stay in out.
    // Callers discard the whole result in that case.
    for (const json& v : array) {
        if (!v.is_string())
            return false;
        out.push_back(text(v));
    }
    return true;
}

bool hasText(const json& object, const char* name)
{
    // The field must exist and hold a string; an empty string still passes.
    return object.is_object() && object.contains(name) && object[name].is_string();
}

} // namespace

bool isCourseId(const QString& courseId)
{
    return courseId == courseKrutiDev || courseId == courseEnglish;
}

QString courseInputSystem(const QString& courseId)
{
    if (courseId == courseKrutiDev)
        return QStringLiteral("hindi-krutidev-010");
    if (courseId == courseEnglish)
        return QStringLiteral("english-qwerty");
    return {};
}

CourseSourceResult parseCourseSource(const QByteArray& bytes)
{
    // Unparsable bytes become a null json through value_or. That fails the object check below with
    // the same message as a non-object file.
    const json root = storage::readSortedJsonText(std::string_view(bytes.constData(), size_t(bytes.size()))).value_or(json());
    if (!root.is_object())
        return {std::nullopt, QStringLiteral("course file is not a JSON object")};

    CourseSource course;
    course.course = text(root.value("course", json()));

    // An absent list defaults to an empty array, so a file holding only "course" parses to an
    // empty course. A present list that is not an array is refused.
    const json lessons = root.value("lessons", json::array());
    const json wordSets = root.value("wordSets", json::array());
    const json paragraphs = root.value("paragraphs", json::array());
    if (!lessons.is_array() || !wordSets.is_array() || !paragraphs.is_array())
        return {std::nullopt, QStringLiteral("lessons, wordSets and paragraphs must be lists")};

    for (const json& l : lessons) {
        LessonSource lesson;
        // A lesson needs a non-empty list of drills. A word set below passes with an empty words
        // array, because readStrings accepts an empty array.
        if (!hasText(l, "title") || !readStrings(l.value("drills", json()), lesson.drills) || lesson.drills.isEmpty())
            return {std::nullopt, QStringLiteral("a lesson needs a title and at least one drill")};
        lesson.title = text(l["title"]);
        lesson.keys = text(l.value("keys", json()));
        course.lessons.push_back(std::move(lesson));
    }
    for (const json& w : wordSets) {
        WordSetSource set;
        if (!hasText(w, "title") || !readStrings(w.value("words", json()), set.words))
            return {std::nullopt, QStringLiteral("a word set needs a title and a list of words")};
        set.title = text(w["title"]);
        const json after = w.value("afterLesson", json());
        // An absent or non-integer afterLesson becomes 0; for example 3.5 and "3" both give 0.
        set.afterLesson = after.is_number_integer() ? after.get<int>() : 0;
        course.wordSets.push_back(std::move(set));
    }
    for (const json& p : paragraphs) {
        if (!hasText(p, "title") || !hasText(p, "text"))
            return {std::nullopt, QStringLiteral("a paragraph needs a title and a text")};
        course.paragraphs.push_back({text(p["title"]), text(p["text"])});
    }
    return {std::move(course), {}};
}

std::optional<CourseSource> builtInCourseSource(const QString& courseId)
{
    if (!isCourseId(courseId))
        return std::nullopt;
    // For example "english" opens ":/lessons/english.json".
    QFile file(QStringLiteral(":/lessons/") + courseId + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Only the parsed source is returned; a parse error and an unreadable file both give none.
    return parseCourseSource(file.readAll()).source;
}

} // namespace lekhora::learn
