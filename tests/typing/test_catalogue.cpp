/*
 * Checks the built-in catalogue against the board data: the thirty boards, each board's English
 * and Hindi Preset, passage lengths, marks methods, the two general Presets, and the catalogue's
 * ids and count. The helpers read one shared catalogue, and mustFind keeps every Preset it returns
 * so tests can hold references. A fixture gives each extension test its own catalogue, where
 * groups and id lookups are registered to check listing order, search order and per-catalogue
 * registration. The last tests cover completePreset's marks-method checks, repeatWords and the
 * board parser's handling of damaged entries.
 */
#include "typing/board.h"
#include "typing/inputsystems.h"
#include "typing/presetcatalogue.h"

#include <gtest/gtest.h>

#include <QSet>

#include <deque>

using namespace lekhora::typing;

namespace {

// The typing Presets alone, as a new catalogue holds them.
const PresetCatalogue& typingCatalogue()
{
    // A function-local static, built on first use and shared by every test in the file. Being
    // const, it never takes registrations; the fixture tests make those on their own catalogue
    // instead.
    static const PresetCatalogue catalogue;
    return catalogue;
}

std::optional<Preset> findPreset(const QString& key)
{
    return typingCatalogue().find(key);
}

const std::vector<Preset>& builtInPresets()
{
    return typingCatalogue().builtInPresets();
}

// References into a std::deque stay valid as elements are appended, so every Preset returned stays
// usable for the whole run. On a miss the failure is recorded and a default Preset is stored, so
// the caller still gets a reference and its later assertions report normally. Each call stores a
// new copy, even for a key found before.
const Preset& mustFind(const QString& key)
{
    static std::deque<Preset> keep;  // stable references for the assertions below
    std::optional<Preset> p = findPreset(key);
    EXPECT_TRUE(p.has_value()) << key.toStdString();
    keep.push_back(p ? *p : Preset{});
    return keep.back();
}

// Counts the words of the passage override on the first input system in list order that has one.
// It returns -1 when none does, as for the English Presets in PassageLengths.
int krutiDevWords(const Preset& p)
{
    for (const InputSystem& s : p.inputSystems)
        if (s.passageOverride)
            return passageWordCount(*s.passageOverride);
    return -1;
}

} // namespace

// The thirty boards must come in this slug order. The tone and dark tone cycle through the twelve
// palette entries by index modulo 12, so kvs-jsa at index 12 shares the first board's colours.
TEST(Boards, ThirtyInCatalogueOrderWithPaletteColours)
{
    const QStringList slugs = {
        "ssc-chsl", "ssc-cgl", "aiims-cre-ldc", "rrb-ntpc", "crpf-hcm", "dsssb-ldc",
        "up-police-computer-operator", "rajasthan-high-court-ldc", "delhi-police-hcm",
        "bihar-civil-court-clerk", "rajasthan-ldc", "upsssc-assistants", "kvs-jsa", "emrs-jsa",
        "supreme-court-jca", "allahabad-hc-ro-aro", "allahabad-hc-ps", "csir-jsa",
        "jharkhand-hc-assistant", "bsf-hcm", "delhi-hc-jja", "bombay-hc-clerk", "mp-cpct",
        "patna-hc-computer-operator", "ssb-hcm", "ncert-ldc", "rajasthan-deo",
        "rajasthan-tax-assistant", "rajasthan-hc-system-assistant", "rssb-informatics-assistant"};
    const QStringList tones = {"#e11d48", "#ea580c", "#d97706", "#65a30d", "#059669", "#0d9488",
                               "#0891b2", "#2563eb", "#4f46e5", "#7c3aed", "#c026d3", "#db2777"};
    const QStringList darks = {"#9f1239", "#9a3412", "#92400e", "#3f6212", "#065f46", "#115e59",
                               "#155e75", "#1e40af", "#3730a3", "#5b21b6", "#86198f", "#9d174d"};
    // ASSERT stops the test here, so the loop never indexes past the list.
    ASSERT_EQ(boards().size(), 30u);
    for (int i = 0; i < 30; ++i) {
        const Board& b = boards()[i];
        EXPECT_EQ(b.slug, slugs[i]);
        EXPECT_EQ(b.tone, tones[i % 12]) << b.slug.toStdString();
        EXPECT_EQ(b.toneDark, darks[i % 12]) << b.slug.toStdString();
        EXPECT_FALSE(b.name.isEmpty());
        EXPECT_FALSE(b.badge.isEmpty());
        EXPECT_TRUE(b.fullName.contains(QStringLiteral(" — "))) << b.slug.toStdString();
    }
    EXPECT_EQ(boardBySlug("rajasthan-ldc")->name, "RAJASTHAN LDC");
    EXPECT_EQ(boardBySlug("rajasthan-ldc")->badge, "RSMSSB");
    EXPECT_EQ(boardBySlug("allahabad-hc-ps")->name, "Allahabad High Court P.S.");
    EXPECT_EQ(boardBySlug("mp-cpct")->fullName, "Madhya Pradesh — Computer Proficiency Certification Test");
    // An unknown slug gives a null pointer rather than a default board.
    EXPECT_EQ(boardBySlug("nope"), nullptr);
}

TEST(Boards, NotesAndAccuracyNotes)
{
    // Exactly these six boards carry an accuracy note; every other board must have none.
    const QStringList withAccuracyNote = {"ssc-chsl", "ssc-cgl", "aiims-cre-ldc",
                                          "supreme-court-jca", "delhi-hc-jja", "mp-cpct"};
    for (const Board& b : boards()) {
        // Every board has two to seven pattern notes, with a Hindi note for each English one.
        EXPECT_GE(b.patternNotes.size(), 2) << b.slug.toStdString();
        EXPECT_LE(b.patternNotes.size(), 7) << b.slug.toStdString();
        EXPECT_EQ(b.patternNotesHindi.size(), b.patternNotes.size()) << b.slug.toStdString();
        EXPECT_EQ(b.accuracyNote.has_value(), withAccuracyNote.contains(b.slug)) << b.slug.toStdString();
    }
    EXPECT_EQ(boardBySlug("ssc-chsl")->patternNotes.first(),
              "Test duration is 15 minutes (20 minutes for candidates eligible for a scribe).");
}

// The pattern of every board, as its Presets carry it.
struct PatternRow {
    const char* slug;
    // Each board gives separate English and Hindi speeds and minutes. accuracy is matched against
    // both accuracyRequirement and passAccuracy, and is 0 for most boards.
    int wpmEnglish, wpmHindi, minutesEnglish, minutesHindi, accuracy;
    // Compared with backspaceModeName, so it holds the mode's name: full, disabled or word.
    const char* backspace;
    double fullPenalty, halfPenalty;
    std::optional<double> relaxationPercent, graceCount;
    // noHl means the Preset has no highlightMode at all, while the string none means a
    // highlightMode whose name is none; the comparison tells the two apart.
    std::optional<QString> highlight;
    const char* wordMethod;
    // Chooses the subtitle suffix: the researched-pattern note when true, the estimated-baseline
    // note when false.
    bool sourced;
    // Left empty for boards whose profile has no accuracyMethod.
    std::optional<AccuracyMethod> method;
};

TEST(BoardPresets, EveryBoardFollowsItsPattern)
{
    using AM = AccuracyMethod;
    // Short names keep each row on one line: none for an absent number, noHl for no highlight
    // mode, n for the mode named none.
    const std::optional<double> none;
    const std::optional<QString> noHl;
    const QString n = QStringLiteral("none");
    const std::vector<PatternRow> rows = {
        {"ssc-chsl", 35, 30, 15, 15, 93, "full", 1, 0.5, none, none, noHl, "characters", true, AM::ErrorPercent},
        {"ssc-cgl", 35, 30, 15, 15, 95, "full", 1, 0.5, none, none, noHl, "characters", true, AM::ErrorPercent},
        {"aiims-cre-ldc", 35, 30, 15, 15, 0, "full", 10, 5, none, none, noHl, "characters", true, AM::SpeedRatio},
        {"rrb-ntpc", 30, 25, 10, 10, 0, "disabled", 10, 5, 5.0, none, n, "characters", true, {}},
        {"crpf-hcm", 35, 30, 10, 10, 0, "disabled", 10, 5, 5.0, none, noHl, "characters", true, {}},
        {"dsssb-ldc", 35, 30, 10, 10, 0, "full", 1, 0.5, none, none, noHl, "characters", true, {}},
        {"up-police-computer-operator", 30, 25, 15, 15, 0, "full", 1, 0.5, none, none, noHl, "characters", true, {}},
        {"rajasthan-high-court-ldc", 40, 35, 10, 10, 0, "full", 1, 0.5, none, none, noHl, "characters", false, {}},
        {"delhi-police-hcm", 30, 25, 10, 10, 0, "full", 10, 10, none, none, n, "characters", true, {}},
        {"bihar-civil-court-clerk", 30, 25, 10, 10, 0, "full", 1, 0.5, none, none, noHl, "characters", false, {}},
        {"rajasthan-ldc", 50, 40, 10, 10, 0, "word", 1, 0.5, none, none, n, "spaces", true, {}},
        {"upsssc-assistants", 30, 25, 5, 5, 0, "full", 5, 2.5, none, 5.0, noHl, "characters", true, {}},
        {"kvs-jsa", 35, 30, 10, 10, 0, "full", 1, 1, none, none, n, "characters", true, {}},
        {"emrs-jsa", 35, 30, 10, 10, 0, "full", 1, 1, none, none, n, "characters", true, {}},
        {"supreme-court-jca", 35, 35, 10, 10, 97, "full", 1, 0.5, none, none, noHl, "characters", true, AM::ErrorPercent},
        {"allahabad-hc-ro-aro", 25, 25, 20, 20, 0, "full", 1, 0.5, none, none, noHl, "characters", true, {}},
        {"allahabad-hc-ps", 25, 25, 20, 20, 0, "full", 1, 0.5, none, none, noHl, "characters", false, {}},
        {"csir-jsa", 35, 30, 10, 10, 0, "full", 10, 5, 5.0, none, noHl, "characters", true, {}},
        {"jharkhand-hc-assistant", 40, 30, 5, 10, 0, "full", 1, 0.5, none, none, noHl, "characters", true, {}},
        {"bsf-hcm", 35, 30, 10, 10, 0, "full", 10, 10, 5.0, none, noHl, "characters", true, {}},
        {"delhi-hc-jja", 35, 30, 10, 10, 97, "full", 1, 0.5, none, none, noHl, "characters", false, AM::ErrorPercent},
        {"bombay-hc-clerk", 35, 30, 10, 10, 0, "disabled", 1, 0.5, none, none, noHl, "characters", true, {}},
        {"mp-cpct", 30, 20, 5, 5, 0, "full", 1, 0.5, none, none, noHl, "characters", true, AM::CorrectWords},
        {"patna-hc-computer-operator", 40, 30, 10, 10, 0, "full", 1, 0.5, none, none, noHl, "characters", true, {}},
        {"ssb-hcm", 35, 30, 10, 10, 0, "disabled", 10, 5, 5.0, none, noHl, "characters", true, {}},
        {"ncert-ldc", 35, 30, 10, 10, 0, "full", 10, 10, none, none, n, "characters", true, {}},
        {"rajasthan-deo", 83, 83, 15, 15, 0, "full", 1, 0.5, none, none, n, "spaces", true, {}},
        {"rajasthan-tax-assistant", 20, 20, 15, 15, 0, "full", 1, 0.5, none, none, noHl, "characters", false, {}},
        {"rajasthan-hc-system-assistant", 27, 27, 5, 5, 0, "word", 1, 0.5, none, none, noHl, "characters", true, {}},
        {"rssb-informatics-assistant", 20, 20, 15, 15, 0, "full", 1, 0.5, none, none, noHl, "characters", true, {}},
    };
    // Requires one row per board, so a board added to the data without a row here fails.
    ASSERT_EQ(rows.size(), boards().size());
    for (const PatternRow& row : rows) {
        for (const QString& lang : {QStringLiteral("English"), QStringLiteral("Hindi")}) {
            SCOPED_TRACE(std::string(row.slug) + " " + lang.toStdString());
            const bool hindi = lang == QLatin1String("Hindi");
            // boardPresetId forms the Preset id; for example, ssc-chsl with Hindi gives
            // exam-cat-ssc-chsl-hindi.
            const Preset& p = mustFind(boardPresetId(row.slug, lang));
            const Board& b = *boardBySlug(row.slug);
            EXPECT_EQ(p.id, p.slug);
            EXPECT_EQ(languageName(p.language), lang);
            EXPECT_EQ(categoryName(p.category), "typing");
            EXPECT_EQ(p.title, b.name + (hindi ? " — Hindi Typing" : " — English Typing"));
            EXPECT_EQ(p.subtitle, b.fullName + (row.sourced ? " (researched exam pattern)"
                                                             : " (estimated baseline — verify official pattern)"));
            // Minutes become seconds per language: jharkhand-hc-assistant gives 300 for English
            // and 600 for Hindi.
            EXPECT_EQ(p.durationSeconds, 60 * (hindi ? row.minutesHindi : row.minutesEnglish));
            const int wpm = hindi ? row.wpmHindi : row.wpmEnglish;
            // The board's speed is both the shown requirement and the profile's passing net WPM.
            EXPECT_EQ(p.speedRequirement, wpm);
            EXPECT_EQ(p.scoringProfile.passNetWpm, wpm);
            EXPECT_EQ(p.accuracyRequirement, row.accuracy);
            EXPECT_EQ(p.scoringProfile.passAccuracy, row.accuracy);
            EXPECT_EQ(backspaceModeName(p.backspaceMode), row.backspace);
            EXPECT_EQ(p.scoringProfile.fullErrorPenalty, row.fullPenalty);
            EXPECT_EQ(p.scoringProfile.halfErrorPenalty, row.halfPenalty);
            EXPECT_EQ(p.scoringProfile.errorRelaxationPercent, row.relaxationPercent);
            EXPECT_EQ(p.scoringProfile.errorGraceCount, row.graceCount);
            EXPECT_EQ(p.highlightMode ? std::optional(highlightModeName(*p.highlightMode)) : std::nullopt, row.highlight);
            EXPECT_EQ(wordMethodName(p.wordMethod), row.wordMethod);
            EXPECT_EQ(p.scoringProfile.accuracyMethod, row.method);
            // Capitalization faults count only in English.
            EXPECT_EQ(p.scoringProfile.capitalizationErrors, !hindi);
            EXPECT_FALSE(p.scoringProfile.matraErrors.has_value());
            EXPECT_EQ(p.scoringProfile.minorSpellingMaxDistance, 1);
            // Hindi Presets offer six input systems with hindi-krutidev-010 first; English Presets
            // offer one.
            EXPECT_EQ(p.inputSystems.size(), hindi ? 6u : 1u);
            EXPECT_EQ(p.inputSystems.front().id, hindi ? "hindi-krutidev-010" : "english-qwerty");
            EXPECT_EQ(p.script, hindi ? "Devanagari" : "Latin");
            EXPECT_EQ(p.inputEncoding, hindi ? "krutidev-legacy" : "unicode");
        }
    }
    // Beyond the table, the aiims English Preset must also carry these scoring flags and an
    // accuracy note, while the dsssb Hindi Preset must have none.
    const Preset& aiims = mustFind("exam-cat-aiims-cre-ldc-english");
    EXPECT_EQ(aiims.scoringProfile.minorSpellingIsFullMistake, true);
    EXPECT_EQ(aiims.scoringProfile.capMistakeUnitsPerWord, true);
    EXPECT_EQ(aiims.scoringProfile.accuracyFromSpeedRatio, true);
    EXPECT_EQ(aiims.scoringProfile.minimumStrokesFromPassSpeed, true);
    EXPECT_TRUE(aiims.scoringProfile.accuracyNote.has_value());
    EXPECT_FALSE(mustFind("exam-cat-dsssb-ldc-hindi").scoringProfile.accuracyNote.has_value());
    EXPECT_EQ(mustFind("exam-cat-rajasthan-ldc-hindi").autoScroll, false);
    // Any problem the catalogue recorded while building fails the test, with all of them joined
    // into one message.
    EXPECT_TRUE(typingCatalogue().problems().isEmpty()) << typingCatalogue().problems().join("; ").toStdString();
}

// The rows follow 50 passage words a minute for English and 40 for Hindi: 900 s in English gives
// 750, and 600 s in Hindi gives 400. The rajasthan-deo Presets use 1250 instead. Hindi override
// passages have 400 words, apart from rajasthan-deo's 1250.
TEST(BoardPresets, PassageLengths)
{
    struct Row { const char* id; int seconds, words, krutiDev; };
    const Row rows[] = {
        {"exam-cat-ssc-chsl-english", 900, 750, -1},
        {"exam-cat-ssc-chsl-hindi", 900, 600, 400},
        {"exam-cat-jharkhand-hc-assistant-english", 300, 250, -1},
        {"exam-cat-jharkhand-hc-assistant-hindi", 600, 400, 400},
        {"exam-cat-upsssc-assistants-english", 300, 250, -1},
        {"exam-cat-upsssc-assistants-hindi", 300, 200, 400},
        {"exam-cat-allahabad-hc-ro-aro-english", 1200, 1000, -1},
        {"exam-cat-rajasthan-deo-english", 900, 1250, -1},
        {"exam-cat-rajasthan-deo-hindi", 900, 1250, 1250},
        {"rssb-ldc-english", 600, 500, -1},
        {"rssb-ldc-hindi", 600, 400, 400},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        const Preset& p = mustFind(r.id);
        EXPECT_EQ(p.durationSeconds, r.seconds);
        EXPECT_EQ(passageWordCount(p.passage), r.words);
        EXPECT_EQ(krutiDevWords(p), r.krutiDev);
    }
    // A one-minute board would still get 50 words.
    Board tiny = *boardBySlug("dsssb-ldc");
    tiny.durationMinutes = 1;
    const PresetBuild built = buildBoardPreset(tiny, "English");
    // A PresetBuild tests true when building succeeded and preset is set.
    ASSERT_TRUE(built);
    EXPECT_EQ(passageWordCount(built.preset->passage), 50);
    EXPECT_EQ(passageWordCount(buildBoardPreset(tiny, "Hindi").preset->passage), 50);
}

TEST(BoardPresets, MarksMethods)
{
    // Marks by correct words: the per-word marks, word limit and passing marks differ between the
    // English and Hindi rajasthan-ldc Presets.
    const Preset& ldcEn = mustFind("exam-cat-rajasthan-ldc-english");
    ASSERT_TRUE(ldcEn.marksMethod);
    EXPECT_EQ(ldcEn.marksMethod->id, "configured-rssb-ldc");
    EXPECT_EQ(ldcEn.marksMethod->marksPerCorrectWord, 0.05);
    EXPECT_EQ(ldcEn.marksMethod->passageWordLimit, 500);
    EXPECT_EQ(ldcEn.marksMethod->minimumPassingMarks, 9);
    const Preset& ldcHi = mustFind("exam-cat-rajasthan-ldc-hindi");
    ASSERT_TRUE(ldcHi.marksMethod);
    EXPECT_EQ(ldcHi.marksMethod->marksPerCorrectWord, 0.0625);
    EXPECT_EQ(ldcHi.marksMethod->passageWordLimit, 400);
    const Preset& deo = mustFind("exam-cat-rajasthan-deo-hindi");
    ASSERT_TRUE(deo.marksMethod);
    EXPECT_EQ(deo.marksMethod->marksPerCorrectWord, 0.02);
    EXPECT_EQ(deo.marksMethod->minimumPassingMarks, 10.5);
    EXPECT_EQ(deo.marksMethod->requiredDurationSeconds, 900);
    EXPECT_EQ(deo.marksMethod->passageWordLimit, 1250);

    // delhi-police-hcm uses speed bands instead of correct-word marks.
    const Preset& dpEn = mustFind("exam-cat-delhi-police-hcm-english");
    ASSERT_TRUE(dpEn.speedMarksMethod);
    EXPECT_FALSE(dpEn.marksMethod);
    EXPECT_EQ(dpEn.speedMarksMethod->qualifyingWpm, 30);
    const std::vector<SpeedBand> english = {{30, 10}, {31, 12}, {36, 15}, {41, 18}, {46, 21}, {51, 25}};
    EXPECT_EQ(dpEn.speedMarksMethod->bands, english);
    const Preset& dpHi = mustFind("exam-cat-delhi-police-hcm-hindi");
    ASSERT_TRUE(dpHi.speedMarksMethod);
    // The Hindi bands are the English ones with each first number five lower and the same second
    // numbers, as the qualifying speed is 25 instead of 30.
    const std::vector<SpeedBand> hindi = {{25, 10}, {26, 12}, {31, 15}, {36, 18}, {41, 21}, {46, 25}};
    EXPECT_EQ(dpHi.speedMarksMethod->bands, hindi);
    EXPECT_EQ(dpHi.speedMarksMethod->qualifyingWpm, 25);

    int withMarks = 0;
    // A Preset with both methods would count once, since the or yields one bool.
    for (const Preset& p : builtInPresets())
        withMarks += p.marksMethod || p.speedMarksMethod;
    EXPECT_EQ(withMarks, 2 + 6);  // the two general Presets, three boards × two languages
}

TEST(GeneralPresets, EnglishAndHindiTyping)
{
    // Found by its slug english-typing, the general Preset is the rssb-ldc-english Preset itself:
    // the same JSON, with id rssb-ldc-english and slug english-typing.
    const Preset& en = mustFind("english-typing");
    EXPECT_EQ(presetToJson(en), presetToJson(mustFind("rssb-ldc-english")));
    EXPECT_EQ(en.id, "rssb-ldc-english");
    EXPECT_EQ(en.slug, "english-typing");
    EXPECT_EQ(en.title, "English Typing");
    EXPECT_EQ(en.subtitle, "Independent typing practice simulation");
    EXPECT_EQ(en.speedRequirement, 35);
    EXPECT_EQ(en.accuracyRequirement, 90);
    EXPECT_EQ(en.scoringProfile.passAccuracy, 90);
    EXPECT_EQ(en.scoringProfile.fullErrorPenalty, 1);
    EXPECT_EQ(en.scoringProfile.halfErrorPenalty, 0.5);
    EXPECT_EQ(en.backspaceMode, BackspaceMode::Full);
    EXPECT_EQ(en.wordMethod, WordMethod::Characters);
    ASSERT_TRUE(en.marksMethod);
    EXPECT_EQ(en.marksMethod->marksPerCorrectWord, 0.05);

    const Preset& hi = mustFind("hindi-typing");
    EXPECT_EQ(hi.id, "rssb-ldc-hindi");
    EXPECT_EQ(hi.title, "Hindi Typing");
    EXPECT_EQ(hi.subtitle, "Independent Hindi typing practice simulation");
    EXPECT_EQ(hi.speedRequirement, 30);
    EXPECT_EQ(hi.scoringProfile.passNetWpm, 30);
    EXPECT_EQ(hi.scoringProfile.capitalizationErrors, false);
    ASSERT_TRUE(hi.marksMethod);
    EXPECT_EQ(hi.marksMethod->marksPerCorrectWord, 0.0625);
    QStringList ids;
    for (const InputSystem& s : hi.inputSystems)
        ids << s.id;
    // The input systems must appear in this order, with hindi-krutidev-010 first.
    EXPECT_EQ(ids, QStringList({"hindi-krutidev-010", "hindi-unicode-mangal", "hindi-unicode-remington-gail",
                                "hindi-unicode-remington-cbi", "hindi-unicode-inscript",
                                "hindi-unicode-remington"}));
    EXPECT_EQ(hi.fontStack, QStringList({"Kruti Dev 010", "sans-serif"}));
    EXPECT_EQ(hi.inputSystems.front().requiredFontAsset, QStringLiteral("/fonts/KrutiDev010.ttf"));
    // Only the first input system may carry a passage override, so the loop starts at index 1.
    for (std::size_t i = 1; i < hi.inputSystems.size(); ++i)
        EXPECT_FALSE(hi.inputSystems[i].passageOverride.has_value());
}

// 62 is the 2 general Presets plus 30 boards × 2 languages. They are listed general first, then
// the board Presets with English before Hindi, ending with the last board's Hindi one.
TEST(Catalogue, IdsAndCounts)
{
    EXPECT_EQ(boardPresetId("ssc-chsl", "Hindi"), "exam-cat-ssc-chsl-hindi");
    EXPECT_EQ(boardPresetId("ssc-chsl", "English"), "exam-cat-ssc-chsl-english");
    EXPECT_EQ(builtInPresets().size(), 62u);
    QSet<QString> keys;
    for (const Preset& p : builtInPresets()) {
        // Each id must be new to the set, so a duplicate id fails at its second occurrence.
        EXPECT_FALSE(keys.contains(p.id)) << p.id.toStdString();
        keys.insert(p.id);
    }
    EXPECT_EQ(builtInPresets()[0].id, "rssb-ldc-english");
    EXPECT_EQ(builtInPresets()[1].id, "rssb-ldc-hindi");
    EXPECT_EQ(builtInPresets()[2].id, "exam-cat-ssc-chsl-english");
    EXPECT_EQ(builtInPresets()[3].id, "exam-cat-ssc-chsl-hindi");
    EXPECT_EQ(builtInPresets().back().id, "exam-cat-rssb-informatics-assistant-hindi");
    EXPECT_FALSE(findPreset("exam-cat-nope-english"));
    EXPECT_FALSE(findPreset(""));
}

// Stand-ins for the stenography catalogue, own tests and the feed, registered the way those
// modules register themselves.
class CatalogueExtensions : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so each test starts from a fresh catalogue with no
    // registrations.
    PresetCatalogue presets;

    // Builds a minimal ten-minute stenography Preset and finishes it with completePreset. That
    // call fills the profile flags the tests then read, such as matraErrors for Hindi and
    // vachanErrors for English.
    static Preset steno(const QString& id, const QString& language)
    {
        Preset p;
        p.id = p.slug = id;
        p.title = id;
        p.category = TestCategory::Stenography;
        p.language = languageOf(language);
        p.durationSeconds = 600;
        p.passage = QStringLiteral("a b c");
        p.inputSystems = language == "Hindi" ? hindiInputSystems("d [k x") : englishInputSystems();
        return *completePreset(p).preset;
    }
};

TEST_F(CatalogueExtensions, GroupsAndFormsAreSearchedInOrder)
{
    // The group builder ignores its problem list and returns two Presets; together with the
    // general group below, the catalogue grows from 62 to 66.
    presets.registerGroup(PresetGroup::BoardStenography, [](QStringList&) {
        return std::vector<Preset>{steno("steno-cat-x-english", "English"),
                                   // a clash with a typing id: the typing Preset comes first
                                   steno("exam-cat-ssc-chsl-english", "English")};
    });
    presets.registerGroup(PresetGroup::GeneralStenography, [](QStringList&) {
        return std::vector<Preset>{steno("english-stenography", "English"),
                                   steno("hindi-stenography", "Hindi")};
    });
    QStringList asked;
    // Records each key it is asked for and answers only keys beginning remote-. It answers with a
    // copy of the ssc-cgl English Preset from this same catalogue, under the new id.
    presets.registerLookup(PresetLookupForm::Feed, [this, &asked](const QString& key) -> std::optional<Preset> {
        asked << "feed:" + key;
        if (!key.startsWith("remote-"))
            return std::nullopt;
        // a feed test borrows its board's Preset, as the feed does
        Preset p = *presets.find("exam-cat-ssc-cgl-english");
        p.id = p.slug = key;
        return p;
    });
    // Answers only keys beginning own-, with a copy of the rssb-ldc English Preset.
    presets.registerLookup(PresetLookupForm::OwnTest, [this, &asked](const QString& key) -> std::optional<Preset> {
        asked << "own:" + key;
        if (!key.startsWith("own-"))
            return std::nullopt;
        Preset p = *presets.find("rssb-ldc-english");
        p.id = p.slug = key;
        return p;
    });

    // Expected order: general typing at 0 and 1, general stenography at 2 and 3, board typing from
    // 4 to 63, then board stenography. That puts steno-cat-x-english at 64 and the clashing copy
    // at 65.
    const std::vector<Preset>& all = presets.builtInPresets();
    ASSERT_EQ(all.size(), 66u);
    EXPECT_EQ(all[2].id, "english-stenography");
    EXPECT_EQ(all[3].id, "hindi-stenography");
    EXPECT_EQ(all[4].id, "exam-cat-ssc-chsl-english");
    EXPECT_EQ(all[64].id, "steno-cat-x-english");

    // With the id twice in the list, find returns the earlier typing Preset.
    EXPECT_EQ(presets.find("exam-cat-ssc-chsl-english")->category, TestCategory::Typing);
    EXPECT_EQ(presets.find("hindi-stenography")->scoringProfile.matraErrors, true);
    EXPECT_EQ(presets.find("hindi-stenography")->scoringProfile.capitalizationErrors, false);
    EXPECT_EQ(presets.find("steno-cat-x-english")->scoringProfile.vachanErrors, true);
    // Every key above is found among the built-in Presets, so neither lookup has been asked.
    EXPECT_TRUE(asked.isEmpty());

    EXPECT_EQ(presets.find("own-abc")->title, "English Typing");
    // A key missing from the built-in list goes to the own-test lookup first; remote-123 is
    // declined there and then answered by the feed.
    EXPECT_EQ(asked, QStringList({"own:own-abc"}));
    asked.clear();
    EXPECT_EQ(presets.find("remote-123")->title, "SSC CGL — English Typing");
    EXPECT_EQ(asked, QStringList({"own:remote-123", "feed:remote-123"}));
    // A key that both lookups decline gives no Preset.
    EXPECT_FALSE(presets.find("unknown"));

    // Removing the board stenography group drops its two Presets, taking the count from 66 to 64.
    presets.unregisterGroup(PresetGroup::BoardStenography);
    EXPECT_EQ(presets.builtInPresets().size(), 64u);
    presets.unregisterGroup(PresetGroup::BoardTyping);  // a typing group goes back to its built-in builder
    EXPECT_EQ(presets.builtInPresets().size(), 64u);
}

TEST_F(CatalogueExtensions, EachCatalogueKeepsItsOwnRegistrations)
{
    presets.registerGroup(PresetGroup::GeneralStenography, [](QStringList&) {
        return std::vector<Preset>{steno("english-stenography", "English")};
    });
    presets.registerLookup(PresetLookupForm::OwnTest, [](const QString& key) -> std::optional<Preset> {
        if (!key.startsWith("own-"))
            return std::nullopt;
        // The lambda captures nothing and copies from the shared typing catalogue, not from this
        // fixture's.
        Preset p = *typingCatalogue().find("rssb-ldc-english");
        p.id = p.slug = key;
        return p;
    });
    ASSERT_TRUE(presets.find("english-stenography"));
    ASSERT_TRUE(presets.find("own-abc"));

    // A second catalogue sees none of these registrations and keeps the plain 62 Presets, while
    // this one has 63 with the added stenography Preset.
    const PresetCatalogue other;
    EXPECT_FALSE(other.find("english-stenography"));
    EXPECT_FALSE(other.find("own-abc"));
    EXPECT_EQ(other.builtInPresets().size(), 62u);
    EXPECT_EQ(presets.builtInPresets().size(), 63u);

    // The built-in search never consults the id forms.
    EXPECT_FALSE(presets.findBuiltIn("own-abc"));
    // Presets from a registered group do count as built-in.
    EXPECT_TRUE(presets.findBuiltIn("english-stenography"));
}

// completePreset fills the defaults an English Preset lacks and checks the correct-word marks
// method against the Preset. A Preset with 599 seconds, 499 passage words or a 401-word Hindi
// override fails with the same message. Both 600 seconds with 500 words and a 500-word override
// pass.
TEST(PresetCompletion, FinishesAndChecksMarksMethod)
{
    Preset p;
    p.id = p.slug = "own-x";
    p.language = Language::English;
    p.durationSeconds = 600;
    p.passage = repeatWords("one two three", 500);
    p.inputSystems = englishInputSystems();
    p.marksMethod = CorrectWordMarksMethod{"configured-rssb-ldc", 25, 9, 0.05, 600, 500};
    PresetBuild ok = completePreset(p);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok.preset->scoringProfile.capitalizationErrors, true);
    EXPECT_EQ(ok.preset->fontStack, QStringList({"Arial", "Helvetica", "sans-serif"}));
    EXPECT_EQ(ok.preset->script, "Latin");

    const QString message = "Invalid own-x marks-method preset configuration.";
    Preset wrongTime = p;
    wrongTime.durationSeconds = 599;
    EXPECT_EQ(completePreset(wrongTime).error, message);
    EXPECT_FALSE(completePreset(wrongTime));
    Preset wrongWords = p;
    wrongWords.passage = repeatWords("one two three", 499);
    EXPECT_EQ(completePreset(wrongWords).error, message);
    Preset wrongOverride = p;
    wrongOverride.language = Language::Hindi;
    wrongOverride.inputSystems = hindiInputSystems(repeatWords("d [k", 401));
    EXPECT_EQ(completePreset(wrongOverride).error, message);
    wrongOverride.inputSystems = hindiInputSystems(repeatWords("d [k", 500));
    EXPECT_TRUE(completePreset(wrongOverride));
    // The speed-band method sets no such condition.
    Preset bands = p;
    bands.marksMethod.reset();
    bands.speedMarksMethod = SpeedBandMarksMethod{};
    bands.durationSeconds = 60;
    EXPECT_TRUE(completePreset(bands));
}

// repeatWords splits on any white space, cycles through the words and cuts at the count: a b c for
// 7 gives two full rounds and then a. Empty or blank text, or a count of zero or below, gives an
// empty string.
TEST(RepeatWords, CutsCyclicallyToExactCount)
{
    EXPECT_EQ(repeatWords("a b c", 7), "a b c a b c a");
    EXPECT_EQ(repeatWords("  a\n\tb  ", 3), "a b a");
    EXPECT_EQ(repeatWords("a b c d", 2), "a b");
    EXPECT_EQ(repeatWords("", 5), "");
    EXPECT_EQ(repeatWords("   ", 5), "");
    EXPECT_EQ(repeatWords("a b", 0), "");
    EXPECT_EQ(repeatWords("a b", -3), "");
    // Devanagari words with conjuncts each count as one word.
    EXPECT_EQ(passageWordCount(repeatWords("शिक्षा व्यक्ति के", 10)), 10);
}

// parseBoards returns an empty list and sets error for text that is not JSON, and returns an empty
// list for a top-level array.
TEST(BoardData, DamagedDocumentsAreSkippedNotFatal)
{
    QString error;
    EXPECT_TRUE(parseBoards("not json", &error).empty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(parseBoards("[1,2]", &error).empty());
    const QByteArray doc = R"({"boards": [
        {"slug": "a", "name": "A", "speedEnglish": 30, "speedHindi": 25, "durationMinutes": 10},
        {"slug": "a", "name": "A again", "speedEnglish": 30, "speedHindi": 25, "durationMinutes": 10},
        {"slug": "b", "name": "B", "speedEnglish": "fast", "speedHindi": 25, "durationMinutes": 10},
        {"slug": "c", "name": "C", "speedEnglish": 30, "speedHindi": 25, "durationMinutes": 10,
         "fullErrorPenalty": -4},
        "junk",
        {"slug": "d", "name": "D", "speedEnglish": 30, "speedHindi": 25, "durationMinutes": 5,
         "patternNotes": ["x", 3, "y"], "durationMinutesHindi": 10}
    ]})";
    // Of the six entries, two survive: the first a, and d. The second a is dropped as a repeated
    // slug and reported in error. b is dropped for its non-numeric speed and c for its negative
    // penalty, and the bare string is skipped. d keeps only its string pattern notes.
    const std::vector<Board> list = parseBoards(doc, &error);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "A");
    EXPECT_EQ(list[1].patternNotes, QStringList({"x", "y"}));
    // durationMinutesHindi overrides the minutes for Hindi only; English keeps durationMinutes.
    EXPECT_EQ(boardDurationMinutes(list[1], "Hindi"), 10);
    EXPECT_EQ(boardDurationMinutes(list[1], "English"), 5);
    EXPECT_TRUE(error.contains("repeated board slug: a"));
    // Truncated input-system JSON gives an empty list.
    EXPECT_TRUE(parseInputSystems("{").empty());
}
