// The stenography boards, their Presets in the catalogue's lookup, and the board instructions.


#include "steno/stenoboard.h"
#include "steno/stenoinstructions.h"
#include "steno/stenopresets.h"
#include "typing/cataloguepassages.h"
#include "typing/krutidev.h"
#include "typing/presetcatalogue.h"
#include "support/testsupport.h"
#include "support/presets.h"

#include <gtest/gtest.h>

using namespace lekhora;
using namespace lekhora::steno;

namespace {

// Caches each looked-up preset in a function-local static std::map. Inserts never move existing
// nodes, so returned references stay valid across calls and tests. A missing id records one test
// failure and caches a default Preset, so later lookups of that id quietly get the empty one.
const typing::Preset& preset(const QString& id)
{
    static std::map<QString, typing::Preset> cache;
    auto it = cache.find(id);
    if (it == cache.end()) {
        std::optional<typing::Preset> p = lekhora::test::findPreset(id);
        EXPECT_TRUE(p) << id.toStdString();
        it = cache.emplace(id, p.value_or(typing::Preset{})).first;
    }
    return it->second;
}

} // namespace

TEST(StenoBoards, TwentyThreeBoardsInOrderWithTheirColours)
{
    const std::vector<StenoBoard>& list = stenoBoards();
    // There are 23 boards, checked below against their slugs in catalogue order. Each must have
    // pattern notes and a badge.
    ASSERT_EQ(list.size(), 23u);
    const QStringList slugs = {"ssc-steno-cd", "supreme-court-pa", "delhi-hc-steno", "allahabad-hc-steno",
                               "punjab-haryana-hc-steno", "rajasthan-hc-steno", "patna-hc-steno", "bombay-hc-steno",
                               "calcutta-hc-steno", "central-secretariat-steno", "income-tax-steno", "cbi-steno",
                               "parliament-reporter", "rbi-steno", "rsmssb-steno", "rajasthan-district-court-steno",
                               "dsssb-steno", "epfo-steno", "ib-steno", "gujarat-hc-steno", "mp-hc-steno",
                               "karnataka-hc-steno", "jharkhand-hc-steno"};
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].slug, slugs[int(i)]);
        EXPECT_FALSE(list[i].patternNotes.isEmpty()) << list[i].slug.toStdString();
        EXPECT_FALSE(list[i].badge.isEmpty());
    }
    EXPECT_EQ(list[0].tone, "#e11d48");
    EXPECT_EQ(list[11].tone, "#db2777");
    EXPECT_EQ(list[12].slug, "parliament-reporter");
    EXPECT_EQ(list[12].tone, "#e11d48");  // the palette starts again at the 13th board
    // Boards 0 and 12 share a colour, and so do boards 10 and 22, so the palette repeats after
    // twelve boards.
    EXPECT_EQ(list[22].tone, list[10].tone);

    const StenoBoard* parl = stenoBoard("parliament-reporter");
    ASSERT_TRUE(parl);
    EXPECT_EQ(parl->badge, "PARL");
    EXPECT_EQ(parl->fullName, "Lok Sabha / Rajya Sabha Secretariat — Reporter / Stenographer");
    EXPECT_EQ(parl->dictationSpeedEnglish, 160);
    EXPECT_EQ(parl->accuracy, 95);
    EXPECT_FALSE(stenoBoard("ssc-chsl"));  // a typing board, not a stenography one

    // Only the Rajasthan High Court board carries a relaxation, and no board sets either penalty;
    // the presets add those later.
    for (const StenoBoard& b : list) {
        EXPECT_EQ(b.errorRelaxationPercent.has_value(), b.slug == "rajasthan-hc-steno") << b.slug.toStdString();
        EXPECT_FALSE(b.fullErrorPenalty || b.halfErrorPenalty);
    }
    EXPECT_EQ(stenoBoard("rajasthan-hc-steno")->errorRelaxationPercent, 5.0);
}

TEST(StenoBoards, NotesAsPublished)
{
    // Shared notes come out with the court's own name; the two Rajasthan boards differ only in
    // the sentence about the relaxation.
    EXPECT_EQ(stenoBoard("mp-hc-steno")->patternNotes,
              QStringList({"No separately confirmed pattern found; modelled on the common High Court stenographer "
                           "pattern.",
                           "Verify against the latest Madhya Pradesh High Court notification."}));
    EXPECT_EQ(stenoBoard("punjab-haryana-hc-steno")->patternNotes.last(),
              "Verify against the latest Punjab & Haryana High Court notification.");
    EXPECT_EQ(stenoBoard("cbi-steno")->patternNotes,
              QStringList({"No separately confirmed pattern found; modelled on the common SSC/departmental "
                           "stenographer pattern."}));
    const QStringList hc = stenoBoard("rajasthan-hc-steno")->patternNotes;
    const QStringList district = stenoBoard("rajasthan-district-court-steno")->patternNotes;
    // Both Rajasthan boards have five notes, and four of them match word for word.
    ASSERT_EQ(hc.size(), 5);
    ASSERT_EQ(district.size(), 5);
    for (int i : {0, 2, 3, 4})
        EXPECT_EQ(hc[i], district[i]);
    // The High Court's second note is the district court's second note with one sentence appended
    // about applying the 5% allowance.
    EXPECT_EQ(hc[1], district[1] + " This program applies the 5% allowance exactly when it scores your "
                                   "transcription.");
    EXPECT_TRUE(district[1].startsWith("Marks = (correct words x 100) / total dictated words."));
    EXPECT_EQ(stenoBoard("rsmssb-steno")->patternNotes.size(), 4);
    EXPECT_EQ(stenoBoard("ssc-steno-cd")->patternNotes.last(), "This simulation uses the Grade 'D' baseline (80 WPM).");
}

// Board b lacks dictationSpeedHindi and is dropped. The second "a" repeats a slug and is dropped.
// Board c is kept, but its negative relaxation is left unset and its non-string note is skipped.
TEST(StenoBoards, ParsingLeavesOutBrokenBoards)
{
    QString error;
    const std::vector<StenoBoard> list = parseStenoBoards(R"({"stenographyBoards": [
        {"slug": "a", "name": "A", "dictationSpeedEnglish": 80, "dictationSpeedHindi": 70, "durationMinutes": 6},
        {"slug": "b", "name": "B", "dictationSpeedEnglish": 80, "durationMinutes": 6},
        {"slug": "a", "name": "A again", "dictationSpeedEnglish": 80, "dictationSpeedHindi": 70, "durationMinutes": 6},
        {"slug": "c", "name": "C", "dictationSpeedEnglish": 100, "dictationSpeedHindi": 100, "durationMinutes": 10,
         "errorRelaxationPercent": -3, "patternNotes": ["one", 2, "three"]}
    ]})",
                                                          &error);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].slug, "c");
    // c is the second board kept, so it takes the palette's second colour, not the fourth, which
    // matches its position in the input.
    EXPECT_EQ(list[1].tone, "#ea580c");  // colours follow the boards kept
    EXPECT_FALSE(list[1].errorRelaxationPercent);
    EXPECT_EQ(list[1].patternNotes, QStringList({"one", "three"}));
    // The error text names the dropped board and reports the repeated slug.
    EXPECT_TRUE(error.contains("b")) << error.toStdString();
    EXPECT_TRUE(error.contains("repeated")) << error.toStdString();
    // Unparsable text gives an empty list and a non-empty error.
    EXPECT_TRUE(parseStenoBoards("not json", &error).empty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(StenoPresets, LookupOrderAndIds)
{
    const std::vector<typing::Preset>& all = lekhora::test::builtInCatalogue().builtInPresets();
    // The catalogue must hold at least 50 presets: the four leading ones plus 46 board presets (23
    // boards × 2 languages).
    ASSERT_GE(all.size(), 4u + 46u);
    EXPECT_EQ(all[2].id, "english-stenography");
    EXPECT_EQ(all[3].id, "hindi-stenography");
    // The board stenography Presets close the built-in list, English before Hindi, board by board.
    const std::size_t first = all.size() - 46;
    for (std::size_t i = 0; i < 46; ++i) {
        // i / 2 selects the board and i % 2 the language. For example, i = 5 gives board 2,
        // delhi-hc-steno, in Hindi.
        const StenoBoard& b = stenoBoards()[i / 2];
        const typing::Preset& p = all[first + i];
        EXPECT_EQ(p.id, stenoPresetId(b.slug, i % 2 ? "Hindi" : "English"));
        EXPECT_EQ(p.slug, p.id);
        EXPECT_EQ(p.category, typing::TestCategory::Stenography);
    }
    // The language is lowercased in the id, so "HINDI" gives the suffix "hindi".
    EXPECT_EQ(stenoPresetId("rbi-steno", "HINDI"), "steno-cat-rbi-steno-hindi");
    // The built-in catalogue must load without reporting any problems; if it does, they are joined
    // into the failure message.
    EXPECT_TRUE(lekhora::test::builtInCatalogue().problems().isEmpty()) << lekhora::test::builtInCatalogue().problems().join("; ").toStdString();
    EXPECT_EQ(preset("english-stenography").id, "english-stenography");
}

TEST(StenoPresets, GeneralPractice)
{
    struct Case {
        const char* id;
        const char* title;
        const char* language;
        double speed;
        std::size_t systems;
    };
    // The English general preset has one input system and the Hindi one six. Both are 600 s long,
    // require 90% accuracy, and use their speed as the pass net WPM.
    for (const Case& c : {Case{"english-stenography", "English Stenography", "English", 80, 1},
                          Case{"hindi-stenography", "Hindi Stenography", "Hindi", 70, 6}}) {
        const typing::Preset& p = preset(c.id);
        EXPECT_EQ(p.title, c.title);
        EXPECT_EQ(p.subtitle, "Independent stenography practice simulation");
        EXPECT_EQ(typing::languageName(p.language), c.language);
        EXPECT_EQ(p.durationSeconds, 600);
        EXPECT_EQ(p.speedRequirement, c.speed);
        EXPECT_EQ(p.accuracyRequirement, 90);
        EXPECT_EQ(p.scoringProfile.passNetWpm, c.speed);
        EXPECT_EQ(p.scoringProfile.passAccuracy, 90);
        EXPECT_EQ(p.backspaceMode, typing::BackspaceMode::Full);
        EXPECT_EQ(p.wordMethod, typing::WordMethod::Characters);
        EXPECT_EQ(p.inputSystems.size(), c.systems);
    }
}

// Every board preset copies the board's speed and accuracy into its pass thresholds and carries
// the board's relaxation, if any. Each one gets penalties of 1 and 0.5, even though the boards
// themselves set none.
TEST(StenoPresets, BoardFiguresAndRules)
{
    struct Case {
        const char* id;
        int seconds;
        double speed;
        double accuracy;
        std::optional<double> relaxation;
    };
    for (const Case& c : {Case{"steno-cat-rajasthan-hc-steno-english", 360, 80, 95, 5.0},
                          Case{"steno-cat-rajasthan-hc-steno-hindi", 360, 70, 95, 5.0},
                          Case{"steno-cat-rsmssb-steno-hindi", 600, 100, 80, std::nullopt},
                          Case{"steno-cat-parliament-reporter-english", 600, 160, 95, std::nullopt},
                          Case{"steno-cat-central-secretariat-steno-hindi", 600, 100, 93, std::nullopt}}) {
        SCOPED_TRACE(c.id);
        const typing::Preset& p = preset(c.id);
        EXPECT_EQ(p.durationSeconds, c.seconds);
        EXPECT_EQ(p.speedRequirement, c.speed);
        EXPECT_EQ(p.accuracyRequirement, c.accuracy);
        EXPECT_EQ(p.scoringProfile.passNetWpm, c.speed);
        EXPECT_EQ(p.scoringProfile.passAccuracy, c.accuracy);
        EXPECT_EQ(p.scoringProfile.errorRelaxationPercent, c.relaxation);
        EXPECT_EQ(p.scoringProfile.fullErrorPenalty, 1);
        EXPECT_EQ(p.scoringProfile.halfErrorPenalty, 0.5);
        EXPECT_EQ(p.backspaceMode, typing::BackspaceMode::Full);
        EXPECT_EQ(p.wordMethod, typing::WordMethod::Characters);
    }
    const typing::Preset& english = preset("steno-cat-rajasthan-hc-steno-english");
    EXPECT_EQ(english.title, "Rajasthan High Court Steno — English Stenography");
    EXPECT_EQ(english.subtitle, "Rajasthan High Court — Stenographer (researched exam pattern)");
    EXPECT_EQ(preset("steno-cat-allahabad-hc-steno-hindi").subtitle,
              "Allahabad High Court — Stenographer (estimated baseline — verify official pattern)");
    EXPECT_EQ(preset("steno-cat-allahabad-hc-steno-hindi").title, "Allahabad High Court Steno — Hindi Stenography");
}

TEST(StenoPresets, GradingAndPassages)
{
    const typing::CataloguePassages& passages = typing::cataloguePassages();
    EXPECT_EQ(typing::passageWordCount(passages.englishStenography), 45);
    EXPECT_EQ(typing::passageWordCount(passages.hindiStenography), 48);
    EXPECT_TRUE(passages.englishStenography.startsWith(
        "The committee met in the morning to review the public service report."));
    EXPECT_TRUE(passages.hindiStenography.startsWith(
        QString::fromUtf8("समिति ने जनसेवा से संबंधित प्रतिवेदन पर विचार करने के लिए प्रातः बैठक की।")));

    // Every stenography preset uses the shared passage for its language. Capitalisation errors
    // count only in English, the Hindi grammar checks are on for all of them, and the first input
    // system and the encoding follow the language.
    for (const typing::Preset& p : lekhora::test::builtInCatalogue().builtInPresets()) {
        if (p.category != typing::TestCategory::Stenography)
            continue;
        SCOPED_TRACE(p.id.toStdString());
        const bool hindi = p.language == typing::Language::Hindi;
        EXPECT_EQ(p.passage, hindi ? passages.hindiStenography : passages.englishStenography);
        EXPECT_EQ(p.scoringProfile.capitalizationErrors, !hindi);
        EXPECT_EQ(p.scoringProfile.matraErrors, true);
        EXPECT_EQ(p.scoringProfile.halantErrors, true);
        EXPECT_EQ(p.scoringProfile.genderErrors, true);
        EXPECT_EQ(p.scoringProfile.vachanErrors, true);
        ASSERT_FALSE(p.inputSystems.empty());
        EXPECT_EQ(p.inputSystems[0].id, hindi ? "hindi-krutidev-010" : "english-qwerty");
        EXPECT_EQ(p.inputEncoding, hindi ? "krutidev-legacy" : "unicode");
    }

    // Every Hindi system works on the stenography passage: Kruti Dev carries it converted.
    const typing::Preset& hindi = preset("steno-cat-ssc-steno-cd-hindi");
    QStringList ids;
    for (const typing::InputSystem& s : hindi.inputSystems)
        ids << s.id;
    EXPECT_EQ(ids, QStringList({"hindi-krutidev-010", "hindi-unicode-mangal", "hindi-unicode-remington-gail",
                                "hindi-unicode-remington-cbi", "hindi-unicode-inscript", "hindi-unicode-remington"}));
    // The stored Kruti Dev override must equal the converted Unicode passage, and converting it
    // back must reproduce the passage exactly.
    const typing::TextResult krutiDev = typing::unicodeToKrutiDev(passages.hindiStenography);
    ASSERT_TRUE(krutiDev.ok()) << krutiDev.error.toStdString();
    ASSERT_TRUE(hindi.inputSystems[0].passageOverride);
    EXPECT_EQ(*hindi.inputSystems[0].passageOverride, krutiDev.text);
    EXPECT_EQ(typing::krutiDevToUnicode(*hindi.inputSystems[0].passageOverride), passages.hindiStenography);
    // The general Hindi preset carries the same override as the board preset.
    EXPECT_EQ(preset("hindi-stenography").inputSystems[0].passageOverride, hindi.inputSystems[0].passageOverride);
}

TEST(StenoInstructions, LinesForEachLanguage)
{
    const QStringList rsmssb = boardInstructions(*stenoBoard("rsmssb-steno"), "Hindi");
    // The instructions are three opening lines, then the board's notes, then three closing lines.
    // rsmssb has four notes, so the total is 10.
    ASSERT_EQ(rsmssb.size(), 3 + 4 + 3);
    EXPECT_EQ(rsmssb[0],
              "This is an independent practice simulation for the Rajasthan Subordinate & Ministerial Services "
              "Selection Board — Stenographer stenography test, created by Vidhara. It is not affiliated with, "
              "endorsed by, or an official product of the concerned recruitment or examination authority.");
    EXPECT_EQ(rsmssb[1], "Target pattern: 100 WPM dictation in Hindi, 80% minimum accuracy.");
    EXPECT_TRUE(rsmssb[2].startsWith("These figures are based on published exam-pattern research"));
    EXPECT_EQ(rsmssb.mid(3, 4), stenoBoard("rsmssb-steno")->patternNotes);
    EXPECT_EQ(rsmssb[7],
              "Listen & Type dictates the Hindi passage — from your own recording of it when you have made one, "
              "otherwise in this computer's voice — and you transcribe it from memory. Read & Type practises "
              "transcription speed and accuracy from the passage shown on screen.");
    EXPECT_EQ(rsmssb[8], "In Listen & Type the clock starts after the dictation, when the 3-second countdown ends; in "
                         "Read & Type it starts when you press Start Test.");
    EXPECT_TRUE(rsmssb[9].startsWith("Full-screen mode is available from the toolbar"));

    const QStringList rhc = boardInstructions(*stenoBoard("rajasthan-hc-steno"), "English");
    EXPECT_EQ(rhc[1], "Target pattern: 80 WPM dictation in English, 95% minimum accuracy.");
    // A lowercase "hindi" is accepted and gives Hindi's speed of 70 WPM.
    EXPECT_EQ(boardInstructions(*stenoBoard("rajasthan-hc-steno"), "hindi")[1],
              "Target pattern: 70 WPM dictation in Hindi, 95% minimum accuracy.");
    // For a board without a confirmed pattern, the third line warns that no confirmed pattern was
    // found instead of citing the research.
    EXPECT_TRUE(boardInstructions(*stenoBoard("cbi-steno"), "English")[2].startsWith(
        "No confirmed official pattern was found for this exact post;"));
}
