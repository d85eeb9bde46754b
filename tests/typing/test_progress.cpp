// Progress series and weak spots against hand-worked fixtures: 60 attempts over three months with
// speeds and accuracies whose averages, best and weekly counts are worked out below, and a few
// typed sentences whose key and word mistakes are counted by hand.

#include "typing/attemptdetails.h"
#include "typing/attempthistory.h"
#include "typing/progressseries.h"
#include "typing/submitpipeline.h"
#include "typing/weakspots.h"

#include "support/presets.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace lekhora;
using namespace lekhora::typing;
using lekhora::storage::Attempt;

namespace {

// Attempt i (0..59) at 2026-01-05 (a Monday) 10:00 UTC + 1.5 i days: net 20 + i WPM, accuracy
// 90 + i mod 5; every attempt for SSC CHSL English, the odd tenth ones in practice.
QList<Attempt> sixtyAttempts()
{
    QList<Attempt> out;
    const QDateTime start(QDate(2026, 1, 5), QTime(10, 0), Qt::UTC);
    for (int i = 0; i < 60; ++i) {
        Attempt a;
        a.id = i + 1;
        a.presetId = QStringLiteral("exam-cat-ssc-chsl-english");
        a.presetTitle = QStringLiteral("SSC CHSL — English Typing");
        a.language = QStringLiteral("English");
        a.inputSystemLabel = QStringLiteral("English — QWERTY");
        a.durationSeconds = 600;
        a.netWpm = 20 + i;
        a.grossWpm = 22 + i;
        a.accuracy = 90 + i % 5;
        a.passed = a.netWpm >= 35;
        a.createdAt = start.addSecs(qint64(i) * 36 * 3600).toString(Qt::ISODateWithMs);
        a.mode = i % 10 == 5 ? QStringLiteral("practice") : QStringLiteral("exam");
        a.unofficialReason = i % 10 == 5 ? QStringLiteral("Practice") : QString();
        out.append(a);
    }
    // Others the chart for that board leaves out: another board, Hindi, a dictation, a paper.
    Attempt other = out.first();
    other.id = 100;
    other.presetId = QStringLiteral("exam-cat-rrb-ntpc-english");
    out.append(other);
    Attempt hindi = out.first();
    hindi.id = 101;
    hindi.presetId = QStringLiteral("exam-cat-ssc-chsl-hindi");
    hindi.language = QStringLiteral("Hindi");
    out.append(hindi);
    Attempt steno = out.first();
    steno.id = 102;
    steno.presetId = QStringLiteral("steno-cat-ssc-steno-cd-english");
    steno.presetTitle = QStringLiteral("SSC Steno (Dictation)");
    out.append(steno);
    Attempt paper = out.first();
    paper.id = 103;
    paper.presetId = QStringLiteral("word-efficiency:letter");
    paper.inputSystemLabel = QStringLiteral("Efficiency");
    paper.netWpm = paper.grossWpm = 0;
    paper.accuracy = 85;
    out.append(paper);
    std::reverse(out.begin(), out.end());  // newest first, as the history reads them
    return out;
}

} // namespace

TEST(ProgressSeries, SixtyAttemptsOverThreeMonths)
{
    ProgressQuery q;
    q.board = QStringLiteral("ssc-chsl");
    q.language = QStringLiteral("English");
    const ProgressSeries s = progressSeries(sixtyAttempts(), q, {35.0, 90.0});
    ASSERT_EQ(s.points.size(), 60u);
    EXPECT_EQ(s.points.front().id, 1);  // oldest first
    EXPECT_EQ(s.points.back().id, 60);
    // Moving average of five: the first points average what there is, then net 20 + i − 2 and
    // accuracy 92 (five consecutive i mod 5 sum to 10).
    EXPECT_DOUBLE_EQ(s.points[0].averageNetWpm, 20);
    EXPECT_DOUBLE_EQ(s.points[1].averageNetWpm, 20.5);
    EXPECT_DOUBLE_EQ(s.points[3].averageAccuracy, 91.5);
    for (int i : {4, 17, 59}) {
        EXPECT_DOUBLE_EQ(s.points[size_t(i)].averageNetWpm, 18 + i) << i;
        EXPECT_DOUBLE_EQ(s.points[size_t(i)].averageAccuracy, 92) << i;
    }
    ASSERT_TRUE(s.bestIndex);
    EXPECT_EQ(*s.bestIndex, 59);
    EXPECT_EQ(*s.passNetWpm, 35);
    EXPECT_FALSE(s.points[5].official);
    // 1.5-day steps from a Monday: 88.5 days in all, 13 weeks of 5, 5, 4, … attempts.
    ASSERT_EQ(s.weeks.size(), 13u);
    EXPECT_EQ(s.weeks[0].monday, QDate(2026, 1, 5));
    EXPECT_EQ(s.weeks[0].attempts, 5);
    EXPECT_EQ(s.weeks[1].attempts, 5);
    EXPECT_EQ(s.weeks[2].attempts, 4);
    int total = 0;
    for (const WeekCount& w : s.weeks)
        total += w.attempts;
    EXPECT_EQ(total, 60);

    q.officialOnly = true;
    EXPECT_EQ(progressSeries(sixtyAttempts(), q).points.size(), 54u);
    q = {};
    EXPECT_EQ(progressSeries(sixtyAttempts(), q).points.size(), 62u);  // every typing attempt
    q.kind = AttemptKind::Stenography;
    EXPECT_EQ(progressSeries(sixtyAttempts(), q).points.size(), 1u);
    q.kind = AttemptKind::Efficiency;
    const ProgressSeries marks = progressSeries(sixtyAttempts(), q);
    ASSERT_EQ(marks.points.size(), 1u);
    EXPECT_EQ(marks.points[0].accuracy, 85);
}

TEST(AttemptHistory, KindsBoardsFiltersAndCsv)
{
    const QList<Attempt> all = sixtyAttempts();
    EXPECT_EQ(boardSlugOf(QStringLiteral("exam-cat-ssc-chsl-english")), QStringLiteral("ssc-chsl"));
    EXPECT_EQ(boardSlugOf(QStringLiteral("steno-cat-ssc-steno-cd-hindi")), QStringLiteral("ssc-steno-cd"));
    EXPECT_EQ(boardSlugOf(QStringLiteral("remote-0123456789abcdef0123456789abcdef0123--ssc-cgl")), QStringLiteral("ssc-cgl"));
    EXPECT_EQ(boardSlugOf(QStringLiteral("own-42")), QString());
    HistoryFilter f;
    f.mode = ModeFilter::Practice;
    EXPECT_EQ(filterAttempts(all, f).size(), 6u);
    f = {};
    f.kind = AttemptKind::Efficiency;
    EXPECT_EQ(filterAttempts(all, f), std::vector<int>{0});
    f = {};
    f.language = QStringLiteral("Hindi");
    EXPECT_EQ(filterAttempts(all, f).size(), 1u);
    EXPECT_EQ(boardsOf(all), QStringList({"rrb-ntpc", "ssc-chsl", "ssc-steno-cd"}));

    Attempt nothing = all.last();
    nothing.netWpm = nothing.grossWpm = nothing.accuracy = 0;
    nothing.presetTitle = QStringLiteral("=HYPERLINK(\"x\"), \"quoted\"");
    const QString csv = QString::fromUtf8(attemptsCsv({nothing}));
    const QStringList lines = csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("id,created_at,kind,board,")));
    // A title that would be a formula is written as text; nothing typed has no accuracy.
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\"'=HYPERLINK(\"\"x\"\"), \"\"quoted\"\"\""))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral(",0,0,,0,0,"))) << lines[1].toStdString();
}

TEST(WeakSpots, KeysAndWordsCountedFromTheComparison)
{
    const std::optional<Preset> preset = test::findPreset(QStringLiteral("exam-cat-ssc-chsl-english"));
    ASSERT_TRUE(preset);
    // Three attempts: "the" typed "teh" (its h is the wrong key) and the second "the" left out.
    std::vector<AttemptDetails> attempts;
    for (int i = 0; i < 3; ++i) {
        AttemptDetails d;
        d.preset = *preset;
        d.inputSystem = preset->inputSystems.front();
        d.passageShown = QStringLiteral("the cat sat on the mat");
        d.typed = QStringLiteral("teh cat sat on mat");
        d.secondsUsed = 30;
        d.lengthSeconds = 600;
        d.wordMethod = preset->wordMethod;
        // A key every 100 ms, except that each key after an "a" comes 400 ms later.
        int at = 0;
        for (qsizetype j = 0; j < d.typed.size(); ++j) {
            at += j > 0 && d.typed.at(j - 1) == u'a' ? 400 : 100;
            d.keyTimes.push_back(at);
        }
        attempts.push_back(d);
    }
    const WeakSpots spots = weakSpots(attempts, QStringLiteral("english-qwerty"));
    EXPECT_EQ(spots.attempts, 3);
    QHash<QString, std::pair<int, int>> byKey;
    for (const KeyStat& k : spots.keys)
        byKey.insert(k.key, {k.presses, k.errors});
    EXPECT_EQ(byKey.value("h"), std::make_pair(3, 3));
    EXPECT_EQ(byKey.value("t"), std::make_pair(12, 0));  // the, cat, sat, mat
    EXPECT_EQ(byKey.value("a"), std::make_pair(9, 0));
    EXPECT_EQ(byKey.value("e"), std::make_pair(3, 0));
    EXPECT_FALSE(byKey.contains("Space"));
    const std::vector<KeyStat> weakest = spots.weakestKeys(3);
    ASSERT_EQ(weakest.size(), 1u);
    EXPECT_EQ(weakest.front().key, QStringLiteral("h"));
    ASSERT_EQ(spots.words.size(), 1u);
    EXPECT_EQ(spots.words[0].word, QStringLiteral("the"));
    EXPECT_EQ(spots.words[0].count, 6);
    EXPECT_TRUE(spots.words[0].kinds.contains(QStringLiteral("missing")));
    // Timed inside the words typed right (cat, sat, on, mat): a→t three times an attempt.
    const std::vector<TransitionStat> slow = spots.slowestTransitions(2);
    ASSERT_EQ(slow.size(), 2u);
    EXPECT_EQ(slow[0].from + slow[0].to, QStringLiteral("at"));
    EXPECT_EQ(slow[0].count, 9);
    EXPECT_DOUBLE_EQ(slow[0].averageMs(), 400);
    EXPECT_DOUBLE_EQ(slow[1].averageMs(), 100);
    // An attempt on another layout is not counted.
    EXPECT_EQ(weakSpots(attempts, QStringLiteral("hindi-krutidev-010")).attempts, 0);

    const QStringList words = mistakenPassageWords(reopenReport(attempts[0]).score.analysis.entries);
    EXPECT_EQ(words, QStringList{QStringLiteral("the")});
    EXPECT_EQ(wordsDrillAddress(QStringLiteral("English"), words), QStringLiteral("/learn/english/weak-spots?word=the"));
    EXPECT_EQ(wordsDrillAddress(QStringLiteral("Hindi"), {}), QString());
}
