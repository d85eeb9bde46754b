// My Results over attempts kept with their details: a row opens the full report exactly as it
// was shown at submission, an older row its figures with the line saying the details were not
// kept; filters and the unofficial mark; the progress chart and heat map; the weak-spot drill.

#include "learn/ui/learnscreens.h"
#include "learn/ui/weakdrillscreen.h"
#include "keyboard/ui/keyheatmap.h"
#include "typing/attemptdetails.h"
#include "typing/reportjson.h"
#include "typing/submitpipeline.h"
#include "typing/ui/attemptreportscreen.h"
#include "typing/ui/boardscreens.h"
#include "typing/ui/historyscreen.h"
#include "typing/ui/progresschart.h"
#include "typing/ui/progressscreen.h"
#include "typing/ui/reportwidget.h"

#include "support/presets.h"
#include "support/screenharness.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace lekhora;
using namespace lekhora::typing;
using namespace lekhora::typing::ui;

namespace {

// Registers learn and board screens so the routes used below, /results, /results/<id>,
// /results/progress and the weak-spot drill, resolve in the harness.
void registerAll(shell::ScreenRegistry& r)
{
    learn::ui::registerScreens(r);
    registerBoardScreens(r);
}

// Keeps the request beside its result, so a test can rebuild the report input that was shown at
// submission.
struct Submitted {
    SubmitRequest request;
    SubmittedAttempt result;
};

// The first 60 words of the SSC CHSL English passage, with "receive"-style slips: every ninth
// word's second and third letters swapped.
Submitted submit(ReportMode mode)
{
    const std::optional<Preset> preset = test::findPreset(QStringLiteral("exam-cat-ssc-chsl-english"));
    EXPECT_TRUE(preset);
    Submitted s;
    s.request.preset = *preset;
    s.request.inputSystem = preset->inputSystems.front();
    s.request.passageShown = passageShown(*preset, s.request.inputSystem).text;
    // The first 60 non-empty words of the passage shown for the first input system.
    QStringList words = s.request.passageShown.split(u' ', Qt::SkipEmptyParts).mid(0, 60);
    // Swaps letters at indices 3, 12, 21, 30, 39, 48 and 57, each only if the word is longer than
    // three letters: "receive" becomes "rceeive".
    for (int j = 3; j < words.size(); j += 9)
        if (words[j].size() > 3)
            std::swap(words[j][1], words[j][2]);
    s.request.typed = words.join(u' ');
    s.request.lengthSeconds = preset->durationSeconds;
    // 120 seconds used of the preset's full duration; 3 backspaces, which the reopened report must
    // also carry.
    s.request.secondsUsed = 120;
    s.request.wordMethod = preset->wordMethod;
    s.request.backspaces = 3;
    s.request.mode = mode;
    s.result = submitAttempt(s.request);
    return s;
}

// saveAttempt reports through a callback; a failed save or a timed-out wait both return -1.
qint64 save(test::ScreenHarness& h, const storage::Attempt& a)
{
    std::optional<qint64> id;
    h.results.saveAttempt(a, nullptr, {}, [&](const host::Result<qint64>& r) { id = r.ok() ? r.value() : -1; });
    EXPECT_TRUE(test::waitUntil([&] { return id.has_value(); }));
    return id.value_or(-1);
}

} // namespace

TEST(ResultsReopen, ARowOpensTheReportShownAtSubmission)
{
    test::ScreenHarness h(registerAll);
    const Submitted s = submit(ReportMode::Exam);
    // Rebuilt from the request exactly as shown at submission; the reopened report must equal
    // makeReport of this.
    ReportInput shown;
    shown.preset = s.request.preset;
    shown.inputSystem = s.request.inputSystem;
    shown.passageShown = s.request.passageShown;
    shown.typed = s.request.typed;
    shown.score = s.result.score;
    // Must match the request's 3 backspaces, or the JSON comparison below fails.
    shown.backspaces = 3;
    const qint64 id = save(h, s.result.attempt);

    auto* history = dynamic_cast<HistoryScreen*>(h.show(QStringLiteral("/results")));
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return history->state() == HistoryScreen::State::Loaded; }));
    QWidget* row = history->findChild<QWidget*>(QStringLiteral("attemptRow"));
    ASSERT_NE(row, nullptr);
    // Only one attempt is saved, so the first attemptRow found is its row.
    QTest::mouseClick(row, Qt::LeftButton);
    h.settle();
    EXPECT_EQ(h.router.current().path, QStringLiteral("/results/%1").arg(id));
    auto* screen = h.screen<AttemptReportScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return screen->state() != AttemptReportScreen::State::Loading; }));
    ASSERT_EQ(screen->state(), AttemptReportScreen::State::Report);
    ASSERT_NE(screen->report(), nullptr);
    // Comparing the dumped JSON compares the whole report model, not only the figures on screen.
    EXPECT_EQ(reportToJson(screen->report()->model()).dump(), reportToJson(makeReport(shown)).dump());
    // Its mistakes lead to a drill of their correct forms.
    auto* learn = screen->report()->findChild<QPushButton*>(QStringLiteral("practiseInLearn"));
    ASSERT_NE(learn, nullptr);
    learn->click();
    h.settle();
    EXPECT_EQ(h.router.current().path, QStringLiteral("/learn/english/weak-spots"));
    auto* drill = h.screen<learn::ui::WeakDrillScreen>();
    ASSERT_NE(drill, nullptr);
    EXPECT_FALSE(drill->drill().empty());
    // Every drill word comes from the passage shown, so only correct forms are practised.
    for (const QString& w : drill->drill().words)
        EXPECT_TRUE(s.request.passageShown.contains(w)) << w.toStdString();
}

TEST(ResultsReopen, OlderRowsOpenAsTheirFiguresAndNothingTypedShowsADash)
{
    test::ScreenHarness h(registerAll);
    storage::Attempt old;
    old.presetId = QStringLiteral("exam-cat-ssc-chsl-english");
    old.presetTitle = QStringLiteral("SSC CHSL — English Typing");
    old.language = QStringLiteral("English");
    old.inputSystemLabel = QStringLiteral("English — QWERTY");
    old.durationSeconds = 900;
    // Saved without typed text or report details, so it reopens as figures with the not-kept note.
    const qint64 id = save(h, old);  // nothing typed: speeds and accuracy 0
    h.show(QStringLiteral("/results/%1").arg(id));
    auto* screen = h.screen<AttemptReportScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return screen->state() != AttemptReportScreen::State::Loading; }));
    EXPECT_EQ(screen->state(), AttemptReportScreen::State::FiguresOnly);
    EXPECT_EQ(screen->noteText(), kDetailsNotKept);

    auto* history = dynamic_cast<HistoryScreen*>(h.show(QStringLiteral("/results")));
    ASSERT_TRUE(test::waitUntil([&] { return history->state() == HistoryScreen::State::Loaded; }));
    auto* accuracy = history->findChild<QLabel*>(QStringLiteral("attemptAccuracy"));
    ASSERT_NE(accuracy, nullptr);
    // An attempt with nothing typed shows a dash rather than an accuracy of 0.
    EXPECT_EQ(accuracy->text(), QStringLiteral("—"));
    // No attempt was saved under this id, so the screen ends in NotFound.
    h.show(QStringLiteral("/results/%1").arg(id + 100));
    auto* missing = h.screen<AttemptReportScreen>();
    ASSERT_TRUE(test::waitUntil([&] { return missing->state() != AttemptReportScreen::State::Loading; }));
    EXPECT_EQ(missing->state(), AttemptReportScreen::State::NotFound);
}

TEST(ResultsReopen, FiltersAndTheUnofficialMark)
{
    test::ScreenHarness h(registerAll);
    save(h, submit(ReportMode::Exam).result.attempt);
    save(h, submit(ReportMode::Practice).result.attempt);
    auto* history = dynamic_cast<HistoryScreen*>(h.show(QStringLiteral("/results")));
    ASSERT_TRUE(test::waitUntil([&] { return history->state() == HistoryScreen::State::Loaded; }));
    ASSERT_EQ(history->attempts().size(), 2);
    const QList<QLabel*> marks = history->findChildren<QLabel*>(QStringLiteral("attemptUnofficial"));
    // Only the practice attempt carries the unofficial mark.
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks.first()->text(), QStringLiteral("Unofficial · Practice"));
    // Changing the filter updates attempts() at once, with no wait.
    history->modeChoice()->setCurrentIndex(1);  // exam mode only
    EXPECT_EQ(history->attempts().size(), 1);
    EXPECT_EQ(history->attempts().first().mode, QStringLiteral("exam"));
    history->kindChoice()->setCurrentIndex(2);  // stenography
    EXPECT_TRUE(history->attempts().isEmpty());
    EXPECT_EQ(history->statusText(), QStringLiteral("No attempts match these filters."));

    QTemporaryDir dir;
    const QString csvPath = dir.filePath(QStringLiteral("history.csv"));
    ASSERT_TRUE(history->exportCsv(csvPath));
    QFile csv(csvPath);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The export ignores the filters: header plus both attempts, each line ending in CRLF.
    EXPECT_EQ(csv.readAll().count("\r\n"), 3);  // the header and both attempts, whatever the filter
}

TEST(ResultsProgress, ChartHeatMapAndDrillFromKeptAttempts)
{
    test::ScreenHarness h(registerAll);
    for (int i = 0; i < 3; ++i)
        save(h, submit(ReportMode::Exam).result.attempt);
    auto* progress = dynamic_cast<ProgressScreen*>(h.show(QStringLiteral("/results/progress")));
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return progress->state() == ProgressScreen::State::Loaded && progress->weakSpotsReady(); }));
    EXPECT_EQ(progress->chart()->series().points.size(), 3u);
    EXPECT_EQ(progress->weakSpots().attempts, 3);
    EXPECT_FALSE(progress->heatMap()->heat().isEmpty());
    EXPECT_FALSE(progress->weakSpots().words.empty());
    // Rendered off screen at a fixed size, independent of the chart widget's own size.
    const QImage picture = progress->chart()->picture(QSize(720, 420));
    EXPECT_FALSE(picture.isNull());

    progress->drillButton()->click();
    h.settle();
    auto* drill = h.screen<learn::ui::WeakDrillScreen>();
    ASSERT_NE(drill, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return drill->state() == learn::ui::WeakDrillScreen::State::Ready; }));
    ASSERT_FALSE(drill->drill().empty());
    // The misspellings themselves are never part of the drill.
    const Submitted s = submit(ReportMode::Exam);
    for (const QString& typedWord : s.request.typed.split(u' '))
        if (!s.request.passageShown.split(u' ').contains(typedWord))
            EXPECT_FALSE(drill->drill().target.split(u' ').contains(typedWord)) << typedWord.toStdString();
}
