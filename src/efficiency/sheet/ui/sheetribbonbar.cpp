/*
 * Builds the seven ribbon tabs on a RibbonHost and wires each control to one of three actions: a
 * named command run through SheetRibbon with JSON arguments, a dialog opened by name through the
 * OpenDialog callback, or a direct call on SheetEditor. The build methods fill the pointer fields,
 * changing_ and settingToggles_, and refresh() then reads the active cell's record and the sheet
 * settings to set checked states, combo texts, labels and enablement. Widgets in changing_ are
 * enabled or disabled together according to whether the editor is locked. An event filter on the
 * host and on each tab page schedules fitToWidth, which shrinks the page's control fonts step by
 * step until the page fits the window width.
 */
#include "efficiency/sheet/ui/sheetribbonbar.h"

#include "efficiency/sheet/ui/sheetribbonmenus.h"

#include "efficiency/sheet/sheeteditor.h"
#include "efficiency/sheet/sheetjson.h"
#include "efficiency/sheet/sheetpalette.h"
#include "efficiency/sheet/sheetribbon.h"
#include "efficiency/sheet/ui/sheetdialogs.h"
#include "efficiency/sheet/ui/sheeteditorframe.h"
#include "efficiency/sheet/ui/sheetgridview.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace lekhora::sheet::ui {

using nlohmann::ordered_json;

// Tooltip shared by every control built with notNeeded.
const QString SheetRibbonBar::kNotNeeded = QStringLiteral("Not needed for this test");

namespace {

// Every control in a group goes through this helper, so all of a group's buttons share one grid
// with no margins and 1-pixel gaps. The first call creates the grid, and later calls find it again
// through the group's layout.
QGridLayout* gridOf(QWidget* group)
{
    if (auto* g = qobject_cast<QGridLayout*>(group->layout()))
        return g;
    auto* g = new QGridLayout(group);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(1);
    g->setVerticalSpacing(1);
    return g;
}

// A split button keeps its own click action and opens the menu only from its arrow. Otherwise, a
// press anywhere on the button opens the menu. The menu is a child of the button, and the caller
// fills it in.
QMenu* menuOn(QToolButton* b, bool split)
{
    auto* m = new QMenu(b);
    b->setMenu(m);
    b->setPopupMode(split ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
    return m;
}

// The font combo is filled from this list and its activated index is read back from it, so the
// list's order is the combo's order.
const QStringList kFonts = {QStringLiteral("Calibri"), QStringLiteral("Calibri Light"), QStringLiteral("Arial"),
                            QStringLiteral("Arial Black"), QStringLiteral("Cambria"), QStringLiteral("Times New Roman"),
                            QStringLiteral("Verdana"), QStringLiteral("Tahoma"), QStringLiteral("Georgia"),
                            QStringLiteral("Courier New"), QStringLiteral("Trebuchet MS"), QStringLiteral("Comic Sans MS"),
                            QStringLiteral("Segoe UI"), QStringLiteral("Mangal"), QStringLiteral("Kruti Dev 010")};

// Each pair is a shown label and the format key sent with the numberFormat command. Position i is
// combo index i, and the first index past the end is the "More Number Formats..." item.
const QList<QPair<QString, QString>> kNumberFormats = {
    {QStringLiteral("General"), QStringLiteral("General")},       {QStringLiteral("Number"), QStringLiteral("Number")},
    {QStringLiteral("Currency"), QStringLiteral("Currency")},     {QStringLiteral("Accounting"), QStringLiteral("Accounting")},
    {QStringLiteral("Short Date"), QStringLiteral("ShortDate")},  {QStringLiteral("Long Date"), QStringLiteral("LongDate")},
    {QStringLiteral("Time"), QStringLiteral("Time")},             {QStringLiteral("Percentage"), QStringLiteral("Percentage")},
    {QStringLiteral("Fraction"), QStringLiteral("Fraction")},     {QStringLiteral("Scientific"), QStringLiteral("Scientific")},
    {QStringLiteral("Text"), QStringLiteral("Text")}};

// A combo box that ignores the wheel unless it has the focus, so the page scrolls past it.
class QuietCombo : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    // Scrolling over an unfocused combo passes the wheel event on to the parent, so the ribbon
    // scrolls instead of the combo's value changing.
    void wheelEvent(QWheelEvent* e) override
    {
        if (hasFocus())
            QComboBox::wheelEvent(e);
        else
            e->ignore();
    }
};

} // namespace

// All build methods run before the filters are installed and before refresh(), because refresh()
// uses the button and action pointers they set. baseFont_ is read before fitToWidth can change any
// font.
SheetRibbonBar::SheetRibbonBar(SheetEditor& editor, SheetRibbon& commands, RibbonHost* host, SheetGridView* grid,
                               OpenDialog openDialog)
    : QObject(host), editor_(editor), commands_(commands), host_(host), grid_(grid), openDialog_(std::move(openDialog))
{
    buildHome();
    buildInsert();
    buildPageLayout();
    buildFormulas();
    buildData();
    buildReview();
    buildView();
    // The host is watched for resizes and each tab page for being shown; pages that the host does
    // not have are skipped.
    host_->installEventFilter(this);
    for (const char* tab : {"HOME", "INSERT", "PAGE LAYOUT", "FORMULAS", "DATA", "REVIEW", "VIEW"})
        if (QWidget* p = host_->page(QString::fromLatin1(tab)))
            p->installEventFilter(this);
    // The unscaled point size of the ribbon area is the 1.0 reference that fitToWidth multiplies.
    baseFont_ = host_->groupsArea()->font().pointSizeF();
    refresh();
}

// Every button, menu and combo lambda in this file that runs a command goes through here.
void SheetRibbonBar::run(const QString& command, const ordered_json& args)
{
    commands_.run(command, args);
}

// An empty tip falls back to the text for both the tooltip and the accessible name, which button()
// also matches on. Passing an empty run leaves the button unconnected, for buttons that only open
// menus or are disabled. colSpan lets a wide button span grid columns.
QToolButton* SheetRibbonBar::addButton(QWidget* group, const QString& text, const QString& tip, int row, int col,
                                       std::function<void()> run, int colSpan)
{
    auto* b = new QToolButton(group);
    b->setText(text);
    b->setToolTip(tip.isEmpty() ? text : tip);
    b->setAccessibleName(tip.isEmpty() ? text : tip);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    if (run)
        connect(b, &QToolButton::clicked, this, std::move(run));
    gridOf(group)->addWidget(b, row, col, 1, colSpan);
    return b;
}

// These buttons are built disabled and are never added to changing_, so refresh() never turns them
// back on.
QToolButton* SheetRibbonBar::notNeeded(QWidget* group, const QString& text, int row, int col)
{
    QToolButton* b = addButton(group, text, kNotNeeded, row, col, {});
    b->setEnabled(false);
    b->setToolTip(kNotNeeded);
    return b;
}

// Finds a control by its visible text or its accessible name (the tooltip), so "B" and "Bold
// (Ctrl+B)" both find the bold button. The first match in findChildren order wins, and the result
// is null when the tab or the name is missing.
QAbstractButton* SheetRibbonBar::button(const QString& tab, const QString& name) const
{
    QWidget* page = host_->page(tab);
    if (!page)
        return nullptr;
    for (QAbstractButton* b : page->findChildren<QAbstractButton*>())
        if (b->text() == name || b->accessibleName() == name)
            return b;
    return nullptr;
}

// ---------------------------------------------------------------- HOME

void SheetRibbonBar::buildHome()
{
    // HOME holds six groups. Their enabled direct children are collected into changing_ at the end
    // of this method, so each of them follows the lock state.
    const QString home = QStringLiteral("HOME");
    // Font
    QWidget* font = host_->addGroup(home, QStringLiteral("Font"));
    font_ = new QuietCombo(font);
    font_->setObjectName(QStringLiteral("ribbonFont"));
    font_->addItems(kFonts);
    // Click-only focus keeps Tab navigation off the combo; together with QuietCombo, the wheel
    // also passes over it.
    font_->setFocusPolicy(Qt::ClickFocus);
    font_->setMinimumContentsLength(7);
    font_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    gridOf(font)->addWidget(font_, 0, 0, 1, 3);
    // activated fires only on a user's choice, not on the setCurrentText in refresh(), so syncing
    // the combo never runs a command. The index maps into kFonts.
    connect(font_, &QComboBox::activated, this, [this](int i) { run(QStringLiteral("fontFamily"), {{"font", kFonts[i].toStdString()}}); });
    size_ = new QuietCombo(font);
    size_->setObjectName(QStringLiteral("ribbonFontSize"));
    size_->setToolTip(QStringLiteral("Font Size"));
    // The size combo is editable. A typed size is sent as text on Return, and a picked size is
    // sent as the matching value from fontSizes().
    size_->setEditable(true);
    size_->setFocusPolicy(Qt::ClickFocus);
    size_->setMinimumContentsLength(3);
    for (double s : SheetRibbon::fontSizes())
        size_->addItem(QString::number(s));
    gridOf(font)->addWidget(size_, 0, 3, 1, 2);
    connect(size_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        run(QStringLiteral("fontSize"), {{"size", size_->currentText().toStdString()}});
        // Focus goes back to the grid, so typing after a size change goes into the cells instead
        // of the combo.
        if (grid_)
            grid_->setFocus();
    });
    connect(size_, &QComboBox::activated, this, [this](int i) {
        run(QStringLiteral("fontSize"), {{"size", SheetRibbon::fontSizes().value(i)}});
        if (grid_)
            grid_->setFocus();
    });
    addButton(font, QStringLiteral("A▲"), QStringLiteral("Increase Font Size"), 1, 0, [this] { run(QStringLiteral("increaseFontSize")); });
    addButton(font, QStringLiteral("A▼"), QStringLiteral("Decrease Font Size"), 1, 1, [this] { run(QStringLiteral("decreaseFontSize")); });
    bold_ = addButton(font, QStringLiteral("B"), QStringLiteral("Bold (Ctrl+B)"), 1, 2, [this] { run(QStringLiteral("bold")); });
    italic_ = addButton(font, QStringLiteral("I"), QStringLiteral("Italic (Ctrl+I)"), 1, 3, [this] { run(QStringLiteral("italic")); });
    underline_ = addButton(font, QStringLiteral("U"), QStringLiteral("Underline (Ctrl+U)"), 1, 4, [this] { run(QStringLiteral("underline")); });
    QFont f = bold_->font();
    f.setBold(true);
    bold_->setFont(f);
    f.setBold(false);
    f.setItalic(true);
    italic_->setFont(f);
    f.setItalic(false);
    f.setUnderline(true);
    underline_->setFont(f);
    // These buttons are checkable so that refresh() can show the active cell's state. A click also
    // toggles the check locally until the next refresh() sets it from the cell.
    for (QToolButton* b : {bold_, italic_, underline_})
        b->setCheckable(true);
    // A split button: the face runs a single underline and the arrow offers double underline.
    QMenu* um = menuOn(underline_, true);
    connect(um->addAction(QStringLiteral("Underline")), &QAction::triggered, this, [this] { run(QStringLiteral("underline")); });
    connect(um->addAction(QStringLiteral("Double Underline")), &QAction::triggered, this, [this] { run(QStringLiteral("underlineDouble")); });
    QToolButton* borders = addButton(font, QStringLiteral("▦"), QStringLiteral("Borders"), 2, 0, {});
    QMenu* bm = menuOn(borders, false);
    const QList<QPair<QString, QString>> presets = {
        {QStringLiteral("Bottom Border"), QStringLiteral("bottom")}, {QStringLiteral("Top Border"), QStringLiteral("top")},
        {QStringLiteral("Left Border"), QStringLiteral("left")}, {QStringLiteral("Right Border"), QStringLiteral("right")},
        {QStringLiteral("No Border"), QStringLiteral("none")}, {QStringLiteral("All Borders"), QStringLiteral("all")},
        {QStringLiteral("Outside Borders"), QStringLiteral("outside")}, {QStringLiteral("Thick Box Border"), QStringLiteral("thickBox")},
        {QStringLiteral("Bottom Double Border"), QStringLiteral("bottomDouble")},
        {QStringLiteral("Thick Bottom Border"), QStringLiteral("thickBottom")},
        {QStringLiteral("Top and Bottom Border"), QStringLiteral("topBottom")},
        {QStringLiteral("Top and Thick Bottom Border"), QStringLiteral("topThickBottom")},
        {QStringLiteral("Top and Double Bottom Border"), QStringLiteral("topDoubleBottom")}};
    for (const auto& [label, preset] : presets)
        connect(bm->addAction(label), &QAction::triggered, this, [this, p = preset] { run(QStringLiteral("border"), {{"preset", p.toStdString()}}); });
    bm->addSeparator();
    connect(bm->addAction(QStringLiteral("More Borders...")), &QAction::triggered, this, [this] { openDialog_(QStringLiteral("formatCells:Border")); });
    // A click on the face runs fillColor with no arguments; the menu sends a colour, or null for
    // "No Fill".
    QToolButton* fill = addButton(font, QStringLiteral("Fill"), QStringLiteral("Fill Color"), 2, 1, [this] { run(QStringLiteral("fillColor")); });
    fill->setMenu(colourMenu(fill, QStringLiteral("No Fill"), QStringLiteral("Fill Color"), [this](std::optional<QString> c) {
        run(QStringLiteral("fillColor"), {{"color", c ? ordered_json(c->toStdString()) : ordered_json(nullptr)}});
    }));
    fill->setPopupMode(QToolButton::MenuButtonPopup);
    QToolButton* fontColour = addButton(font, QStringLiteral("A"), QStringLiteral("Font Color"), 2, 2, [this] { run(QStringLiteral("fontColor")); });
    fontColour->setStyleSheet(QStringLiteral("QToolButton { color: #FF0000; font-weight: bold; }"));
    fontColour->setMenu(colourMenu(fontColour, QStringLiteral("Automatic"), QStringLiteral("Font Color"), [this](std::optional<QString> c) {
        run(QStringLiteral("fontColor"), {{"color", c ? ordered_json(c->toStdString()) : ordered_json(nullptr)}});
    }));
    fontColour->setPopupMode(QToolButton::MenuButtonPopup);
    addButton(font, QStringLiteral("↘"), QStringLiteral("Format Cells: Font"), 2, 4, [this] { openDialog_(QStringLiteral("formatCells:Font")); });
    // Connected after the button's own run, so on a face click the stripe is restyled after the
    // command has run, using lastFillColour().
    connect(fill, &QToolButton::clicked, this, [fill, this] {
        fill->setStyleSheet(QStringLiteral("QToolButton { border-bottom: 4px solid #%1; }").arg(commands_.lastFillColour()));
    });
    // Initial colour stripe under the Fill button.
    fill->setStyleSheet(QStringLiteral("QToolButton { border-bottom: 4px solid #%1; }").arg(commands_.lastFillColour()));

    // Alignment
    QWidget* align = host_->addGroup(home, QStringLiteral("Alignment"));
    top_ = addButton(align, QStringLiteral("⤒"), QStringLiteral("Top Align"), 0, 0, [this] { run(QStringLiteral("vAlign"), {{"value", "top"}}); });
    middle_ = addButton(align, QStringLiteral("≡"), QStringLiteral("Middle Align"), 0, 1, [this] { run(QStringLiteral("vAlign"), {{"value", "middle"}}); });
    bottom_ = addButton(align, QStringLiteral("⤓"), QStringLiteral("Bottom Align"), 0, 2, [this] { run(QStringLiteral("vAlign"), {{"value", "bottom"}}); });
    QToolButton* orientation = addButton(align, QStringLiteral("ab↗"), QStringLiteral("Orientation"), 0, 3, {});
    QMenu* om = menuOn(orientation, false);
    // Each item sends its angle with the rotate command; the "Vertical Text" item sends 255.
    for (const auto& [label, angle] : QList<QPair<QString, int>>{{QStringLiteral("Angle Counterclockwise"), 45},
                                                                 {QStringLiteral("Angle Clockwise"), -45},
                                                                 {QStringLiteral("Vertical Text"), 255},
                                                                 {QStringLiteral("Rotate Text Up"), 90},
                                                                 {QStringLiteral("Rotate Text Down"), -90}})
        connect(om->addAction(label), &QAction::triggered, this, [this, a = angle] { run(QStringLiteral("rotate"), {{"angle", a}}); });
    om->addSeparator();
    connect(om->addAction(QStringLiteral("Format Cell Alignment")), &QAction::triggered, this,
            [this] { openDialog_(QStringLiteral("formatCells:Alignment")); });
    // Wrap Text spans the first two columns of the bottom row, and Merge takes the third column.
    wrap_ = addButton(align, QStringLiteral("Wrap Text"), QStringLiteral("Wrap Text"), 2, 0, [this] { run(QStringLiteral("wrap")); }, 2);
    alignLeft_ = addButton(align, QStringLiteral("◀≡"), QStringLiteral("Align Left"), 1, 0, [this] { run(QStringLiteral("align"), {{"value", "left"}}); });
    alignCenter_ = addButton(align, QStringLiteral("☰"), QStringLiteral("Center"), 1, 1, [this] { run(QStringLiteral("align"), {{"value", "center"}}); });
    alignRight_ = addButton(align, QStringLiteral("≡▶"), QStringLiteral("Align Right"), 1, 2, [this] { run(QStringLiteral("align"), {{"value", "right"}}); });
    for (QToolButton* b : {top_, middle_, bottom_, wrap_, alignLeft_, alignCenter_, alignRight_})
        b->setCheckable(true);
    addButton(align, QStringLiteral("⇤"), QStringLiteral("Decrease Indent"), 1, 3, [this] { run(QStringLiteral("decreaseIndent")); });
    addButton(align, QStringLiteral("⇥"), QStringLiteral("Increase Indent"), 1, 4, [this] { run(QStringLiteral("increaseIndent")); });
    // The face runs mergeCenter with split set to true, while the menu items run their commands
    // with no arguments.
    QToolButton* merge = addButton(align, QStringLiteral("Merge"), QStringLiteral("Merge & Center"), 2, 2,
                                   [this] { run(QStringLiteral("mergeCenter"), {{"split", true}}); });
    QMenu* mm = menuOn(merge, true);
    for (const auto& [label, op] : QList<QPair<QString, QString>>{{QStringLiteral("Merge & Center"), QStringLiteral("mergeCenter")},
                                                                  {QStringLiteral("Merge Across"), QStringLiteral("mergeAcross")},
                                                                  {QStringLiteral("Merge Cells"), QStringLiteral("mergeCells")},
                                                                  {QStringLiteral("Unmerge Cells"), QStringLiteral("unmerge")}})
        connect(mm->addAction(label), &QAction::triggered, this, [this, o = op] { run(o); });
    addButton(align, QStringLiteral("↘"), QStringLiteral("Format Cells: Alignment"), 2, 4,
              [this] { openDialog_(QStringLiteral("formatCells:Alignment")); });

    // Number
    QWidget* number = host_->addGroup(home, QStringLiteral("Number"));
    numberFormat_ = new QuietCombo(number);
    numberFormat_->setObjectName(QStringLiteral("ribbonNumberFormat"));
    numberFormat_->setToolTip(QStringLiteral("Number Format"));
    numberFormat_->setFocusPolicy(Qt::ClickFocus);
    numberFormat_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    numberFormat_->setMinimumContentsLength(9);
    for (const auto& [label, key] : kNumberFormats)
        numberFormat_->addItem(label, key);
    // This extra last item has no format key; its index equals kNumberFormats.size(), and the
    // handler below opens the dialog for it.
    numberFormat_->addItem(QStringLiteral("More Number Formats..."));
    gridOf(number)->addWidget(numberFormat_, 0, 0, 1, 3);
    connect(numberFormat_, &QComboBox::activated, this, [this](int i) {
        // Indexes at or past the end of kNumberFormats can only be the "More Number Formats..."
        // item.
        if (i >= kNumberFormats.size())
            openDialog_(QStringLiteral("formatCells:Number"));
        else
            run(QStringLiteral("numberFormat"), {{"format", kNumberFormats[i].second.toStdString()}});
        if (grid_)
            grid_->setFocus();
    });
    // The face runs the accounting format with no currency; each menu item adds its currency
    // symbol.
    QToolButton* accounting = addButton(number, QStringLiteral("₹"), QStringLiteral("Accounting Number Format"), 1, 0,
                                        [this] { run(QStringLiteral("accounting")); });
    QMenu* am = menuOn(accounting, true);
    for (const auto& [sym, name] : QList<QPair<QString, QString>>{{QStringLiteral("₹"), QStringLiteral("₹ English (India)")},
                                                                  {QStringLiteral("$"), QStringLiteral("$ English (United States)")},
                                                                  {QStringLiteral("£"), QStringLiteral("£ English (United Kingdom)")},
                                                                  {QStringLiteral("€"), QStringLiteral("€ Euro (€ 123)")},
                                                                  {QStringLiteral("¥"), QStringLiteral("¥ Chinese (PRC)")}})
        connect(am->addAction(name), &QAction::triggered, this, [this, s = sym] { run(QStringLiteral("accounting"), {{"currency", s.toStdString()}}); });
    connect(am->addAction(QStringLiteral("More Accounting Formats...")), &QAction::triggered, this,
            [this] { openDialog_(QStringLiteral("formatCells:Number")); });
    addButton(number, QStringLiteral("%"), QStringLiteral("Percent Style"), 1, 1, [this] { run(QStringLiteral("percentStyle")); });
    addButton(number, QStringLiteral(","), QStringLiteral("Comma Style"), 1, 2, [this] { run(QStringLiteral("commaStyle")); });
    addButton(number, QStringLiteral("+.0"), QStringLiteral("Increase Decimal"), 2, 0, [this] { run(QStringLiteral("increaseDecimal")); });
    addButton(number, QStringLiteral("-.0"), QStringLiteral("Decrease Decimal"), 2, 1, [this] { run(QStringLiteral("decreaseDecimal")); });
    addButton(number, QStringLiteral("↘"), QStringLiteral("Format Cells: Number"), 2, 2, [this] { openDialog_(QStringLiteral("formatCells:Number")); });

    // Styles
    QWidget* styles = host_->addGroup(home, QStringLiteral("Styles"));
    QToolButton* conditional = addButton(styles, QStringLiteral("Conditional Formatting"), QStringLiteral("Conditional Formatting"), 0, 0, {});
    // The shared menu builders get callbacks instead of this object, so they can run commands and
    // open dialogs through the same paths as the buttons here.
    fillConditionalMenu(menuOn(conditional, false), [this](const QString& c, const ordered_json& a) { run(c, a); }, [this](const QString& d) { openDialog_(d); });
    QToolButton* table = addButton(styles, QStringLiteral("Format as Table"), QStringLiteral("Format as Table"), 1, 0, {});
    fillTableGallery(menuOn(table, false), [this](const QString& c, const ordered_json& a) { run(c, a); });
    QToolButton* cellStyles = addButton(styles, QStringLiteral("Cell Styles"), QStringLiteral("Cell Styles"), 2, 0, {});
    QMenu* cm = menuOn(cellStyles, false);
    const QList<QPair<QString, QStringList>> styleGroups = {
        {QStringLiteral("Good, Bad and Neutral"), {QStringLiteral("Normal"), QStringLiteral("Bad"), QStringLiteral("Good"), QStringLiteral("Neutral")}},
        {QStringLiteral("Data and Model"), {QStringLiteral("Calculation"), QStringLiteral("Check Cell"), QStringLiteral("Explanatory Text"),
                                            QStringLiteral("Input"), QStringLiteral("Linked Cell"), QStringLiteral("Note"),
                                            QStringLiteral("Output"), QStringLiteral("Warning Text")}},
        {QStringLiteral("Titles and Headings"), {QStringLiteral("Heading 1"), QStringLiteral("Heading 2"), QStringLiteral("Heading 3"),
                                                 QStringLiteral("Heading 4"), QStringLiteral("Title"), QStringLiteral("Total")}},
        {QStringLiteral("Number Format"), {QStringLiteral("Comma"), QStringLiteral("Comma [0]"), QStringLiteral("Currency"),
                                           QStringLiteral("Currency [0]"), QStringLiteral("Percent")}}};
    for (const auto& [heading, names] : styleGroups) {
        QMenu* sub = cm->addMenu(heading);
        for (const QString& n : names)
            connect(sub->addAction(n), &QAction::triggered, this, [this, n] { run(QStringLiteral("cellStyle"), {{"name", n.toStdString()}}); });
    }
    QMenu* themed = cm->addMenu(QStringLiteral("Themed Cell Styles"));
    // Four prefixes times six accents give 24 names, from "20% - Accent1" to plain "Accent6". The
    // empty prefix gives the plain names.
    for (const QString& prefix : {QStringLiteral("20% - "), QStringLiteral("40% - "), QStringLiteral("60% - "), QString()})
        for (int n = 1; n <= 6; ++n) {
            const QString name = prefix + QStringLiteral("Accent") + QString::number(n);
            connect(themed->addAction(name), &QAction::triggered, this, [this, name] { run(QStringLiteral("cellStyle"), {{"name", name.toStdString()}}); });
        }

    // Cells
    QWidget* cells = host_->addGroup(home, QStringLiteral("Cells"));
    QToolButton* insert = addButton(cells, QStringLiteral("Insert"), QStringLiteral("Insert"), 0, 0, {});
    QMenu* im = menuOn(insert, false);
    connect(im->addAction(QStringLiteral("Insert Cells...")), &QAction::triggered, this, [this] { openDialog_(QStringLiteral("insertCells")); });
    connect(im->addAction(QStringLiteral("Insert Sheet Rows")), &QAction::triggered, this, [this] { run(QStringLiteral("insertCells"), {{"shift", "row"}}); });
    connect(im->addAction(QStringLiteral("Insert Sheet Columns")), &QAction::triggered, this, [this] { run(QStringLiteral("insertCells"), {{"shift", "column"}}); });
    connect(im->addAction(QStringLiteral("Insert Sheet")), &QAction::triggered, this, [this] { run(QStringLiteral("insertSheet")); });
    QToolButton* del = addButton(cells, QStringLiteral("Delete"), QStringLiteral("Delete"), 1, 0, {});
    QMenu* dm = menuOn(del, false);
    connect(dm->addAction(QStringLiteral("Delete Cells...")), &QAction::triggered, this, [this] { openDialog_(QStringLiteral("deleteCells")); });
    connect(dm->addAction(QStringLiteral("Delete Sheet Rows")), &QAction::triggered, this, [this] { run(QStringLiteral("deleteCells"), {{"shift", "row"}}); });
    connect(dm->addAction(QStringLiteral("Delete Sheet Columns")), &QAction::triggered, this, [this] { run(QStringLiteral("deleteCells"), {{"shift", "column"}}); });
    connect(dm->addAction(QStringLiteral("Delete Sheet")), &QAction::triggered, this, [this] { run(QStringLiteral("deleteSheet")); });
    QToolButton* format = addButton(cells, QStringLiteral("Format"), QStringLiteral("Format"), 2, 0, {});
    QMenu* fm = menuOn(format, false);
    fm->addSection(QStringLiteral("Cell Size"));
    connect(fm->addAction(QStringLiteral("Row Height...")), &QAction::triggered, this, [this] { openDialog_(QStringLiteral("rowHeight")); });
    connect(fm->addAction(QStringLiteral("AutoFit Row Height")), &QAction::triggered, this, [this] { run(QStringLiteral("autoFitRowHeight")); });
    connect(fm->addAction(QStringLiteral("Column Width...")), &QAction::triggered, this, [this] { openDialog_(QStringLiteral("columnWidth")); });
    connect(fm->addAction(QStringLiteral("AutoFit Column Width")), &QAction::triggered, this, [this] { run(QStringLiteral("autoFitColumnWidth")); });
    connect(fm->addAction(QStringLiteral("Default Width...")), &QAction::triggered, this, [this] { openDialog_(QStringLiteral("defaultWidth")); });
    fm->addSection(QStringLiteral("Visibility"));
    for (const auto& [label, op] : QList<QPair<QString, QString>>{{QStringLiteral("Hide Rows"), QStringLiteral("hideRows")},
                                                                  {QStringLiteral("Hide Columns"), QStringLiteral("hideColumns")},
                                                                  {QStringLiteral("Unhide Rows"), QStringLiteral("unhideRows")},
                                                                  {QStringLiteral("Unhide Columns"), QStringLiteral("unhideColumns")}})
        connect(fm->addAction(label), &QAction::triggered, this, [this, o = op] { run(o); });
    fm->addSection(QStringLiteral("Organize Sheets"));
    connect(fm->addAction(QStringLiteral("Rename Sheet")), &QAction::triggered, this, [this] { openDialog_(QStringLiteral("renameSheet")); });
    connect(fm->addAction(QStringLiteral("Move or Copy Sheet...")), &QAction::triggered, this, [this] { run(QStringLiteral("moveCopySheet")); });
    // The colour menu is built as a submenu of Format and sends null for "No Color".
    QMenu* tabColour = colourMenu(fm, QStringLiteral("No Color"), QStringLiteral("Tab Color"), [this](std::optional<QString> c) {
        run(QStringLiteral("tabColor"), {{"color", c ? ordered_json(c->toStdString()) : ordered_json(nullptr)}});
    });
    tabColour->setTitle(QStringLiteral("Tab Color"));
    fm->addMenu(tabColour);
    fm->addSection(QStringLiteral("Protection"));
    protectItem_ = fm->addAction(QStringLiteral("Protect Sheet..."));
    // The dialog is chosen when the item is clicked, from the editor's protection state at that
    // moment. refresh() keeps the item's label in step.
    connect(protectItem_, &QAction::triggered, this,
            [this] { openDialog_(editor_.isProtected() ? QStringLiteral("unprotectSheet") : QStringLiteral("protectSheet")); });
    lockCell_ = fm->addAction(QStringLiteral("Lock Cell"));
    lockCell_->setCheckable(true);
    connect(lockCell_, &QAction::triggered, this, [this] { run(QStringLiteral("lockCell")); });
    connect(fm->addAction(QStringLiteral("Format Cells...")), &QAction::triggered, this, [this] { openDialog_(QStringLiteral("formatCells")); });

    // Editing
    QWidget* editing = host_->addGroup(home, QStringLiteral("Editing"));
    // If AutoSum left the editor in edit mode, the in-cell editor is opened so the inserted
    // formula can be seen and changed.
    QToolButton* autoSum = addButton(editing, QStringLiteral("Σ AutoSum"), QStringLiteral("AutoSum"), 0, 0, [this] {
        run(QStringLiteral("autoSum"));
        if (grid_ && editor_.isEditing())
            grid_->openCellEditor();
    });
    QMenu* sm = menuOn(autoSum, true);
    for (const auto& [label, fn] : QList<QPair<QString, QString>>{{QStringLiteral("Sum"), QStringLiteral("SUM")},
                                                                  {QStringLiteral("Average"), QStringLiteral("AVERAGE")},
                                                                  {QStringLiteral("Count Numbers"), QStringLiteral("COUNT")},
                                                                  {QStringLiteral("Max"), QStringLiteral("MAX")},
                                                                  {QStringLiteral("Min"), QStringLiteral("MIN")}})
        connect(sm->addAction(label), &QAction::triggered, this, [this, f = fn] {
            run(QStringLiteral("autoSum"), {{"function", f.toStdString()}});
            if (grid_ && editor_.isEditing())
                grid_->openCellEditor();
        });
    connect(sm->addAction(QStringLiteral("More Functions...")), &QAction::triggered, this, [this] { openDialog_(QStringLiteral("insertFunction")); });
    QToolButton* fillMenu = addButton(editing, QStringLiteral("Fill"), QStringLiteral("Fill"), 1, 0, {});
    QMenu* flm = menuOn(fillMenu, false);
    // Down and Right call the editor directly, while Up and Left go through the command runner.
    connect(flm->addAction(QStringLiteral("Down")), &QAction::triggered, this, [this] { editor_.fillDown(); });
    connect(flm->addAction(QStringLiteral("Right")), &QAction::triggered, this, [this] { editor_.fillRight(); });
    connect(flm->addAction(QStringLiteral("Up")), &QAction::triggered, this, [this] { run(QStringLiteral("fillUp")); });
    connect(flm->addAction(QStringLiteral("Left")), &QAction::triggered, this, [this] { run(QStringLiteral("fillLeft")); });
    // Shown but disabled, with no handler.
    flm->addAction(QStringLiteral("Across Worksheets..."))->setEnabled(false);
    connect(flm->addAction(QStringLiteral("Series...")), &QAction::triggered, this, [this] { openDialog_(QStringLiteral("series")); });
    connect(flm->addAction(QStringLiteral("Justify")), &QAction::triggered, this, [this] { run(QStringLiteral("justify")); });
    connect(flm->addAction(QStringLiteral("Flash Fill")), &QAction::triggered, this, [this] { run(QStringLiteral("flashFill")); });
    QToolButton* clear = addButton(editing, QStringLiteral("Clear"), QStringLiteral("Clear"), 2, 0, {});
    QMenu* clm = menuOn(clear, false);
    for (const auto& [label, op] : QList<QPair<QString, QString>>{{QStringLiteral("Clear All"), QStringLiteral("clearAll")},
                                                                  {QStringLiteral("Clear Formats"), QStringLiteral("clearFormats")},
                                                                  {QStringLiteral("Clear Contents"), QStringLiteral("clearContents")},
                                                                  {QStringLiteral("Clear Comments"), QStringLiteral("clearComments")},
                                                                  {QStringLiteral("Clear Hyperlinks"), QStringLiteral("clearHyperlinks")}})
        connect(clm->addAction(label), &QAction::triggered, this, [this, o = op] { run(o); });
    // "&&" shows a single "&", because one ampersand in a button's text marks a shortcut letter.
    QToolButton* sortFilter = addButton(editing, QStringLiteral("Sort && Filter"), QStringLiteral("Sort & Filter"), 0, 1, {});
    fillSortFilterMenu(menuOn(sortFilter, false), [this](const QString& c, const ordered_json& a) { run(c, a); }, [this](const QString& d) { openDialog_(d); });
    QToolButton* find = addButton(editing, QStringLiteral("Find && Select"), QStringLiteral("Find & Select"), 1, 1, {});
    QMenu* fsm = menuOn(find, false);
    connect(fsm->addAction(QStringLiteral("Find...")), &QAction::triggered, this, [this] { openDialog_(QStringLiteral("find")); });
    connect(fsm->addAction(QStringLiteral("Replace...")), &QAction::triggered, this, [this] { openDialog_(QStringLiteral("replace")); });
    connect(fsm->addAction(QStringLiteral("Go To...")), &QAction::triggered, this, [this] { openDialog_(QStringLiteral("goTo")); });
    connect(fsm->addAction(QStringLiteral("Go To Special...")), &QAction::triggered, this, [this] { openDialog_(QStringLiteral("goToSpecial")); });
    for (const auto& [label, kind] : QList<QPair<QString, QString>>{{QStringLiteral("Formulas"), QStringLiteral("formulas")},
                                                                   {QStringLiteral("Comments"), QStringLiteral("comments")},
                                                                   {QStringLiteral("Conditional Formatting"), QStringLiteral("conditionalFormats")},
                                                                   {QStringLiteral("Constants"), QStringLiteral("constants")},
                                                                   {QStringLiteral("Data Validation"), QStringLiteral("dataValidation")}})
        connect(fsm->addAction(label), &QAction::triggered, this, [this, k = kind] { run(QStringLiteral("goToSpecial"), {{"select", k.toStdString()}}); });
    // Collects only direct children that are enabled now, so the group's buttons and combos are
    // included but the menus, which are children of buttons, are not.
    for (QWidget* group : {font, align, number, styles, cells, editing})
        for (QWidget* w : group->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isEnabled())
                changing_.push_back(w);
}

// ---------------------------------------------------------------- the other tabs

void SheetRibbonBar::buildInsert()
{
    // Most INSERT controls are disabled placeholders; only the chart buttons and Hyperlink are
    // added to changing_.
    const QString tab = QStringLiteral("INSERT");
    QWidget* tables = host_->addGroup(tab, QStringLiteral("Tables"));
    notNeeded(tables, QStringLiteral("PivotTable"), 0, 0);
    notNeeded(tables, QStringLiteral("Recommended PivotTables"), 1, 0);
    notNeeded(tables, QStringLiteral("Table"), 2, 0);
    QWidget* illustrations = host_->addGroup(tab, QStringLiteral("Illustrations"));
    int i = 0;
    // Items fill the grid down three rows and then across: i%3 is the row and i/3 is the column,
    // so five items take column 0 and the first two rows of column 1. The comma operator
    // increments i after each call.
    for (const QString& n : {QStringLiteral("Pictures"), QStringLiteral("Online Pictures"), QStringLiteral("Shapes"),
                             QStringLiteral("SmartArt"), QStringLiteral("Screenshot")})
        notNeeded(illustrations, n, i % 3, i / 3), ++i;
    QWidget* charts = host_->addGroup(tab, QStringLiteral("Charts"));
    i = 0;
    for (const auto& [n, type] : QList<QPair<QString, QString>>{{QStringLiteral("Recommended Charts"), QStringLiteral("column")},
                                                                 {QStringLiteral("Insert Column Chart"), QStringLiteral("column")},
                                                                 {QStringLiteral("Insert Bar Chart"), QStringLiteral("bar")},
                                                                 {QStringLiteral("Insert Line Chart"), QStringLiteral("line")},
                                                                 {QStringLiteral("Insert Pie or Doughnut Chart"), QStringLiteral("pie")}})
        changing_.push_back(addButton(charts, n, n, i % 3, i / 3, [this, t = type] { run(QStringLiteral("insertChart"), {{"type", t.toStdString()}}); })), ++i;
    // The five chart buttons fill (0,0) to (1,1) by the same %3 and /3 rule, which leaves (2,1)
    // free for this one.
    notNeeded(charts, QStringLiteral("PivotChart"), 2, 1);
    QWidget* sparklines = host_->addGroup(tab, QStringLiteral("Sparklines"));
    notNeeded(sparklines, QStringLiteral("Line"), 0, 0);
    notNeeded(sparklines, QStringLiteral("Column"), 1, 0);
    notNeeded(sparklines, QStringLiteral("Win/ Loss"), 2, 0);
    QWidget* links = host_->addGroup(tab, QStringLiteral("Links"));
    changing_.push_back(addButton(links, QStringLiteral("Hyperlink"), QString(), 0, 0, [this] { openDialog_(QStringLiteral("hyperlink")); }));
    QWidget* text = host_->addGroup(tab, QStringLiteral("Text"));
    notNeeded(text, QStringLiteral("Text Box"), 0, 0);
    // Disabled, but it keeps its own tooltip rather than kNotNeeded.
    addButton(text, QStringLiteral("Header && Footer"), QStringLiteral("Header & Footer"), 1, 0, {})->setEnabled(false);
    notNeeded(text, QStringLiteral("WordArt"), 2, 0);
    notNeeded(text, QStringLiteral("Signature Line"), 0, 1);
    notNeeded(text, QStringLiteral("Object"), 1, 1);
    QWidget* symbols = host_->addGroup(tab, QStringLiteral("Symbols"));
    notNeeded(symbols, QStringLiteral("Equation"), 0, 0);
    addButton(symbols, QStringLiteral("Symbol"), QString(), 1, 0, {})->setEnabled(false);
}

void SheetRibbonBar::buildPageLayout()
{
    const QString tab = QStringLiteral("PAGE LAYOUT");
    QWidget* themes = host_->addGroup(tab, QStringLiteral("Themes"));
    notNeeded(themes, QStringLiteral("Themes"), 0, 0);
    QWidget* page = host_->addGroup(tab, QStringLiteral("Page Setup"));
    QToolButton* area = addButton(page, QStringLiteral("Print Area"), QString(), 0, 0, {});
    QMenu* am = menuOn(area, false);
    connect(am->addAction(QStringLiteral("Set Print Area")), &QAction::triggered, this, [this] { run(QStringLiteral("setPrintArea")); });
    connect(am->addAction(QStringLiteral("Clear Print Area")), &QAction::triggered, this, [this] { run(QStringLiteral("clearPrintArea")); });
    QToolButton* breaks = addButton(page, QStringLiteral("Breaks"), QString(), 1, 0, {});
    QMenu* bm = menuOn(breaks, false);
    connect(bm->addAction(QStringLiteral("Insert Page Break")), &QAction::triggered, this, [this] { run(QStringLiteral("insertPageBreak")); });
    connect(bm->addAction(QStringLiteral("Remove Page Break")), &QAction::triggered, this, [this] { run(QStringLiteral("removePageBreak")); });
    connect(bm->addAction(QStringLiteral("Reset All Page Breaks")), &QAction::triggered, this, [this] { run(QStringLiteral("resetPageBreaks")); });
    notNeeded(page, QStringLiteral("Background"), 2, 0);
    QToolButton* margins = addButton(page, QStringLiteral("Margins"), QString(), 0, 1, {});
    QMenu* mm = menuOn(margins, false);
    for (const auto& [label, value] : QList<QPair<QString, QString>>{{QStringLiteral("Normal"), QStringLiteral("Normal")},
                                                                     {QStringLiteral("Wide"), QStringLiteral("Wide")},
                                                                     {QStringLiteral("Narrow"), QStringLiteral("Narrow")}}) {
        QAction* a = mm->addAction(label);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, v = value] { run(QStringLiteral("margins"), {{"value", v.toStdString()}}); });
    }
    // Ticks the current margins each time the menu opens. A missing or non-string setting counts
    // as "Normal", and an action is matched on its text, which here equals the value sent.
    connect(mm, &QMenu::aboutToShow, this, [this, mm] {
        const auto it = editor_.settings().find("margins");
        const QString now = it != editor_.settings().end() && it->is_string() ? textOf(*it) : QStringLiteral("Normal");
        for (QAction* a : mm->actions())
            a->setChecked(a->text() == now);
    });
    QToolButton* orientation = addButton(page, QStringLiteral("Orientation"), QString(), 1, 1, {});
    QMenu* om = menuOn(orientation, false);
    connect(om->addAction(QStringLiteral("Portrait")), &QAction::triggered, this, [this] { run(QStringLiteral("orientation"), {{"value", "portrait"}}); });
    connect(om->addAction(QStringLiteral("Landscape")), &QAction::triggered, this, [this] { run(QStringLiteral("orientation"), {{"value", "landscape"}}); });
    QToolButton* size = addButton(page, QStringLiteral("Size"), QString(), 2, 1, {});
    QMenu* zm = menuOn(size, false);
    for (const auto& [key, label] : QList<QPair<QString, QString>>{
             {QStringLiteral("Letter"), QStringLiteral("Letter 8.5\" × 11\"")}, {QStringLiteral("Legal"), QStringLiteral("Legal 8.5\" × 14\"")},
             {QStringLiteral("A4"), QStringLiteral("A4 8.27\" × 11.69\"")}, {QStringLiteral("A5"), QStringLiteral("A5 5.83\" × 8.27\"")},
             {QStringLiteral("A3"), QStringLiteral("A3 11.69\" × 16.54\"")}, {QStringLiteral("Executive"), QStringLiteral("Executive 7.25\" × 10.5\"")},
             {QStringLiteral("Tabloid"), QStringLiteral("Tabloid 11\" × 17\"")}, {QStringLiteral("B5"), QStringLiteral("B5 6.93\" × 9.84\"")}})
        connect(zm->addAction(label), &QAction::triggered, this, [this, k = key] { run(QStringLiteral("paperSize"), {{"value", k.toStdString()}}); });
    for (QToolButton* b : {margins, orientation, size})
        changing_.push_back(b);
    changing_.push_back(area);
    changing_.push_back(breaks);
    QWidget* options = host_->addGroup(tab, QStringLiteral("Sheet Options"));
    int col = 0;
    // Two passes, one for Gridlines and one for Headings; each makes a View toggle and a Print
    // toggle. The key half of each pair is unused, and the label picks the setting keys.
    for (const auto& [label, key] : QList<QPair<QString, const char*>>{{QStringLiteral("Gridlines"), nullptr},
                                                                         {QStringLiteral("Headings"), nullptr}}) {
        Q_UNUSED(key);
        const bool grid = label == QLatin1String("Gridlines");
        QToolButton* view = addButton(options, label + QStringLiteral(": View"), label + QStringLiteral(" View"), 0, col, {});
        QToolButton* print = addButton(options, label + QStringLiteral(": Print"), label + QStringLiteral(" Print"), 1, col, {});
        const char* viewKey = grid ? "gridlines" : "headings";
        const char* printKey = grid ? "printGridlines" : "printHeadings";
        // Each toggle sends its new checked state under its setting key, and is recorded in
        // settingToggles_ so refresh() can set it from the settings. "gridlines" and "headings"
        // are also bound on the VIEW tab, so two buttons follow each of those keys.
        for (auto [b, k] : {std::pair{view, viewKey}, std::pair{print, printKey}}) {
            b->setCheckable(true);
            connect(b, &QToolButton::clicked, this, [this, k = k](bool on) { run(QString::fromLatin1(k), {{"on", on}}); });
            settingToggles_.emplace_back(b, k);
            changing_.push_back(b);
        }
        ++col;
    }
    QWidget* arrange = host_->addGroup(tab, QStringLiteral("Arrange"));
    notNeeded(arrange, QStringLiteral("Bring Forward"), 0, 0);
    notNeeded(arrange, QStringLiteral("Send Backward"), 1, 0);
    notNeeded(arrange, QStringLiteral("Selection Pane"), 2, 0);
    notNeeded(arrange, QStringLiteral("Align"), 0, 1);
}

void SheetRibbonBar::buildFormulas()
{
    const QString tab = QStringLiteral("FORMULAS");
    QWidget* auditing = host_->addGroup(tab, QStringLiteral("Formula Auditing"));
    // Calls the editor directly. refresh() finds this button by its object name to match the
    // editor's showFormulas state, and it is left out of changing_.
    QToolButton* show = addButton(auditing, QStringLiteral("Show Formulas"), QString(), 0, 0, [this] { editor_.toggleShowFormulas(); });
    show->setCheckable(true);
    show->setObjectName(QStringLiteral("showFormulasButton"));
    addButton(auditing, QStringLiteral("Error Checking"), QString(), 1, 0, {})->setEnabled(false);
    QWidget* library = host_->addGroup(tab, QStringLiteral("Function Library"));
    changing_.push_back(addButton(library, QStringLiteral("Insert Function"), QString(), 0, 0, [this] { openDialog_(QStringLiteral("insertFunction")); }));
    QWidget* names = host_->addGroup(tab, QStringLiteral("Defined Names"));
    changing_.push_back(addButton(names, QStringLiteral("Define Name"), QString(), 0, 0, [this] { openDialog_(QStringLiteral("defineName")); }));
    // Name Manager is not added to changing_, so it stays usable while the sheet is locked.
    addButton(names, QStringLiteral("Name Manager"), QString(), 1, 0, [this] { openDialog_(QStringLiteral("nameManager")); });
}

void SheetRibbonBar::buildData()
{
    const QString tab = QStringLiteral("DATA");
    QWidget* external = host_->addGroup(tab, QStringLiteral("Get External Data"));
    notNeeded(external, QStringLiteral("From Access"), 0, 0);
    notNeeded(external, QStringLiteral("From Web"), 1, 0);
    notNeeded(external, QStringLiteral("From Text"), 2, 0);
    QWidget* sortGroup = host_->addGroup(tab, QStringLiteral("Sort & Filter"));
    // The braced list calls addButton left to right, so the grid positions and connections are set
    // up in order before the buttons go into changing_.
    const std::vector<QToolButton*> data = {
        addButton(sortGroup, QStringLiteral("A→Z"), QStringLiteral("Sort A to Z"), 0, 0, [this] { run(QStringLiteral("sortAscending")); }),
        addButton(sortGroup, QStringLiteral("Z→A"), QStringLiteral("Sort Z to A"), 1, 0, [this] { run(QStringLiteral("sortDescending")); }),
        addButton(sortGroup, QStringLiteral("Sort"), QString(), 0, 1, [this] { openDialog_(QStringLiteral("sort")); }),
        addButton(sortGroup, QStringLiteral("Filter"), QString(), 1, 1, [this] { run(QStringLiteral("filter")); }),
        addButton(sortGroup, QStringLiteral("Clear"), QStringLiteral("Clear Filter"), 0, 2, [this] { run(QStringLiteral("filterClear")); }),
        addButton(sortGroup, QStringLiteral("Reapply"), QString(), 1, 2, [this] { run(QStringLiteral("filterReapply")); }),
    };
    QWidget* tools = host_->addGroup(tab, QStringLiteral("Data Tools"));
    const std::vector<QToolButton*> more = {
        addButton(tools, QStringLiteral("Text to Columns"), QString(), 0, 0, [this] { openDialog_(QStringLiteral("textToColumns")); }),
        addButton(tools, QStringLiteral("Flash Fill"), QString(), 1, 0, [this] { run(QStringLiteral("flashFill")); }),
        addButton(tools, QStringLiteral("Remove Duplicates"), QString(), 0, 1, [this] { run(QStringLiteral("removeDuplicates")); }),
        addButton(tools, QStringLiteral("Data Validation"), QString(), 1, 1, [this] { openDialog_(QStringLiteral("dataValidation")); }),
    };
    for (QToolButton* b : data)
        changing_.push_back(b);
    for (QToolButton* b : more)
        changing_.push_back(b);
}

// Only New Comment and the protect button join changing_. Delete is enabled separately in
// refresh(), and Previous, Next and Show All Comments stay usable while locked.
void SheetRibbonBar::buildReview()
{
    const QString tab = QStringLiteral("REVIEW");
    QWidget* proofing = host_->addGroup(tab, QStringLiteral("Proofing"));
    notNeeded(proofing, QStringLiteral("Spelling"), 0, 0);
    notNeeded(proofing, QStringLiteral("Thesaurus"), 1, 0);
    QWidget* comments = host_->addGroup(tab, QStringLiteral("Comments"));
    newComment_ = addButton(comments, QStringLiteral("New Comment"), QString(), 0, 0, [this] { openDialog_(QStringLiteral("comment")); });
    deleteComment_ = addButton(comments, QStringLiteral("Delete"), QStringLiteral("Delete Comment"), 1, 0, [this] { run(QStringLiteral("deleteComment")); });
    addButton(comments, QStringLiteral("Previous"), QStringLiteral("Previous Comment"), 0, 1, [this] { moveToComment(-1); });
    addButton(comments, QStringLiteral("Next"), QStringLiteral("Next Comment"), 1, 1, [this] { moveToComment(1); });
    // By the time clicked fires, the button's checked state has already flipped, so the grid is
    // given the new state.
    showAll_ = addButton(comments, QStringLiteral("Show All Comments"), QString(), 2, 0, [this](){
        if (grid_)
            grid_->setShowAllComments(showAll_->isChecked());
    }, 2);
    showAll_->setCheckable(true);
    changing_.push_back(newComment_);
    QWidget* changes = host_->addGroup(tab, QStringLiteral("Changes"));
    // Like the Format menu's protect item, the dialog is chosen at click time. refresh() sets this
    // button's label and checked state from the protection state.
    reviewProtect_ = addButton(changes, QStringLiteral("Protect Sheet"), QString(), 0, 0,
                               [this] { openDialog_(editor_.isProtected() ? QStringLiteral("unprotectSheet") : QStringLiteral("protectSheet")); });
    reviewProtect_->setCheckable(true);
    notNeeded(changes, QStringLiteral("Protect Workbook"), 1, 0);
    changing_.push_back(reviewProtect_);
}

// Walks the commented cells in grid order and wraps around at either end. Example: with notes at
// grid indexes 5, 12 and 30 and the active cell at 12, Next goes to 30 and Previous to 5; from 30,
// Next wraps to 5.
void SheetRibbonBar::moveToComment(int direction)
{
    std::vector<CellAddress> noted;
    editor_.cells().forEach([&](CellAddress a, const CellRecord& r) {
        // A cell counts only if its comment exists and is not empty.
        if (r.comment && !r.comment->isEmpty())
            noted.push_back(a);
    });
    if (noted.empty()) {
        editor_.showMessage(QStringLiteral("There are no comments on this sheet."));
        return;
    }
    std::sort(noted.begin(), noted.end(), [](CellAddress a, CellAddress b) { return gridIndex(a) < gridIndex(b); });
    const int at = gridIndex(editor_.activeCell());
    // The wrap-around target is set first, and it is kept if no noted cell lies strictly beyond
    // the active cell in that direction.
    CellAddress to = direction > 0 ? noted.front() : noted.back();
    if (direction > 0) {
        for (CellAddress a : noted)
            if (gridIndex(a) > at) {
                to = a;
                break;
            }
    } else {
        for (auto it = noted.rbegin(); it != noted.rend(); ++it)
            if (gridIndex(*it) < at) {
                to = *it;
                break;
            }
    }
    // After selecting, the grid scrolls the cell into view and pins its note, so the note stays
    // shown even without Show All Comments.
    editor_.selectCell(to);
    if (grid_) {
        grid_->ensureActiveVisible();
        grid_->pinNote(to);
    }
}

// The VIEW tab's Normal and Ruler buttons are shown checked and disabled, so they only display a
// state.
void SheetRibbonBar::buildView()
{
    const QString tab = QStringLiteral("VIEW");
    QWidget* views = host_->addGroup(tab, QStringLiteral("Workbook Views"));
    QToolButton* normal = addButton(views, QStringLiteral("Normal"), QString(), 0, 0, {});
    normal->setCheckable(true);
    normal->setChecked(true);
    normal->setEnabled(false);
    notNeeded(views, QStringLiteral("Page Break Preview"), 1, 0);
    notNeeded(views, QStringLiteral("Page Layout"), 2, 0);
    notNeeded(views, QStringLiteral("Custom Views"), 0, 1);
    QWidget* show = host_->addGroup(tab, QStringLiteral("Show"));
    QToolButton* ruler = addButton(show, QStringLiteral("Ruler"), QString(), 0, 0, {});
    ruler->setCheckable(true);
    ruler->setChecked(true);
    ruler->setEnabled(false);
    int row = 1;
    for (const auto& [label, key] : QList<QPair<QString, const char*>>{{QStringLiteral("Formula Bar"), "formulaBar"},
                                                                         {QStringLiteral("Gridlines"), "gridlines"},
                                                                         {QStringLiteral("Headings"), "headings"}}) {
        // With row starting at 1, Formula Bar lands at (1,0), Gridlines at (2,0) and Headings at
        // (0,1), below and beside Ruler.
        QToolButton* b = addButton(show, label, QString(), row % 3, row / 3, {});
        b->setCheckable(true);
        connect(b, &QToolButton::clicked, this, [this, k = key](bool on) { run(QString::fromLatin1(k), {{"on", on}}); });
        settingToggles_.emplace_back(b, key);
        changing_.push_back(b);
        ++row;
    }
    QWidget* zoom = host_->addGroup(tab, QStringLiteral("Zoom"));
    // Calls the editor directly and is not in changing_.
    addButton(zoom, QStringLiteral("100%"), QString(), 0, 0, [this] { editor_.setZoom(100); });
    QWidget* window = host_->addGroup(tab, QStringLiteral("Window"));
    notNeeded(window, QStringLiteral("New Window"), 0, 0);
    notNeeded(window, QStringLiteral("Arrange All"), 1, 0);
    QToolButton* freeze = addButton(window, QStringLiteral("Freeze Panes"), QString(), 0, 1, {});
    QMenu* fm = menuOn(freeze, false);
    QAction* freezeItem = fm->addAction(QStringLiteral("Freeze Panes"));
    connect(freezeItem, &QAction::triggered, this, [this] { run(QStringLiteral("freezePanes")); });
    QAction* topRow = fm->addAction(QStringLiteral("Freeze Top Row"));
    topRow->setCheckable(true);
    connect(topRow, &QAction::triggered, this, [this] { run(QStringLiteral("freezeTopRow")); });
    connect(fm->addAction(QStringLiteral("Freeze First Column")), &QAction::triggered, this, [this] { run(QStringLiteral("freezeFirstColumn")); });
    // Each time the menu opens, it reads the "freeze" setting. An empty or non-string setting
    // means no freeze, so the first item offers Freeze Panes; otherwise it offers Unfreeze Panes.
    // Freeze Top Row is ticked only when the freeze is at "A2".
    connect(fm, &QMenu::aboutToShow, this, [this, freezeItem, topRow] {
        const auto f = editor_.settings().find("freeze");
        const QString at = f != editor_.settings().end() && f->is_string() ? textOf(*f) : QString();
        freezeItem->setText(at.isEmpty() ? QStringLiteral("Freeze Panes") : QStringLiteral("Unfreeze Panes"));
        topRow->setChecked(at == QLatin1String("A2"));
    });
    changing_.push_back(freeze);
}

// ---------------------------------------------------------------- state

void SheetRibbonBar::refresh()
{
    // a is null when the active cell has no record. Every read below checks for this and falls
    // back to defaults: unchecked styles, bottom alignment, Calibri, size 11 and General.
    const CellRecord* a = editor_.cells().find(editor_.activeCell());
    const bool locked = editor_.locked();
    bold_->setChecked(a && a->bold);
    italic_->setChecked(a && a->italic);
    underline_->setChecked(a && a->underline);
    wrap_->setChecked(a && a->wrap.value_or(false));
    const QString align = a && a->align ? *a->align : QString();
    alignLeft_->setChecked(align == QLatin1String("left"));
    alignCenter_->setChecked(align == QLatin1String("center"));
    alignRight_->setChecked(align == QLatin1String("right"));
    const QString v = a && a->vAlign ? *a->vAlign : QStringLiteral("bottom");
    top_->setChecked(v == QLatin1String("top"));
    middle_->setChecked(v == QLatin1String("middle"));
    bottom_->setChecked(v == QLatin1String("bottom"));
    // A combo that has the focus is left alone, so a refresh does not overwrite what the user is
    // choosing or typing.
    if (!font_->hasFocus())
        font_->setCurrentText(a && a->fontFamily ? *a->fontFamily : QStringLiteral("Calibri"));
    if (!size_->hasFocus())
        size_->setCurrentText(QString::number(a && a->fontSize ? *a->fontSize : 11));
    const QString nf = a ? a->effectiveNumberFormat() : QStringLiteral("General");
    // The combo moves only when the cell's format is one of the listed keys; otherwise it keeps
    // its last index.
    for (int i = 0; i < kNumberFormats.size(); ++i)
        if (kNumberFormats[i].second == nf && !numberFormat_->hasFocus())
            numberFormat_->setCurrentIndex(i);
    const bool prot = editor_.isProtected();
    protectItem_->setText(prot ? QStringLiteral("Unprotect Sheet...") : QStringLiteral("Protect Sheet..."));
    reviewProtect_->setText(prot ? QStringLiteral("Unprotect Sheet") : QStringLiteral("Protect Sheet"));
    reviewProtect_->setChecked(prot);
    // The item is checked unless the record explicitly has locked set to false, so a cell with no
    // record shows as locked.
    lockCell_->setChecked(!(a && a->locked == false));
    const bool hasComment = a && a->comment;
    newComment_->setText(hasComment ? QStringLiteral("Edit Comment") : QStringLiteral("New Comment"));
    // Delete is enabled only when the active cell has a comment and the editor is not locked.
    deleteComment_->setEnabled(hasComment && !locked);
    const auto& s = editor_.settings();
    for (auto& [b, key] : settingToggles_) {
        const auto it = s.find(key);
        // A key that is missing or not a boolean uses its default: on for gridlines, headings and
        // formulaBar, off for the print toggles.
        const bool fallback = QByteArray(key) == "gridlines" || QByteArray(key) == "headings" || QByteArray(key) == "formulaBar";
        b->setChecked(it != s.end() && it->is_boolean() ? it->get<bool>() : fallback);
    }
    if (QAbstractButton* show = host_->page(QStringLiteral("FORMULAS"))->findChild<QAbstractButton*>(QStringLiteral("showFormulasButton")))
        show->setChecked(editor_.showFormulas());
    // This runs last, so the lock state has the final word on every control collected in
    // changing_.
    for (QWidget* w : changing_)
        w->setEnabled(!locked);
    // A protected sheet still takes protection, comments and view changes; formatting is refused
    // with the protection message when tried, as the sheet says.
}

// Filters here never consume events; they only queue a refit. The zero-delay timer runs fitToWidth
// after the resize or show has been handled, when sizes are up to date.
bool SheetRibbonBar::eventFilter(QObject* watched, QEvent* event)
{
    // Refit when the window's width changes or another tab's page is shown (not on the layout
    // requests the refit itself causes).
    if ((watched == host_ && event->type() == QEvent::Resize) || (watched != host_ && event->type() == QEvent::Show))
        QTimer::singleShot(0, this, [this] { fitToWidth(); });
    return QObject::eventFilter(watched, event);
}

void SheetRibbonBar::fitToWidth()
{
    // Applying fonts below can trigger this method again; fitting_ turns a nested call into a
    // no-op.
    if (fitting_)
        return;
    fitting_ = true;
    QWidget* page = host_->page(host_->currentTab());
    // pointSizeF() is -1 when a font is sized in pixels, so the page is left unscaled unless a
    // positive base size was recorded.
    if (page && baseFont_ > 0) {
        // The page's own controls (not the menus they open) take the scaled font.
        std::vector<QWidget*> controls;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            bool inMenu = false;
            // Walks up from the widget to the page, so buttons and combos that live inside a menu
            // are skipped.
            for (QWidget* p = w; p && p != page; p = p->parentWidget())
                if (qobject_cast<QMenu*>(p)) {
                    inMenu = true;
                    break;
                }
            if (!inMenu && (qobject_cast<QToolButton*>(w) || qobject_cast<QComboBox*>(w)))
                controls.push_back(w);
        }
        // Sets each control's font to the scaled size, then invalidates and activates the layouts
        // so that sizeHint() reflects the new size straight away.
        auto apply = [&](double s) {
            for (QWidget* w : controls) {
                QFont f = w->font();
                f.setPointSizeF(baseFont_ * s);
                w->setFont(f);
                w->updateGeometry();
            }
            for (QLayout* l : page->findChildren<QLayout*>())
                l->invalidate();
            if (page->layout())
                page->layout()->activate();
        };
        // Each pass starts again from full size, so widening the window lets the fonts grow back.
        apply(1.0);
        // At least 1, so a zero-width host still gives a positive target.
        const int available = std::max(1, host_->width());
        double s = 1.0;
        // Shrinks in steps of 0.05 until the page fits, with a floor of 0.7. For a 9-point base,
        // the steps go 8.55, 8.1 and so on down to 6.3 at most. std::max clamps the floor to
        // exactly 0.7, and the 1e-9 ensures the loop stops there despite rounding.
        while (page->sizeHint().width() > available && s > 0.7 + 1e-9) {
            s = std::max(0.7, s - 0.05);
            apply(s);
        }
        // Records the scale that was finally used.
        scale_ = s;
    }
    fitting_ = false;
}

} // namespace lekhora::sheet::ui
