/*
 * Checks the built-in English and Kruti Dev courses and the catalogues built from them. Source
 * text comes from builtInCourseSource, cached per course. catalogue turns each lesson, word set
 * and paragraph into the target string the student types, and for Hindi the Unicode text becomes
 * Kruti Dev key text. The tests pin titles, counts and sizes, require every Hindi text to survive
 * the conversion round trip, and require that no target uses a key or Alt code before a lesson
 * teaches it. parseCourseSource and buildCatalogue are also run on an inline JSON source with an
 * upper-casing converter.
 */
#include "learn/altcodes.h"
#include "learn/coursecatalogue.h"
#include "keyboard/keyboardlayout.h"

#include "typing/krutidev.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace lekhora;
using namespace lekhora::learn;
using namespace lekhora::keyboard;

namespace {

const CourseSource& source(const QString& course)
{
    // Each course is loaded once per test run. The returned reference stays valid because std::map
    // nodes do not move on insert. An unknown course is cached as an empty CourseSource, so tests
    // that use it fail on counts rather than dereferencing nothing.
    static std::map<QString, CourseSource> loaded;
    auto it = loaded.find(course);
    if (it == loaded.end()) {
        std::optional<CourseSource> s = builtInCourseSource(course);
        it = loaded.emplace(course, s ? *s : CourseSource{}).first;
    }
    return it->second;
}

int wordCount(const QString& text)
{
    // Splits on single spaces and skips empty pieces, so repeated or leading spaces add nothing;
    // line breaks and other whitespace do not separate words.
    return static_cast<int>(text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
}

QStringList titles(const auto& list)
{
    QStringList out;
    for (const auto& item : list)
        out.push_back(item.title);
    return out;
}

QStringList numbered(const QString& prefix, int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out.push_back(prefix + QString::number(i));
    return out;
}

bool hasDevanagari(const QString& text)
{
    // Reports whether any UTF-16 unit lies in U+0900 to U+097F. It is used below to tell Hindi
    // Unicode text apart from text already written as Kruti Dev keys.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0900 && c.unicode() <= 0x097F; });
}

// Every Hindi source text: the drills, each word and each paragraph.
QStringList hindiTexts()
{
    QStringList out;
    const CourseSource& s = source(courseKrutiDev);
    for (const LessonSource& l : s.lessons)
        out += l.drills;
    for (const WordSetSource& w : s.wordSets)
        out += w.words;
    for (const ParagraphSource& p : s.paragraphs)
        out.push_back(p.text);
    return out;
}

} // namespace

TEST(CourseContent, EnglishCourseHasItsTitlesCountsAndOpenings)
{
    const CourseSource& s = source(courseEnglish);
    ASSERT_EQ(s.lessons.size(), 15u);
    ASSERT_EQ(s.wordSets.size(), 12u);
    ASSERT_EQ(s.paragraphs.size(), 8u);

    QStringList lessonTitles = {QStringLiteral("Lesson 1 — Home Row (a s d f j k l ;)")};
    lessonTitles += numbered(QStringLiteral("Lesson "), 2, 15);
    EXPECT_EQ(titles(s.lessons), lessonTitles);
    // Word set numbering continues after the last lesson, and sets 16 to 20 have no topic in their
    // titles.
    QStringList setTitles = numbered(QStringLiteral("Word Set "), 16, 20);
    setTitles += {QStringLiteral("Word Set 21 — Nature"), QStringLiteral("Word Set 22 — Society & Nation"),
                  QStringLiteral("Word Set 23 — Emotions & Qualities"), QStringLiteral("Word Set 24 — Technology"),
                  QStringLiteral("Word Set 25 — Business"), QStringLiteral("Word Set 26 — Health"),
                  QStringLiteral("Word Set 27 -")};
    EXPECT_EQ(titles(s.wordSets), setTitles);
    EXPECT_EQ(titles(s.paragraphs),
              (QStringList{QStringLiteral("Paragraph 1 — Introduction"),
                           QStringLiteral("Paragraph 2 — The Importance of Practice"),
                           QStringLiteral("Paragraph 3 — Accuracy Comes First"),
                           QStringLiteral("Paragraph 4 — A Formal Office Letter"),
                           QStringLiteral("Paragraph 5 — News Style"), QStringLiteral("Paragraph 6 — Motivation"),
                           QStringLiteral("Paragraph 7 — Technology and the Future"),
                           QStringLiteral("Paragraph 8 — Extended Practice")}));

    for (const LessonSource& l : s.lessons) {
        ASSERT_EQ(l.drills.size(), 1) << l.title.toStdString();
        EXPECT_GE(l.drills[0].size(), 1121) << l.title.toStdString();
        EXPECT_LE(l.drills[0].size(), 5042) << l.title.toStdString();
    }
    // Lesson 1 drills the home row, and lesson 4 drills its shifted form.
    EXPECT_TRUE(s.lessons[0].drills[0].contains(QStringLiteral("asdf ;lkj")));
    EXPECT_TRUE(s.lessons[3].drills[0].contains(QStringLiteral("ASDF :LKJ")));
    for (const WordSetSource& w : s.wordSets) {
        EXPECT_GE(w.words.size(), 126) << w.title.toStdString();
        EXPECT_LE(w.words.size(), 280) << w.title.toStdString();
    }
    EXPECT_EQ(s.wordSets[0].words.mid(0, 8),
              QString("cat dog sun run walk talk book desk").split(QLatin1Char(' ')));
    for (const ParagraphSource& p : s.paragraphs) {
        EXPECT_GE(wordCount(p.text), 226) << p.title.toStdString();
        EXPECT_LE(wordCount(p.text), 330) << p.title.toStdString();
    }
}

TEST(CourseContent, HindiCourseHasItsTitlesCountsAndOpenings)
{
    const CourseSource& s = source(courseKrutiDev);
    ASSERT_EQ(s.lessons.size(), 24u);
    ASSERT_EQ(s.wordSets.size(), 27u);
    ASSERT_EQ(s.paragraphs.size(), 8u);

    EXPECT_EQ(titles(s.lessons), numbered(QStringLiteral("पाठ "), 1, 24));
    QStringList setTitles = numbered(QStringLiteral("शब्द समूह "), 1, 7);
    setTitles += {QStringLiteral("शब्द समूह 8 — कार्यालय"), QStringLiteral("शब्द समूह 9 — शिक्षा"),
                  QStringLiteral("शब्द समूह 10 — समाज और देश"), QStringLiteral("शब्द समूह 11 — भाव और गुण"),
                  QStringLiteral("शब्द समूह 12 — मिश्रित कठिन शब्द")};
    setTitles += numbered(QStringLiteral("शब्द समूह "), 13, 27);
    EXPECT_EQ(titles(s.wordSets), setTitles);
    EXPECT_EQ(titles(s.paragraphs),
              (QStringList{QStringLiteral("अनुच्छेद 1 — परिचय"), QStringLiteral("अनुच्छेद 2 — अभ्यास का महत्व"),
                           QStringLiteral("अनुच्छेद 3 — शुद्धता पहले"), QStringLiteral("अनुच्छेद 4 — कार्यालयी पत्र"),
                           QStringLiteral("अनुच्छेद 5 — समाचार शैली"), QStringLiteral("अनुच्छेद 6 — प्रेरणा"),
                           QStringLiteral("अनुच्छेद 7 — तकनीक और भविष्य"), QStringLiteral("अनुच्छेद 8 — दीर्घ अभ्यास")}));

    for (size_t i = 0; i < s.lessons.size(); ++i) {
        const LessonSource& l = s.lessons[i];
        // Lesson 16, at index 15, is the only Hindi lesson with two drills;
        // TargetsJoinConvertedDrillsAndWords checks how its target joins them.
        ASSERT_EQ(l.drills.size(), i == 15 ? 2 : 1) << l.title.toStdString();
        for (const QString& d : l.drills) {
            EXPECT_GE(d.size(), 590) << l.title.toStdString();
            EXPECT_LE(d.size(), 8000) << l.title.toStdString();
        }
    }
    // The third lesson repeats the shifted home row as bare Kruti Dev keys.
    EXPECT_FALSE(hasDevanagari(s.lessons[2].drills[0]));
    EXPECT_TRUE(s.lessons[2].drills[0].contains(QStringLiteral("SDFG :LKJ")));
    // Lesson 5 opens in Devanagari; its converted target, checked in
    // TargetsJoinConvertedDrillsAndWords, opens with the same words as keys.
    EXPECT_TRUE(s.lessons[4].drills[0].startsWith(QStringLiteral("कैसा कैसा कैसा है है है हैं")));
    EXPECT_EQ(s.wordSets[0].words.mid(0, 8),
              QStringLiteral("यह हक यही सारा राही कायर किराया सरकार").split(QLatin1Char(' ')));
    for (const WordSetSource& w : s.wordSets) {
        EXPECT_GE(w.words.size(), 200) << w.title.toStdString();
        EXPECT_LE(w.words.size(), 520) << w.title.toStdString();
    }
    for (const ParagraphSource& p : s.paragraphs) {
        EXPECT_GE(wordCount(p.text), 52) << p.title.toStdString();
        EXPECT_LE(wordCount(p.text), 86) << p.title.toStdString();
    }
}

TEST(CourseContent, EveryHindiTextIsNfcAndConvertsToKrutiDevAndBack)
{
    for (const QString& text : hindiTexts()) {
        // Each text must already be in NFC form; a decomposed text that looks identical would fail
        // here.
        EXPECT_EQ(text, text.normalized(QString::NormalizationForm_C)) << text.toStdString();
        // Texts without Devanagari are already Kruti Dev keys, so only the NFC check applies to
        // them.
        if (!hasDevanagari(text))
            continue;
        // If ok is false, error holds the reason, which is printed with the failing text.
        const typing::TextResult kd = typing::unicodeToKrutiDev(text);
        ASSERT_TRUE(kd.ok()) << text.toStdString() << ": " << kd.error.toStdString();
        // What the student types must show the same Hindi text again.
        EXPECT_EQ(typing::krutiDevToUnicode(kd.text), text) << text.toStdString() << " -> " << kd.text.toStdString();
    }
}

TEST(CourseContent, LessonsAndEarlyWordSetsUseOnlyKeysAlreadyTaught)
{
    for (const QString& course : {courseEnglish, courseKrutiDev}) {
        const CourseSource& s = source(course);
        const CourseCatalogue& cat = catalogue(course);
        ASSERT_EQ(cat.lessons.size(), s.lessons.size());
        std::vector<QSet<QChar>> taughtAfter; // keys known after lesson i + 1
        // Space counts as taught from the start, so no lesson needs to list it.
        QSet<QChar> taught{QLatin1Char(' ')};
        for (size_t i = 0; i < s.lessons.size(); ++i) {
            for (QChar c : s.lessons[i].keys)
                taught.insert(c);
            taughtAfter.push_back(taught);
            // Each lesson's own new keys are added before its target is checked, so a lesson may
            // use what it teaches.
            for (QChar c : cat.lessons[i].target)
                EXPECT_TRUE(taught.contains(c)) << course.toStdString() << " " << s.lessons[i].title.toStdString()
                                                << " uses " << QString(c).toStdString() << " before it is taught";
        }
        for (size_t i = 0; i < s.wordSets.size(); ++i) {
            const int after = s.wordSets[i].afterLesson;
            // Word sets with afterLesson 0 or less are not tied to a lesson and are skipped.
            if (after <= 0)
                continue;
            // For example, afterLesson 3 reads taughtAfter[2], the keys known once lesson 3 is
            // done.
            ASSERT_LE(after, static_cast<int>(taughtAfter.size()));
            QString stray;
            for (QChar c : cat.wordSets[i].target)
                if (!taughtAfter[size_t(after - 1)].contains(c) && !stray.contains(c))
                    stray += c;
            EXPECT_TRUE(stray.isEmpty()) << s.wordSets[i].title.toStdString() << " uses " << stray.toStdString();
        }
    }
}

TEST(CourseContent, EveryKrutiDevTargetIsTypedWithKeysAndAltCodesTaughtBeforeIt)
{
    const KeyboardRows& kd = *keyboardLayout(hindiKrutiDev);
    const CourseSource& s = source(courseKrutiDev);
    const CourseCatalogue& cat = catalogue(courseKrutiDev);

    // What the lessons teach, and that the guide can show each taught sign (a key or an Alt code).
    QSet<QChar> taught{QLatin1Char(' ')};
    QSet<QChar> taughtByAltCode;
    for (const LessonSource& l : s.lessons)
        for (QChar c : l.keys) {
            taught.insert(c);
            const KeyGuide guide = keyGuide(kd, QString(c));
            EXPECT_TRUE(guide.found()) << l.title.toStdString() << " teaches " << QString(c).toStdString();
            // A sign the guide finds but has no key for is taught through its Alt code.
            if (!guide.key)
                taughtByAltCode.insert(c);
        }
    // ऊ, the chandrabindu and the conjuncts that have no key are taught, each by its Alt code.
    for (char16_t c : {u'Å', u'¡', u'Ø', u'Ñ', u'Ù', u'Í', u'ª', u'é', u'â', u'à'})
        EXPECT_TRUE(taughtByAltCode.contains(QChar(c))) << QString(QChar(c)).toStdString();

    // Word sets and paragraphs come after every lesson: each sign of their targets has been taught,
    // and the guide answers for every sign a target uses.
    for (ItemKind kind : {ItemKind::Lesson, ItemKind::WordSet, ItemKind::Paragraph})
        for (const CatalogueItem& item : cat.items(kind)) {
            // Here taught holds everything the whole course teaches, so for lessons this check is
            // looser than the per-lesson check in LessonsAndEarlyWordSetsUseOnlyKeysAlreadyTaught.
            QString untaught, unguided;
            for (QChar c : item.target) {
                if (!taught.contains(c) && !untaught.contains(c))
                    untaught += c;
                // Every sign of every target needs either a key or an Alt code in the guide;
                // untaught and unguided each list a sign once.
                if (!keyGuide(kd, QString(c)).found() && !unguided.contains(c))
                    unguided += c;
            }
            EXPECT_TRUE(untaught.isEmpty()) << item.title.toStdString() << " uses " << untaught.toStdString();
            EXPECT_TRUE(unguided.isEmpty()) << item.title.toStdString() << " has no key for " << unguided.toStdString();
        }
}

TEST(CourseContent, KrutiDevTargetsUseTheKeySequencesTypistsAreTaught)
{
    // Sequences the converter can make but a typist never types: ब्र is "cz" (not half ब + ा + ्र),
    // ँ follows its vowel sign, ऑ is "vkW".
    const QStringList untaught = {QStringLiteral("Ckz"), QStringLiteral("\u00a1w"), QStringLiteral("v\u201a")};
    // Each of the three sequences is searched for as a substring of every Kruti Dev target of
    // every item kind.
    for (ItemKind kind : {ItemKind::Lesson, ItemKind::WordSet, ItemKind::Paragraph})
        for (const CatalogueItem& item : catalogue(courseKrutiDev).items(kind))
            for (const QString& sequence : untaught)
                EXPECT_FALSE(item.target.contains(sequence)) << item.title.toStdString() << " contains "
                                                             << sequence.toStdString();
}

TEST(CourseContent, EveryEnglishCharacterHasAKey)
{
    const KeyboardRows& qwerty = *keyboardLayout(englishQwerty);
    const CourseCatalogue& cat = catalogue(courseEnglish);
    for (ItemKind kind : {ItemKind::Lesson, ItemKind::WordSet, ItemKind::Paragraph})
        for (const CatalogueItem& item : cat.items(kind)) {
            // An empty target would pass the per-character key check without checking anything, so
            // it is refused first.
            ASSERT_FALSE(item.target.isEmpty());
            for (QChar c : item.target)
                ASSERT_TRUE(findKey(qwerty, QString(c))) << item.title.toStdString() << ": " << QString(c).toStdString();
        }
}

TEST(CourseCatalogue, TargetsJoinConvertedDrillsAndWords)
{
    const CourseSource& s = source(courseKrutiDev);
    const CourseCatalogue& cat = catalogue(courseKrutiDev);
    ASSERT_EQ(cat.wordSets.size(), 27u);
    ASSERT_EQ(cat.paragraphs.size(), 8u);
    EXPECT_EQ(cat.lessons[15].title, QStringLiteral("पाठ 16"));
    // Two drills: each converted, three spaces between them.
    EXPECT_EQ(cat.lessons[15].target, typing::unicodeLinesToKrutiDev(s.lessons[15].drills[0]) + QStringLiteral("   ")
                                          + typing::unicodeLinesToKrutiDev(s.lessons[15].drills[1]));
    // Drills written as Kruti Dev keys stay as they are.
    EXPECT_EQ(cat.lessons[0].target, s.lessons[0].drills[0]);
    // The first words of word set 1, converted word by word into Kruti Dev keys and still
    // separated by single spaces.
    EXPECT_TRUE(cat.wordSets[0].target.startsWith(QStringLiteral(";g gd ;gh lkjk jkgh dk;j fdjk;k ljdkj ")));
    EXPECT_TRUE(cat.lessons[4].target.startsWith(QStringLiteral("dSlk dSlk dSlk gS gS gS gSa")));
    // A paragraph target is its whole text passed once through unicodeLinesToKrutiDev.
    EXPECT_EQ(cat.paragraphs[0].target, typing::unicodeLinesToKrutiDev(s.paragraphs[0].text));

    const CourseCatalogue& english = catalogue(courseEnglish);
    EXPECT_EQ(english.wordSets[0].target.left(16), QStringLiteral("cat dog sun run "));
    // English targets are the source text unchanged.
    EXPECT_EQ(english.paragraphs[7].target, source(courseEnglish).paragraphs[7].text);
    // An unknown course name gives an empty catalogue.
    EXPECT_TRUE(catalogue(QStringLiteral("french")).lessons.empty());
}

TEST(CourseCatalogue, BuildsFromAnySourceWithTheGivenConverter)
{
    const CourseSourceResult parsed = parseCourseSource(R"({"course":"x",
        "lessons":[{"title":"L","drills":["ab","cd"]}],
        "wordSets":[{"title":"W","words":["one","two","three"]}],
        "paragraphs":[{"title":"P","text":"Some text."}]})");
    ASSERT_TRUE(parsed.source) << parsed.error.toStdString();
    // The converter upper-cases its input, which makes it visible which text buildCatalogue passes
    // through it.
    const CourseCatalogue cat = buildCatalogue(*parsed.source, [](const QString& t) { return t.toUpper(); });
    // Converted drills are joined by three spaces and converted words by one.
    EXPECT_EQ(cat.lessons[0].target, QStringLiteral("AB   CD"));
    EXPECT_EQ(cat.wordSets[0].target, QStringLiteral("ONE TWO THREE"));
    EXPECT_EQ(cat.paragraphs[0].target, QStringLiteral("SOME TEXT."));

    // Each input must fail with no source and a non-empty error: empty text, a top-level array, a
    // lesson with no drills, a word set with no title, a paragraph with no text, and lessons given
    // as an object instead of an array.
    for (const char* bad : {"", "[]", R"({"lessons":[{"title":"L","drills":[]}]})",
                            R"({"wordSets":[{"words":["a"]}]})", R"({"paragraphs":[{"title":"P"}]})",
                            R"({"lessons":{}})"}) {
        EXPECT_FALSE(parseCourseSource(bad).source) << bad;
        EXPECT_FALSE(parseCourseSource(bad).error.isEmpty()) << bad;
    }
}
