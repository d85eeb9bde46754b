// The Home tab on screen: ribbon buttons record their command once, the size box and palettes
// record nothing, the size box rounds and resets, the groups scale down to fit, the dialogs return
// only what was changed, and Find and Replace replaces all in one undo step.

#include "efficiency/word/editormodel.h"
#include "efficiency/word/ui/finddialog.h"
#include "efficiency/word/ui/fontdialog.h"
#include "efficiency/word/ui/hometab.h"
#include "efficiency/word/ui/paragraphdialog.h"
#include "efficiency/word/ui/ribbonhost.h"
#include "efficiency/word/workingmatter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace lekhora;
using namespace lekhora::word;
using efficiency::Json;

namespace {

// Builds a schema-version "2" document with one left-aligned paragraph per string, ids "b0", "b1"
// and so on, a page layout of nulls, and an empty operations list, so each test's recorded
// operations start empty.
Json documentOf(std::initializer_list<const char*> paragraphs)
{
    Json doc = Json::object();
    doc["schemaVersion"] = "2";
    doc["blocks"] = Json::array();
    int i = 0;
    for (const char* text : paragraphs) {
        Json run = defaultRun();
        run["text"] = text;
        doc["blocks"].push_back(Json::object({{"id", "b" + std::to_string(i++)}, {"type", "paragraph"},
                                              {"alignment", "left"}, {"runs", Json::array({run})},
                                              {"attrs", Json::object()}}));
    }
    doc["pageLayout"] = Json::parse(R"({"padding":null,"maxWidth":null,"aspectRatio":null,"columnCount":null,
                                        "backgroundColor":null,"border":null,"watermark":null})");
    doc["operations"] = Json::array();
    doc["savedAt"] = "2026-01-01T00:00:00.000Z";
    return doc;
}

// Members are built in declaration order, so the model and host exist before HomeTab is made over
// the opened document, and home is destroyed first.
struct Ribbon {
    EditorModel model;
    RibbonHost host;
    std::unique_ptr<HomeTab> home;
    explicit Ribbon(const Json& doc, HomeTabSettings settings = {})
    {
        EXPECT_TRUE(model.open(doc));
        home = std::make_unique<HomeTab>(host, model, std::move(settings));
        // At 1280 wide the groups fit at full size, as fitWidth(1280) keeping a scale of 1.0
        // shows.
        host.resize(1280, 140);
        host.show();
    }
    // Buttons are matched on their "ribbonCommand" property; the lookup returns nullptr when none
    // matches, so tests assert before clicking.
    QToolButton* command(const QString& id) const
    {
        for (QToolButton* b : host.findChildren<QToolButton*>())
            if (b->property("ribbonCommand").toString() == id)
                return b;
        return nullptr;
    }
    // Combo boxes are matched on their accessible names.
    QComboBox* box(const QString& name) const
    {
        for (QComboBox* c : host.findChildren<QComboBox*>())
            if (c->accessibleName() == name)
                return c;
        return nullptr;
    }
};

} // namespace

TEST(HomeTabUi, BoldTwiceRecordsOnceAndTheSizeBoxNothing)
{
    Ribbon r(documentOf({"hello world"}));
    r.model.setRange(TextRange({0, 0}, {0, 5}));
    QToolButton* bold = r.command(QStringLiteral("bold"));
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold->focusPolicy(), Qt::NoFocus);   // the document keeps the focus
    // Two clicks toggle bold on and then off, yet "bold" is recorded only once.
    bold->click();
    EXPECT_TRUE(bold->isChecked());
    bold->click();
    QComboBox* size = r.box(QStringLiteral("Font Size"));
    ASSERT_TRUE(size);
    // Sizes round to half points: 10.3 becomes 10.5 and is applied to the selected run.
    size->lineEdit()->setText(QStringLiteral("10.3"));
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(size->currentText(), QStringLiteral("10.5"));
    // Text that is not a number resets the box to 11 rather than keeping the previous 10.5;
    // processEvents lets any queued reset run before the box is read.
    size->lineEdit()->setText(QStringLiteral("abc"));
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(size->currentText(), QStringLiteral("11"));
    // The size box applied its size but added no operation, so "bold" is the only entry.
    const Json snap = r.model.snapshot();
    EXPECT_EQ(snap["operations"], Json::parse(R"(["bold"])"));
    EXPECT_EQ(snap["blocks"][0]["runs"][0]["fontSize"], 10.5);
    EXPECT_EQ(snap["blocks"][0]["runs"][0]["bold"], false);
}

TEST(HomeTabUi, FontListSectionsFilterAndTheme)
{
    Ribbon r(documentOf({"hello"}));
    // The list opens with a theme section, two entries and then the "All Fonts" header at index 3.
    QComboBox* family = r.box(QStringLiteral("Font"));
    ASSERT_TRUE(family);
    EXPECT_EQ(family->itemText(0), QStringLiteral("Theme Fonts"));
    EXPECT_EQ(family->itemText(1), QStringLiteral("Calibri Light (Headings)"));
    EXPECT_EQ(family->itemText(3), QStringLiteral("All Fonts"));
    family->setFocus();
    // Text that matches no font replaces the list with a single message row.
    QTest::keyClicks(family->lineEdit(), QStringLiteral("zzz"));
    EXPECT_EQ(family->itemText(0), QStringLiteral("No approved fonts found."));
    // Matching ignores case, and the applied family drops the role suffix; a font choice adds no
    // operation.
    family->lineEdit()->setText(QStringLiteral("calibri (body)"));
    r.model.setRange(TextRange({0, 0}, {0, 5}));
    QTest::keyClick(family->lineEdit(), Qt::Key_Return);
    const Json snap = r.model.snapshot();
    EXPECT_EQ(snap["blocks"][0]["runs"][0]["fontFamily"], "Calibri");
    EXPECT_EQ(snap["operations"], Json::array());
}

TEST(HomeTabUi, UnavailableCommandsHideOrGreyWithTheTip)
{
    CapabilityProfile profile = fullCapabilityProfile();
    profile.disabledCommands.insert(QStringLiteral("italic"));
    {
        // Without showUnavailable the disabled command is hidden. This first Ribbon is destroyed
        // at the end of its scope, before the second one is built.
        HomeTabSettings s;
        s.profile = profile;
        Ribbon r(documentOf({"x"}), s);
        EXPECT_FALSE(r.command(QStringLiteral("italic"))->isVisible());
    }
    // With showUnavailable the button stays visible but disabled and carries the shared tip.
    HomeTabSettings s;
    s.profile = profile;
    s.showUnavailable = true;
    Ribbon r(documentOf({"x"}), s);
    QToolButton* italic = r.command(QStringLiteral("italic"));
    EXPECT_TRUE(italic->isVisible());
    EXPECT_FALSE(italic->isEnabled());
    EXPECT_EQ(italic->toolTip(), QString::fromUtf8(kUnavailableTip));
}

TEST(HomeTabUi, GroupsScaleDownToFitButNotBelow62Percent)
{
    Ribbon r(documentOf({"x"}));
    r.home->fitWidth(1280);
    EXPECT_DOUBLE_EQ(r.home->scale(), 1.0);
    // An 800-wide host forces some shrinking, but never below 0.62.
    r.home->fitWidth(800);
    EXPECT_LT(r.home->scale(), 1.0);
    EXPECT_GE(r.home->scale(), 0.62);
    // The scale stops at 0.62 even when the groups still do not fit.
    r.home->fitWidth(200);
    EXPECT_DOUBLE_EQ(r.home->scale(), 0.62);
}

TEST(HomeTabUi, FontDialogReturnsOnlyChanges)
{
    // A dialog over a default Run reports no changes until a field is touched.
    FontDialog d{word::Run{}};
    EXPECT_TRUE(d.changes().empty());
    d.spacingBox()->setCurrentIndex(2);   // Condensed: 1 pt by default
    // Condensing by 0.5 is written as charSpacing -0.5, and lowering by 5 as charPosition -5.
    d.spacingBy()->setValue(0.5);
    d.positionBox()->setCurrentIndex(2);  // Lowered
    d.positionBy()->setValue(5);
    d.scaleBox()->setCurrentIndex(d.scaleBox()->findData(80));
    d.effect(QStringLiteral("Strikethrough"))->setChecked(true);
    d.effect(QStringLiteral("Double strikethrough"))->setChecked(true);
    // With both strike effects checked, doubleStrike is written true and strike false. Only the
    // fields that were touched appear in the result.
    const Json c = d.changes();
    EXPECT_EQ(c["charSpacing"], -0.5);
    EXPECT_EQ(c["charPosition"], -5);
    EXPECT_EQ(c["charScale"], 80);
    EXPECT_EQ(c["doubleStrike"], true);
    EXPECT_EQ(c["strike"], false);
    EXPECT_FALSE(c.contains("bold"));
    EXPECT_FALSE(c.contains("fontSize"));
    FontDialog expanded{word::Run{}};
    expanded.spacingBy()->setValue(2.3);   // typed while Normal: Expanded
    // Index 1 is Expanded, so the spacing stays positive at 2.3.
    EXPECT_EQ(expanded.spacingBox()->currentIndex(), 1);
    EXPECT_EQ(expanded.changes()["charSpacing"], 2.3);
}

TEST(HomeTabUi, ParagraphDialogReturnsOnlyChanges)
{
    Block b;
    b.runs.push_back(word::Run{});
    ParagraphDialog d(b);
    EXPECT_TRUE(d.changes().empty());
    // 1.23 in × 72 = 88.56 pt, written as "88.56pt". Special index 1 gives firstLine with 0.9in,
    // and the fourth line-spacing choice with At 3.1 is written as the bare string "3.1".
    d.leftField()->setValue(1.23);
    d.specialBox()->setCurrentIndex(1);
    d.byField()->setValue(0.9);
    d.lineSpacingBox()->setCurrentIndex(3);
    d.atField()->setValue(3.1);
    const Json c = d.changes();
    EXPECT_EQ(c, Json::parse(R"({"marginLeft":"88.56pt","lineHeight":"3.1","specialIndentMode":"firstLine",
                                 "specialIndentAmount":"0.9in"})"));
}

TEST(HomeTabUi, FindDialogReplacesAllInOneUndoStep)
{
    EditorModel model;
    ASSERT_TRUE(model.open(documentOf({"the cat and the dog", "The end"})));
    FindReplaceDialog dialog(model);
    // Block 0 has "the" twice and block 1 has "The" once, so three matches are found.
    dialog.open(1);
    dialog.findField()->setText(QStringLiteral("the"));
    dialog.replaceField()->setText(QStringLiteral("a"));
    dialog.replaceAll();
    EXPECT_EQ(dialog.status(), QStringLiteral("All done. We made 3 replacements."));
    // "The end" becomes "A end", so the replacement takes on the capital of the match.
    EXPECT_EQ(model.snapshot()["blocks"][1]["runs"][0]["text"], "A end");
    // One undo restores block 0, which shows that all three replacements formed a single step.
    model.dispatch(QStringLiteral("undo"));
    EXPECT_EQ(model.snapshot()["blocks"][0]["runs"][0]["text"], "the cat and the dog");
    // Wildcards: the refused special code and a bad pattern.
    dialog.option(QStringLiteral("Use wildcards"))->setChecked(true);
    // Turning on wildcards also checks Match case and disables the whole-words option.
    EXPECT_TRUE(dialog.option(QStringLiteral("Match case"))->isChecked());
    EXPECT_FALSE(dialog.option(QStringLiteral("Find whole words only"))->isEnabled());
    // An unclosed bracket gives a not-found status rather than an error message.
    dialog.findField()->setText(QStringLiteral("[abc"));
    dialog.findNext();
    EXPECT_EQ(dialog.status(), QStringLiteral("Search text not found."));
    // An empty Find field asks for search text.
    dialog.findField()->setText(QString());
    dialog.findNext();
    EXPECT_EQ(dialog.status(), QStringLiteral("Type something in Find what."));
    // Go To reports the missing target: there are no manual page breaks to count, and no bookmark
    // named "x".
    EXPECT_EQ(dialog.goTo(QStringLiteral("Page"), QStringLiteral("3")), QStringLiteral("This document has no manual page breaks."));
    EXPECT_EQ(dialog.goTo(QStringLiteral("Bookmark"), QStringLiteral("x")), QStringLiteral("Bookmark \"x\" was not found."));
}
