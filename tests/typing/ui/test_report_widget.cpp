// The result report screen, offscreen: marked words that open their details, the views and their
// tabs, the buttons, and the printed PDF.

#include "typing/test_report_fixtures.h"

#include "typing/ui/entrydetailswidget.h"
#include "typing/ui/reportwidget.h"
#include "typing/ui/resultviewtabs.h"
#include "typing/ui/resultviewwidget.h"
#include "typing/ui/selfanalysiswidget.h"
#include "typing/ui/speedpanelwidget.h"
#include "support/testsupport.h"
#include "support/presets.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>

using namespace lekhora::typing;
using namespace lekhora::typing::test;
using namespace lekhora::typing::ui;

namespace {

// Converts to std::string so EXPECT_EQ against a string literal compiles and a failure prints both
// sides as readable text.
std::string s(const QString& text) { return text.toStdString(); }

// Builds a ResultReport from the input with actions that only record what they were asked to do,
// then shows it and lets pending events run, so each test can query widgets, visibility and
// geometry straight away.
struct ShownReport {
    // Incremented by the try-again action; ButtonsCallTheirActions expects exactly one call per
    // click.
    int triedAgain = 0;
    // Each address passed to the open action, in call order.
    QStringList opened;
    // Declared last, so it is destroyed first: the lambdas below capture this and write to
    // triedAgain and opened, which are still alive while the report is torn down.
    std::unique_ptr<ResultReport> report;

    explicit ShownReport(const ReportInput& input)
    {
        // The actions, in order: the return address "/exams", the return button's label, the
        // try-again callback and the open callback.
        report = std::make_unique<ResultReport>(
            input, ReportActions{QStringLiteral("/exams"), QStringLiteral("Return to Tests"), [this] { ++triedAgain; },
                                 [this](const QString& a) { opened << a; }});
        // A 560-pixel height leaves the result views below the visible area;
        // ButtonsCallTheirActions relies on that for the jump button to show.
        report->resize(1000, 560);
        report->show();
        QApplication::processEvents();
    }
};

// An attempt at a small passage under an English typing test's rules.
ReportInput englishAttempt(const QString& passage, const QString& typed)
{
    ReportInput input;
    // Dereferences the optional unchecked, so the preset id must exist among the test presets.
    input.preset = *lekhora::test::findPreset(QStringLiteral("exam-cat-ssc-chsl-english"));
    input.preset.passage = passage;
    input.inputSystem = input.preset.inputSystems.front();
    input.passageShown = passage;
    input.typed = typed;
    // The request fields, in order: preset, input system, passage, typed text, test length and
    // seconds used (both 60), and the word-counting method.
    input.score = submitAttempt({input.preset, input.inputSystem, passage, typed, 60, 60, WordMethod::Characters}).score;
    return input;
}

// A press and release of the left mouse button in the middle of the button.
void click(QAbstractButton* button)
{
    // A fatal assertion here returns only from click, not from the calling test.
    ASSERT_NE(button, nullptr);
    // The centre is in the button's own coordinates; the global point is derived from it so both
    // positions in the events agree.
    const QPointF centre = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(centre);
    // The press holds LeftButton and the release holds no button, as a real click does; a
    // QAbstractButton clicks when it sees both inside its rect.
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &release);
    // Runs slots and deferred updates the click triggered before the test checks their effects.
    QApplication::processEvents();
}

// A QAbstractButton with focus clicks on Space, so this drives a word from the keyboard without
// the mouse.
void pressSpace(QWidget* widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(widget, &release);
    QApplication::processEvents();
}

// Runs pdftotext with -layout, writing to stdout ("-"); if it is not done within 30 seconds,
// whatever has been output so far is returned and the text checks fail instead of hanging.
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    // Compatibility forms undo the ligatures the PDF draws ("ﬁ" in "Qualified").
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

} // namespace

// The standard-ssc-chsl fixture has 20 passage words; entry 4 is a substitution and entry 16 a
// missing word.
TEST(ReportWidget, ClickingAMarkedWordShowsItsDetails)
{
    ShownReport shown(loadReportFixture("standard-ssc-chsl"));
    ResultViewTabs* views = shown.report->views();
    ASSERT_NE(views, nullptr);
    ResultViewWidget* combined = views->entryView(ResultTab::Combined);
    EXPECT_EQ(combined->wordCount(), 20);
    const QString id = shown.report->model().entries[4].id;  // "jumped" for "jumps"
    QAbstractButton* word = combined->wordButton(id);
    ASSERT_NE(word, nullptr);
    // The tooltip describes the error; the accessible name adds the action a press performs.
    EXPECT_EQ(s(word->toolTip()), "substituted. Expected jumps; typed jumped.");
    EXPECT_EQ(s(word->accessibleName()), "substituted. Expected jumps; typed jumped. Show error details.");
    click(word);

    EntryDetailsWidget* details = views->details();
    ASSERT_TRUE(details->isVisible());
    EXPECT_EQ(s(details->heading()), "Substituted");
    EXPECT_EQ(s(details->expectedLine()), "Expected: jumps");
    EXPECT_EQ(s(details->typedLine()), "Typed: jumped");
    EXPECT_EQ(s(details->penaltyLine()), "Penalty: 1");

    // The missing word is chosen from the keyboard.
    const QString missingId = shown.report->model().entries[16].id;
    QAbstractButton* missing = combined->wordButton(missingId);
    ASSERT_NE(missing, nullptr);
    missing->setFocus();
    pressSpace(missing);
    EXPECT_EQ(s(details->heading()), "Missing");
    EXPECT_EQ(s(details->typedLine()), "Typed: Nothing");

    // The close button is found by its object name, so renaming it breaks this lookup.
    click(details->findChild<QPushButton*>(QStringLiteral("detailsClose")));
    EXPECT_FALSE(details->isVisible());
}

TEST(ReportWidget, EnterPressedAfterAWordShowsItsBadgeAndExplanation)
{
    // An Enter typed where the passage has a space is a spacing error, not a substitution.
    ShownReport shown(englishAttempt(QStringLiteral("Hello world"), QStringLiteral("Hello\nworld")));
    ResultViewWidget* combined = shown.report->views()->entryView(ResultTab::Combined);
    QAbstractButton* hello = combined->wordButton(shown.report->model().entries[0].id);
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(s(hello->text()), "Hello");
    click(hello);
    EntryDetailsWidget* details = shown.report->views()->details();
    EXPECT_EQ(s(details->heading()), "Spacing");
    EXPECT_EQ(s(details->expectedLine()), "Expected: Hello");
    EXPECT_EQ(s(details->typedLine()), "Typed: Hello ↵ Enter");
    EXPECT_EQ(s(details->spacingLine()), "Enter pressed after this word (the passage continues on the same line).");
    // A spacing error costs half of the 1 a substitution costs above.
    EXPECT_EQ(s(details->penaltyLine()), "Penalty: 0.5");
}

TEST(ReportWidget, ViewsKeepThePassagesLineBreaks)
{
    const QString passage = QStringLiteral("First line here\nSecond line\n\nA new paragraph");
    // The typed text stops after "Second lime", yet the Original view still lays out the whole
    // passage.
    ShownReport shown(englishAttempt(passage, QStringLiteral("First line here\nSecond lime")));
    ResultViewWidget* original = shown.report->views()->entryView(ResultTab::Original);
    shown.report->views()->showTab(ResultTab::Original);
    // Processed twice so work queued by the first round, such as layout after the tab switch, also
    // finishes before positions are read.
    QApplication::processEvents();
    QApplication::processEvents();
    // Only widget children are kept; their creation order is taken to be passage word order.
    std::vector<QWidget*> words;
    for (QObject* child : original->children())
        if (auto* w = qobject_cast<QWidget*>(child))
            words.push_back(w);
    // 3 + 2 + 3 words: indices 0 to 2 are the first line, 3 and 4 the second, 5 to 7 the
    // paragraph.
    ASSERT_EQ(words.size(), 8u);
    EXPECT_EQ(words[2]->y(), words[0]->y()) << "here stays on the first line";
    EXPECT_GT(words[3]->y(), words[2]->y()) << "Second starts the next line";
    EXPECT_EQ(words[3]->x(), 0);
    // A vertical gap larger than a word's height between "line" and "A" means the empty line was
    // kept, not merged.
    EXPECT_GT(words[5]->y() - words[4]->y(), words[4]->height()) << "an empty line before the new paragraph";
    EXPECT_EQ(words[5]->x(), 0);
}

TEST(ReportWidget, TabsAndErrorsOnly)
{
    ShownReport shown(loadReportFixture("standard-ssc-chsl"));
    ResultViewTabs* views = shown.report->views();
    QStringList titles;
    for (int i = 0; i < views->tabBar()->count(); ++i)
        titles << views->tabBar()->tabText(i);
    EXPECT_EQ(titles, (QStringList{"Combined Analysis", "Original Passage", "Typed Passage", "Errors Only",
                                   "Category Analysis", "Self Analysis"}));
    // Index 3 is Errors Only in the title order checked above.
    views->tabBar()->setCurrentIndex(3);
    QApplication::processEvents();
    EXPECT_EQ(views->currentTab(), ResultTab::ErrorsOnly);
    // Only the fixture's 3 marked entries appear; correct words are left out.
    EXPECT_EQ(views->entryView(ResultTab::ErrorsOnly)->wordCount(), 3);
    EXPECT_TRUE(views->entryView(ResultTab::ErrorsOnly)->isVisible());
    EXPECT_FALSE(views->entryView(ResultTab::Combined)->isVisible());

    // Typed text identical to the passage gives no errors, so the view shows a message label in
    // place of words.
    ShownReport clean(englishAttempt(QStringLiteral("one two"), QStringLiteral("one two")));
    clean.report->views()->showTab(ResultTab::ErrorsOnly);
    auto* message = clean.report->views()->entryView(ResultTab::ErrorsOnly)->findChild<QLabel*>("viewMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(s(message->text()), "No errors found.");
}

TEST(ReportWidget, PracticeMistakesOpensTheSelfAnalysisWithThePassage)
{
    ShownReport shown(loadReportFixture("standard-ssc-chsl"));
    click(shown.report->findChild<QPushButton*>(QStringLiteral("practiceMistakes")));
    EXPECT_EQ(shown.report->views()->currentTab(), ResultTab::SelfAnalysis);
    SelfAnalysisWidget* self = shown.report->selfAnalysis();
    ASSERT_NE(self, nullptr);
    EXPECT_TRUE(self->practicePassageShown());
    // The mistaken words, "jumps jumped A a every", repeated three times and joined by ". ", with
    // no full stop after the last repeat.
    EXPECT_EQ(s(self->practicePassageText()),
              "jumps jumped A a every. jumps jumped A a every. jumps jumped A a every");
}

TEST(ReportWidget, ButtonsCallTheirActions)
{
    ShownReport shown(loadReportFixture("standard-ssc-chsl"));
    click(shown.report->findChild<QPushButton*>(QStringLiteral("tryAgain")));
    EXPECT_EQ(shown.triedAgain, 1);
    auto* back = shown.report->findChild<QPushButton*>(QStringLiteral("returnLink"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(s(back->text()), "Return to Tests");
    click(back);
    // The open action gets the return address given to ReportActions in ShownReport.
    EXPECT_EQ(shown.opened, QStringList{"/exams"});
    ASSERT_NE(shown.report->jumpButton(), nullptr);
    // Visible because the 1000x560 window leaves the views below the visible area.
    EXPECT_TRUE(shown.report->jumpButton()->isVisible()) << "the views start below the fold";
}

// A stenography report has no tabbed views and no jump button; words are picked in the comparison
// view, whose own details panel opens.
TEST(ReportWidget, StenographyChoosesWordsInThePassageComparison)
{
    ShownReport shown(loadReportFixture("stenography-hindi"));
    EXPECT_EQ(shown.report->views(), nullptr);
    EXPECT_EQ(shown.report->jumpButton(), nullptr);
    ASSERT_NE(shown.report->comparisonView(), nullptr);
    const QString id = shown.report->model().entries[1].id;  // अच्छी for अच्छा
    click(shown.report->comparisonView()->wordButton(id));
    EntryDetailsWidget* details = shown.report->comparisonDetails();
    EXPECT_TRUE(details->isVisible());
    EXPECT_EQ(s(details->heading()), "Gender");
    EXPECT_EQ(s(details->penaltyLine()), "Penalty: 0.5");
    EXPECT_NE(shown.report->findChild<QWidget*>(QStringLiteral("categoryAnalysisSection")), nullptr);
    EXPECT_NE(shown.report->findChild<QWidget*>(QStringLiteral("mistakeGuide")), nullptr);

    // Called directly rather than through a button; it still fills the self analysis with a
    // practice passage.
    shown.report->practiceMistakes();
    EXPECT_TRUE(shown.report->selfAnalysis()->practicePassageShown());
}

TEST(ReportWidget, OneWordIsSelectedAtATime)
{
    // Every entry here is correct, so the comparison view has no button for entry 0.
    ShownReport shown(loadReportFixture("correct-word-short"));
    ASSERT_NE(shown.report->comparisonView(), nullptr);
    ASSERT_NE(shown.report->views(), nullptr);
    // Correct words are plain text, not buttons.
    EXPECT_EQ(shown.report->comparisonView()->wordButton(shown.report->model().entries[0].id), nullptr);

    ShownReport mixed(loadReportFixture("speed-band-disqualified"));
    // This fixture has at least 100 entries; entry 99 is a marked word whose expected form is
    // "jump".
    const QString id = mixed.report->model().entries[99].id;
    QAbstractButton* word = mixed.report->views()->entryView(ResultTab::Combined)->wordButton(id);
    click(word);
    EXPECT_TRUE(mixed.report->views()->details()->isVisible());
    EXPECT_EQ(s(mixed.report->views()->details()->expectedLine()), "Expected: jump");
}

TEST(ReportWidget, HindiWordsUseADevanagariFont)
{
    // Needs some installed font that supports Devanagari, or the next check cannot pass.
    EXPECT_FALSE(QFontDatabase::families(QFontDatabase::Devanagari).isEmpty());
    ShownReport shown(loadReportFixture("stenography-hindi"));
    const QFontMetrics metrics(shown.report->textFont());
    // On failure prints the report's font families, showing which fallback was chosen.
    EXPECT_TRUE(metrics.inFontUcs4(0x0915)) << s(shown.report->textFont().families().join(", "));
}

TEST(ReportWidget, PrintedPdfCarriesTheVerdictAndFigures)
{
    // Skipped rather than failed where the tool is absent, since the PDF text is read only through
    // it.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    ShownReport shown(loadReportFixture("standard-ssc-chsl"));
    // Index 1 of the speed unit choice; the PDF prints the unit currently selected.
    shown.report->speedPanel()->setUnitIndex(1);  // printed as shown: KDPH
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    QString error;
    ASSERT_TRUE(shown.report->savePdf(pdf, &error)) << s(error);
    // simplified() collapses the column spacing from -layout into single spaces, so phrases spread
    // across columns match as one line.
    const QString text = pdfText(pdf).simplified();
    EXPECT_TRUE(text.contains("Fail")) << s(text);
    EXPECT_TRUE(text.contains("To pass, you need 18 more net WPM and 6% more accuracy.")) << s(text);
    EXPECT_TRUE(text.contains("Net Speed (KDPH) 5100")) << s(text);
    EXPECT_TRUE(text.contains("Passage words 20")) << s(text);
    EXPECT_TRUE(text.contains("Guide penalties reconcile with the saved score: 2.5.")) << s(text);
    // Buttons belong to the screen only and are left out of the PDF.
    EXPECT_FALSE(text.contains("Try Again"));

    const QString marksPdf = dir.filePath(QStringLiteral("marks.pdf"));
    ShownReport marks(loadReportFixture("speed-band-qualified"));
    ASSERT_TRUE(marks.report->savePdf(marksPdf));
    const QString marksText = pdfText(marksPdf).simplified();
    EXPECT_TRUE(marksText.contains("Final Result Qualified")) << s(marksText);
    EXPECT_TRUE(marksText.contains("DELHI POLICE HCM — ENGLISH TYPING")) << s(marksText);
    EXPECT_TRUE(marksText.contains("Qualified This attempt met the required speed.")) << s(marksText);
    EXPECT_TRUE(marksText.contains("Marks Obtained 18")) << s(marksText);
    EXPECT_TRUE(marksText.contains("41 to 45 WPM 18 Marks")) << s(marksText);

    // Saving into a folder that does not exist returns false; the error argument can be omitted.
    EXPECT_FALSE(shown.report->savePdf(dir.filePath(QStringLiteral("missing/folder/report.pdf"))));
}
