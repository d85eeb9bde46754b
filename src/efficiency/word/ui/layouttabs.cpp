/*
 * Builds the Insert, Design, Page Layout and the two contextual Table tabs of the ribbon and sends
 * every choice to the editor model's dispatcher as a command identifier plus JSON arguments. The
 * constructor builds all groups once and places them on the ribbon host; after that, each menu
 * entry, button or dialog ends in run(), which drops the command while the model is locked and
 * then gives the keyboard focus back to the page. button() is the shared factory: availability in
 * the capability profile decides whether a command's button is hidden or greyed, and clicks are
 * checked again at click time. refresh() follows the model's selection and lock signals and shows
 * the Table Design and Table Layout tabs only while the caret or a cell selection is in a table.
 * Page Setup reads the current page layout, checks every typed length before it accepts, and may
 * keep the last custom margins in the preference store.
 */
#include "efficiency/word/ui/layouttabs.h"

#include "efficiency/word/documentformat.h"
#include "efficiency/word/pagesetup.h"
#include "efficiency/word/tableops.h"
#include "efficiency/word/ui/colourmenu.h"
#include "efficiency/word/ui/picturefile.h"
#include "efficiency/word/ui/ribbonhost.h"
#include "storage/keyvaluestore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace lekhora::word {

namespace {

// Used both as the picker's heading before any cell is hovered and as its accessible name, so the
// two always read the same.
const char* const kInsertTableTip = "Insert Table";

// The grid of squares of the Table menu: hovering shows "C x R Table", clicking inserts it.
class TableGridPicker : public QWidget {
public:
    // The picker only reports a size; `chosen` receives (columns, rows) on release and decides
    // what to do with them, here closing the menu and inserting the table.
    TableGridPicker(std::function<void(int, int)> chosen, QWidget* parent)
        : QWidget(parent), chosen_(std::move(chosen))
    {
        // Mouse tracking delivers move events without a pressed button, which the hover preview
        // depends on.
        setMouseTracking(true);
        // 10 columns of 18 px plus 8 px of margin gives 188 px; 8 rows of 18 px plus 30 px for the
        // heading strip gives 174 px.
        setFixedSize(kColumns * kCell + 8, kRows * kCell + 30);
        setAccessibleName(QString::fromUtf8(kInsertTableTip));
    }

protected:
    // Repaints the whole grid on every update: the heading line on top, then kRows by kColumns
    // squares, with every square up to the hovered one lit.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // With no hover (columns_ is 0) the heading shows the plain tip; hovering the third column
        // of the second row shows "3x2 Table".
        p.drawText(QRect(4, 2, width() - 8, 22), Qt::AlignLeft | Qt::AlignVCenter,
                   columns_ > 0 ? QStringLiteral("%1x%2 Table").arg(columns_).arg(rows_)
                                : QString::fromUtf8(kInsertTableTip));
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                // Each square starts 18 px after the previous one but is drawn 15 px wide, leaving
                // a 3 px gap; the grid begins at y 26, below the 22 px heading.
                const QRect cell(4 + c * kCell, 26 + r * kCell, kCell - 3, kCell - 3);
                // Lights the rectangle from the top-left square to the hovered one, so hovering
                // (3, 2) lights six squares.
                const bool lit = c < columns_ && r < rows_;
                p.fillRect(cell, lit ? QColor(0xfc, 0xe4, 0xb8) : Qt::white);
                p.setPen(lit ? QColor(0xe0, 0x8a, 0x00) : QColor(0xa0, 0xa0, 0xa0));
                p.drawRect(cell);
            }
    }
    // Turns the pointer position into a 1-based column and row and stores 0, 0 when the pointer is
    // outside the grid.
    void mouseMoveEvent(QMouseEvent* e) override
    {
        // Example: x 40 gives (40 − 4) / 18 = 2, plus 1, so column 3; y 60 gives (60 − 26) / 18 =
        // 1, plus 1, so row 2.
        const int c = (int(e->position().x()) - 4) / kCell + 1;
        const int r = (int(e->position().y()) - 26) / kCell + 1;
        // The y ≥ 26 test is needed because integer division truncates toward zero: y 10 would
        // give (10 − 26) / 18 = 0 and so row 1 while the pointer is still over the heading.
        const bool inside = e->position().y() >= 26 && c >= 1 && c <= kColumns && r >= 1 && r <= kRows;
        columns_ = inside ? c : 0;
        rows_ = inside ? r : 0;
        update();
    }
    // Leaving the widget clears the preview so a stale size is not shown when the menu opens
    // again.
    void leaveEvent(QEvent*) override
    {
        columns_ = rows_ = 0;
        update();
    }
    // A release outside the grid leaves columns_ at 0, so nothing is inserted; only a release over
    // a lit square calls the callback.
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (columns_ > 0 && rows_ > 0)
            chosen_(columns_, rows_);
    }

private:
    // The grid offers at most 10 columns by 8 rows; bigger tables go through the Insert Table
    // dialog.
    static constexpr int kColumns = 10;
    static constexpr int kRows = 8;
    static constexpr int kCell = 18;
    std::function<void(int, int)> chosen_;
    int columns_ = 0;
    int rows_ = 0;
};

// Creates a group container with a tight horizontal layout and hands it back through `inner`;
// button() adds to group->layout(), so each group has to be made here before any of its buttons.
QWidget* groupWidget(QWidget*& inner)
{
    inner = new QWidget;
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    return inner;
}

// Page Setup shows lengths in inches with two decimals: 2.54 cm gives 1.00", 21.59 cm gives 8.50".
QString inches(double cm) { return QString::number(cm / 2.54, 'f', 2) + QLatin1Char('"'); }

} // namespace

// The dialog parent is also the QObject parent, so the tabs live as long as that window does.
LayoutTabs::LayoutTabs(RibbonHost& ribbon, EditorModel& model, LayoutTabsSettings settings, QWidget* dialogParent)
    : QObject(dialogParent), ribbon_(ribbon), model_(model), settings_(std::move(settings)), dialogParent_(dialogParent)
{
    buildInsert();
    buildDesign();
    buildPageLayout();
    buildTableTools();
    // Both the selection and the lock state decide whether the contextual table tabs show, so
    // either signal recomputes them.
    connect(&model_, &EditorModel::selectionChanged, this, &LayoutTabs::refresh);
    connect(&model_, &EditorModel::lockedChanged, this, &LayoutTabs::refresh);
    // Sets the contextual tabs' first visibility from the selection held at start, before any
    // signal has come.
    refresh();
}

// Single exit for every command on these tabs; the JSON arguments reach the dispatcher as given.
void LayoutTabs::run(const QString& id, Json args)
{
    // While the model is locked nothing is dispatched and the focus is not moved either.
    if (model_.locked())
        return;
    model_.dispatch(id, args);
    // Buttons never take the focus, but the dialogs and menus do; giving it back to the page lets
    // typing carry on at the selection. With no page callback, or one that returns null, the focus
    // stays where it is.
    if (settings_.page)
        if (QWidget* p = settings_.page())
            p->setFocus(Qt::OtherFocusReason);
}

// Recomputes only the visibility of the two contextual table tabs; the other tabs are fixed once
// built.
void LayoutTabs::refresh()
{
    const Selection& s = model_.selection();
    // In a table means the caret's focus position is inside a cell or a cell range is selected; a
    // locked model hides the tabs even then.
    const bool inTable = !model_.locked() && (s.range.focus.inCell() || !s.cells.empty());
    ribbon_.setTabVisible(QStringLiteral("Table Design"), inTable);
    ribbon_.setTabVisible(QStringLiteral("Table Layout"), inTable);
}

// Every ribbon button goes through here; `id` is the capability identifier checked for
// availability and is not always the command the action dispatches.
QToolButton* LayoutTabs::button(QWidget* group, const QString& text, const QString& tip, const QString& id,
                                std::function<void()> action)
{
    auto* b = new QToolButton(group);
    b->setText(text);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setAutoRaise(true);
    // Without the focus the page keeps its selection when a button is clicked, so commands act on
    // what the user had selected.
    b->setFocusPolicy(Qt::NoFocus);
    // Tags the button with its capability identifier as a dynamic property.
    b->setProperty("ribbonCommand", id);
    group->layout()->addWidget(b);
    // An unavailable command is greyed when showUnavailable is set and hidden otherwise; either
    // way the button still sits in the group's layout.
    if (!available(id)) {
        if (settings_.showUnavailable)
            b->setEnabled(false);
        else
            b->hide();
    }
    if (action)
        connect(b, &QToolButton::clicked, this, [this, id, action] {
            if (available(id) && !model_.locked())
                action();
        });
    return b;
}

// The menu is parented to its button and so deleted with it.
QMenu* LayoutTabs::menuFor(QToolButton* b)
{
    auto* menu = new QMenu(b);
    b->setMenu(menu);
    // InstantPopup opens the menu on any press; these buttons are built without an action, so the
    // menu is the only thing a click does.
    b->setPopupMode(QToolButton::InstantPopup);
    return menu;
}

// Text prompt over the dialog parent; `ok` is false when the user cancels.
QString LayoutTabs::ask(const QString& title, const QString& label, const QString& initial, bool* ok)
{
    return QInputDialog::getText(dialogParent_, title, label, QLineEdit::Normal, initial, ok);
}

// --- Insert -------------------------------------------------------------------------------------

void LayoutTabs::buildInsert()
{
    const QString tab = QStringLiteral("Insert");
    QWidget* g = nullptr;

    // groupWidget() overwrites `g`, so each group below starts in a fresh container.
    groupWidget(g);
    // The Cover Page menu offers one built-in design, which runs the plain coverPage command with
    // no arguments.
    QMenu* cover = menuFor(button(g, QStringLiteral("Cover Page"), QStringLiteral("Cover Page"), QStringLiteral("coverPage")));
    cover->addSection(QStringLiteral("Built-In"));
    cover->addAction(QStringLiteral("Simple (title and subtitle)"), this, [this] { run(QStringLiteral("coverPage")); });
    button(g, QStringLiteral("Blank Page"), QStringLiteral("Blank Page"), QStringLiteral("blankPage"),
           [this] { run(QStringLiteral("blankPage")); });
    button(g, QStringLiteral("Page Break"), QStringLiteral("Page Break"), QStringLiteral("pageBreak"),
           [this] { run(QStringLiteral("pageBreak")); });
    // A group is placed on the ribbon only after all its buttons are in it.
    ribbon_.addGroup(tab, QStringLiteral("Pages"), g);

    groupWidget(g);
    // The Table menu holds the hover grid and the dialog entries; the button itself carries no
    // action.
    QMenu* tables = menuFor(button(g, QStringLiteral("Table"), QStringLiteral("Table"), QStringLiteral("insertTable")));
    // The QWidgetAction is parented to the menu and owns the picker through setDefaultWidget, so
    // both go away with the menu.
    auto* pickerAction = new QWidgetAction(tables);
    auto* picker = new TableGridPicker(
        [this, tables](int columns, int rows) {
            // Closes the menu first so it is not left open over the document when the new table
            // appears.
            tables->close();
            run(QStringLiteral("insertTable"), {{"columns", columns}, {"rows", rows}});
        },
        tables);
    pickerAction->setDefaultWidget(picker);
    tables->addAction(pickerAction);
    // Opens the full Insert Table dialog with spin boxes for sizes beyond the grid's 10 by 8.
    tables->addAction(QStringLiteral("Insert Table…"), this, &LayoutTabs::openInsertTableDialog);
    tables->addAction(QStringLiteral("Convert Text to Table…"), this, [this] {
        bool ok = false;
        // The position in this list decides the separator sent: Tabs gives "\t", Commas gives ",",
        // Paragraphs gives "paragraphs".
        const QStringList seps{QStringLiteral("Tabs"), QStringLiteral("Commas"), QStringLiteral("Paragraphs")};
        const QString sep = QInputDialog::getItem(dialogParent_, QStringLiteral("Convert Text to Table"),
                                                  QStringLiteral("Separate text at:"), seps, 0, false, &ok);
        if (!ok)
            return;
        // Index order of seps matters: the text the user picked is compared against seps[0] and
        // seps[1], and anything else means paragraphs.
        Json args{{"separator", sep == seps[0] ? "\t" : sep == seps[1] ? "," : "paragraphs"}};
        // Only paragraph-separated text needs a column count, from 1 to 20 with 2 offered; the
        // other separators send none.
        if (sep == seps[2]) {
            const int columns = QInputDialog::getInt(dialogParent_, QStringLiteral("Convert Text to Table"),
                                                     QStringLiteral("Number of columns:"), 2, 1, 20, 1, &ok);
            if (!ok)
                return;
            args["columns"] = columns;
        }
        run(QStringLiteral("textToTable"), args);
    });
    // Stands in for a spreadsheet by inserting a 4-column, 5-row fixed-width table in the
    // grid-1-light style, then filling in column letters.
    tables->addAction(QStringLiteral("Excel Spreadsheet"), this, [this] {
        run(QStringLiteral("insertTable"), {{"columns", 4}, {"rows", 5}, {"layout", "fixed"}, {"style", "grid-1-light"}});
        // Reads the caret after the insert; if the caret did not land in a cell, for example
        // because the insert was refused, the headings are not typed.
        const TextPosition at = model_.selection().range.focus;
        if (!at.inCell())
            return;
        // Types A, B, C and D into the first row, moving one cell after each; these dispatch
        // straight to the model, so they neither refocus the page nor check the lock again.
        for (const char* head : {"A", "B", "C", "D"}) {
            model_.dispatch(QStringLiteral("type"), {{"text", head}});
            model_.dispatch(QStringLiteral("nextCell"));
        }
        // Switches off first-column and banded-row styling with an explicit "on" false, so the
        // options end up off whatever their previous state.
        model_.dispatch(QStringLiteral("tableStyleOption"), {{"option", "firstColumn"}, {"on", false}});
        model_.dispatch(QStringLiteral("tableStyleOption"), {{"option", "bandedRows"}, {"on", false}});
        // Tells the user what was inserted and points to the Formula command for totals.
        Q_EMIT message(QStringLiteral("Excel Spreadsheet: inserted as a spreadsheet-style table (columns A–D). "
                                      "Use Layout > Formula for =SUM(ABOVE) and other totals."));
    });
    ribbon_.addGroup(tab, QStringLiteral("Tables"), g);

    groupWidget(g);
    // Asks for a picture file, reads it, and sends its source together with its display size in
    // the insertPicture arguments.
    button(g, QStringLiteral("Pictures"), QStringLiteral("Pictures"), QStringLiteral("insertPicture"), [this] {
        const QString path = QFileDialog::getOpenFileName(dialogParent_, QStringLiteral("Insert Picture"), {},
                                                          QStringLiteral("Pictures (*.png *.jpg *.jpeg *.webp *.gif)"));
        if (path.isEmpty())
            return;
        // A read error is shown as a message and nothing is inserted.
        const PictureFile picture = readPictureFile(path);
        if (!picture.error.isEmpty()) {
            Q_EMIT message(picture.error);
            return;
        }
        // Width and height come from the picture's shown size, not its stored size.
        run(QStringLiteral("insertPicture"), {{"src", picture.src.toStdString()},
                                              {"width", picture.shown.width()},
                                              {"height", picture.shown.height()}});
    });
    // Reports through the message signal; no command is dispatched.
    button(g, QStringLiteral("Online Pictures"), QStringLiteral("Online Pictures"), QStringLiteral("onlinePictures"), [this] {
        // The program works offline: no picture is fetched from the network.
        Q_EMIT message(QStringLiteral("Online pictures are not available: this practice program works offline. "
                                      "Use Pictures to insert a picture file from this computer."));
    });
    button(g, QStringLiteral("Shapes"), QStringLiteral("Shapes"), QStringLiteral("shapes"), [this] { run(QStringLiteral("shapes")); });
    ribbon_.addGroup(tab, QStringLiteral("Illustrations"), g);

    groupWidget(g);
    button(g, QStringLiteral("Hyperlink"), QStringLiteral("Hyperlink"), QStringLiteral("hyperlink"), [this] {
        bool ok = false;
        const QString url = ask(QStringLiteral("Hyperlink"), QStringLiteral("Link URL (https, http, mailto, or #bookmark):"),
                                QStringLiteral("https://"), &ok);
        // An empty or blank entry is dropped, as is a cancelled prompt.
        if (ok && !url.trimmed().isEmpty())
            run(QStringLiteral("hyperlink"), {{"url", url.left(2100).toStdString()}});
    });
    button(g, QStringLiteral("Bookmark"), QStringLiteral("Bookmark"), QStringLiteral("bookmark"), [this] {
        bool ok = false;
        const QString name = ask(QStringLiteral("Bookmark"), QStringLiteral("Bookmark name:"), {}, &ok);
        // Unlike the hyperlink, an empty bookmark name is still sent; names are cut to 200
        // characters.
        if (ok)
            run(QStringLiteral("bookmark"), {{"name", name.left(200).toStdString()}});
    });
    button(g, QStringLiteral("Cross-reference"), QStringLiteral("Cross-reference"), QStringLiteral("crossReference"), [this] {
        bool ok = false;
        const QString name = ask(QStringLiteral("Cross-reference"), QStringLiteral("Bookmark to reference:"), {}, &ok);
        if (ok)
            run(QStringLiteral("crossReference"), {{"name", name.left(200).toStdString()}});
    });
    ribbon_.addGroup(tab, QStringLiteral("Links"), g);

    groupWidget(g);
    // The area name is used three ways: as the availability identifier of its button, as the
    // command for picking a design, and as the "area" argument of editHeaderFooter.
    for (const QString area : {QStringLiteral("header"), QStringLiteral("footer")}) {
        const bool header = area == QLatin1String("header");
        QMenu* menu = menuFor(button(g, header ? QStringLiteral("Header") : QStringLiteral("Footer"),
                                     header ? QStringLiteral("Header") : QStringLiteral("Footer"), area));
        menu->addSection(QStringLiteral("Built-In"));
        // Both menus share these six designs; the header alone adds Alphabet and Annual, giving it
        // eight.
        QStringList designs{"Blank", "Blank (Three Columns)", "Austin", "Banded", "Facet (Even Page)", "Facet (Odd Page)"};
        if (header)
            designs << QStringLiteral("Alphabet") << QStringLiteral("Annual");
        for (const QString& d : designs)
            menu->addAction(d, this, [this, area, d] { run(area, {{"design", d.toStdString()}}); });
        menu->addSeparator();
        menu->addAction(header ? QStringLiteral("Edit Header") : QStringLiteral("Edit Footer"), this,
                        [this, area] { run(QStringLiteral("editHeaderFooter"), {{"area", area.toStdString()}}); });
        menu->addAction(header ? QStringLiteral("Remove Header") : QStringLiteral("Remove Footer"), this,
                        [this, header] { run(header ? QStringLiteral("removeHeader") : QStringLiteral("removeFooter")); });
    }
    // Each place becomes its own submenu, and every design in it sends both the position key and
    // the design name.
    QMenu* numbers = menuFor(button(g, QStringLiteral("Page Number"), QStringLiteral("Page Number"), QStringLiteral("pageNumber")));
    // The key sent as "position" is the first member of each pair; the same design name under two
    // places gives two different commands.
    const std::vector<std::pair<QString, QStringList>> places{
        {QStringLiteral("top"), {"Plain Number 1", "Plain Number 2", "Plain Number 3", "Accent Bar 1", "Accent Bar 2", "Page X of Y"}},
        {QStringLiteral("bottom"), {"Plain Number 1", "Plain Number 2", "Plain Number 3", "Accent Bar 1", "Accent Bar 2", "Page X of Y"}},
        {QStringLiteral("margins"), {"Accent Bar, Left", "Accent Bar, Right", "Vertical, Left", "Vertical, Right", "Border, Left", "Border, Right", "Large, Left"}},
        {QStringLiteral("current"), {"Plain Number", "Accent Bar 1", "Accent Bar 2", "Accent Bar 3"}}};
    // Submenu titles match places by index, so both lists must keep the same order and length.
    const QStringList placeNames{"Top of Page", "Bottom of Page", "Page Margins", "Current Position"};
    for (size_t i = 0; i < places.size(); ++i) {
        QMenu* sub = numbers->addMenu(placeNames[int(i)]);
        for (const QString& d : places[i].second)
            sub->addAction(d, this, [this, p = places[i].first, d] {
                run(QStringLiteral("pageNumber"), {{"position", p.toStdString()}, {"design", d.toStdString()}});
            });
    }
    numbers->addAction(QStringLiteral("Format Page Numbers…"), this, [this] {
        bool ok = false;
        // The chosen label's index picks the matching entry of pageNumberFormats(), so this list
        // must keep that list's order.
        const QStringList formats{"1, 2, 3, …", "- 1 -, - 2 -, - 3 -, …", "a, b, c, …", "A, B, C, …", "i, ii, iii, …", "I, II, III, …"};
        const QString f = QInputDialog::getItem(dialogParent_, QStringLiteral("Page Number Format"),
                                                QStringLiteral("Number format:"), formats, 0, false, &ok);
        if (!ok)
            return;
        // Start numbers run from 1 to 9999; cancelling either prompt sends nothing.
        const int start = QInputDialog::getInt(dialogParent_, QStringLiteral("Page Number Format"),
                                               QStringLiteral("Start at:"), 1, 1, 9999, 1, &ok);
        if (ok)
            run(QStringLiteral("pageNumberFormat"),
                {{"format", pageNumberFormats()[int(formats.indexOf(f))].toStdString()}, {"start", start}});
    });
    numbers->addAction(QStringLiteral("Remove Page Numbers"), this, [this] { run(QStringLiteral("removePageNumbers")); });
    ribbon_.addGroup(tab, QStringLiteral("Header & Footer"), g);
}

// --- Design -------------------------------------------------------------------------------------

void LayoutTabs::buildDesign()
{
    // Builds the single Page Background group of the Design tab: watermark, page colour and page
    // borders.
    QWidget* g = nullptr;
    groupWidget(g);
    QMenu* marks = menuFor(button(g, QStringLiteral("Watermark"), QStringLiteral("Watermark"), QStringLiteral("watermark")));
    // One entry per preset; the preset name is what the command receives.
    for (const WatermarkPreset& p : watermarkPresets())
        marks->addAction(p.name, this, [this, name = p.name] { run(QStringLiteral("watermark"), {{"preset", name.toStdString()}}); });
    marks->addSeparator();
    marks->addAction(QStringLiteral("Custom Watermark…"), this, [this] {
        QDialog d(dialogParent_);
        d.setWindowTitle(QStringLiteral("Printed Watermark"));
        auto* form = new QFormLayout(&d);
        auto* text = new QComboBox(&d);
        text->setEditable(true);
        // The text box is editable, so any text of up to 40 characters can be sent besides the
        // listed words.
        text->addItems({"ASAP", "CONFIDENTIAL", "COPY", "DO NOT COPY", "DRAFT", "ORIGINAL", "PERSONAL", "SAMPLE", "TOP SECRET", "URGENT"});
        text->lineEdit()->setMaxLength(40);
        auto* size = new QComboBox(&d);
        // Index 0 is "Auto" and is sent as "auto"; every other entry sends its number as text.
        size->addItems({"Auto", "36", "40", "44", "48", "54", "60", "66", "72", "80", "90", "96", "105", "120", "144", "200"});
        auto* semi = new QCheckBox(QStringLiteral("Semitransparent"), &d);
        semi->setChecked(true);
        auto* diagonal = new QRadioButton(QStringLiteral("Diagonal"), &d);
        auto* horizontal = new QRadioButton(QStringLiteral("Horizontal"), &d);
        diagonal->setChecked(true);
        form->addRow(QStringLiteral("Text:"), text);
        form->addRow(QStringLiteral("Size:"), size);
        form->addRow(semi);
        auto* layout = new QHBoxLayout;
        layout->addWidget(diagonal);
        layout->addWidget(horizontal);
        form->addRow(QStringLiteral("Layout:"), layout);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
        connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        form->addRow(buttons);
        if (d.exec() != QDialog::Accepted)
            return;
        // The watermark command gets the text, size, transparency and layout in one call; the
        // radio buttons share a parent, so exactly one of diagonal and horizontal is checked.
        run(QStringLiteral("watermark"), {{"text", text->currentText().toStdString()},
                                          {"size", size->currentIndex() == 0 ? "auto" : size->currentText().toStdString()},
                                          {"semitransparent", semi->isChecked()},
                                          {"layout", diagonal->isChecked() ? "diagonal" : "horizontal"}});
    });
    // Removal reuses the watermark command with a "remove" flag instead of a separate identifier.
    marks->addAction(QStringLiteral("Remove Watermark"), this, [this] { run(QStringLiteral("watermark"), {{"remove", true}}); });
    auto* colour = button(g, QStringLiteral("Page Color"), QStringLiteral("Page Color"), QStringLiteral("pageColor"));
    colour->setPopupMode(QToolButton::InstantPopup);
    // Choosing "No Color" gives no value, which is sent as an empty colour string.
    colour->setMenu(makeColourMenu(colour, PaletteKind::Full, QStringLiteral("No Color"), [this](std::optional<QString> hex) {
        run(QStringLiteral("pageColor"), {{"color", hex.value_or(QString()).toStdString()}});
    }));
    button(g, QStringLiteral("Page Borders"), QStringLiteral("Page Borders"), QStringLiteral("pageBorders"), [this] {
        QDialog d(dialogParent_);
        d.setWindowTitle(QStringLiteral("Borders and Shading"));
        auto* form = new QFormLayout(&d);
        auto* setting = new QComboBox(&d);
        setting->addItems({"None", "Box"});
        // The Setting box starts from whether the page layout already has a border, but style,
        // width, colour and sides always start from the defaults below.
        setting->setCurrentIndex(model_.content().pageLayout.border ? 1 : 0);
        auto* style = new QComboBox(&d);
        // These identifiers match the display names of the style box by index; the index picks the
        // one sent.
        const QStringList styles{"solid", "dotted", "dashed", "double", "wave", "doubleWave"};
        style->addItems({"Solid", "Dotted", "Dashed", "Double", "Wave", "Double wave"});
        auto* width = new QComboBox(&d);
        // Widths in points, matched to the width box by index; index 1 makes 0.5 pt the default.
        const std::vector<double> widths{0.25, 0.5, 0.75, 1, 1.5, 2.25, 3, 4.5, 6};
        for (double w : widths)
            width->addItem(QString::number(w) + QStringLiteral(" pt"));
        width->setCurrentIndex(1);
        auto* colour = new QComboBox(&d);
        // Each entry keeps its hex colour as item data, and that data, not the name, is sent;
        // Automatic sends black.
        const std::vector<std::pair<QString, QString>> colours{
            {"Automatic", "000000"}, {"Blue", "0070C0"}, {"Dark Blue", "002060"}, {"Red", "FF0000"},
            {"Green", "00B050"},     {"Orange", "FFC000"}, {"Purple", "7030A0"}, {"Gray", "808080"}};
        for (const auto& [name, hex] : colours)
            colour->addItem(name, hex);
        auto* sides = new QHBoxLayout;
        std::vector<QCheckBox*> boxes;
        // Checkboxes in top, right, bottom, left order; the names array below must keep this order
        // because it is matched by index.
        for (const char* side : {"Top", "Right", "Bottom", "Left"}) {
            auto* b = new QCheckBox(QString::fromLatin1(side), &d);
            b->setChecked(true);
            sides->addWidget(b);
            boxes.push_back(b);
        }
        form->addRow(QStringLiteral("Setting:"), setting);
        form->addRow(QStringLiteral("Style:"), style);
        form->addRow(QStringLiteral("Color:"), colour);
        form->addRow(QStringLiteral("Width:"), width);
        form->addRow(QStringLiteral("Apply to sides:"), sides);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
        connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        form->addRow(buttons);
        if (d.exec() != QDialog::Accepted)
            return;
        // "None" sends only the style "none" and ignores the other fields.
        if (setting->currentIndex() == 0) {
            run(QStringLiteral("pageBorders"), {{"style", "none"}});
            return;
        }
        Json chosen = Json::array();
        // If every side is unchecked, an empty sides array is still sent with the chosen style.
        static const char* const names[] = {"top", "right", "bottom", "left"};
        for (size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i]->isChecked())
                chosen.push_back(names[i]);
        // Width is looked up through the same index as the width box, so 1.5 pt sends the number
        // 1.5.
        run(QStringLiteral("pageBorders"), {{"style", styles[style->currentIndex()].toStdString()},
                                            {"width", widths[size_t(width->currentIndex())]},
                                            {"color", colour->currentData().toString().toStdString()},
                                            {"sides", chosen}});
    });
    ribbon_.addGroup(QStringLiteral("Design"), QStringLiteral("Page Background"), g);
}

// --- Page Layout --------------------------------------------------------------------------------

void LayoutTabs::buildPageLayout()
{
    QWidget* g = nullptr;
    groupWidget(g);
    // The Margins menu is left empty here and filled each time it opens.
    QMenu* margins = menuFor(button(g, QStringLiteral("Margins"), QStringLiteral("Margins"), QStringLiteral("margins")));
    // Rebuilding on every opening lets the "Last Custom Setting" entry follow what Page Setup
    // stored most recently.
    connect(margins, &QMenu::aboutToShow, this, [this, margins] {
        margins->clear();
        for (const MarginPreset& p : marginPresets()) {
            const PageMargins& m = p.margins;
            margins->addAction(QStringLiteral("%1 — Top %2 cm, Bottom %3 cm, Left %4 cm, Right %5 cm")
                                   .arg(p.name).arg(m.top).arg(m.bottom).arg(m.left).arg(m.right),
                               this, [this, id = p.id] { run(QStringLiteral("margins"), {{"preset", id.toStdString()}}); });
        }
        // Without a preference store, or with an empty stored value, the custom entry is left out.
        if (settings_.preferences)
            if (const auto last = settings_.preferences->getItem(QStringLiteral("word-last-custom-margins")); last && !last->isEmpty()) {
                // The stored text is read back through pageMargins() by putting it in a blank page
                // layout's padding, so it is parsed the same way as a document's own margins.
                PageLayout probe;
                probe.padding = *last;
                const PageMargins m = pageMargins(probe);
                margins->addAction(QStringLiteral("Last Custom Setting"), this, [this, m] {
                    run(QStringLiteral("margins"), {{"top", m.top}, {"right", m.right}, {"bottom", m.bottom}, {"left", m.left}});
                });
            }
        // Custom Margins opens Page Setup on its first tab.
        margins->addAction(QStringLiteral("Custom Margins…"), this, [this] { openPageSetup(0); });
    });
    QMenu* orientation = menuFor(button(g, QStringLiteral("Orientation"), QStringLiteral("Orientation"), QStringLiteral("orientation")));
    orientation->addAction(QStringLiteral("Portrait"), this, [this] { run(QStringLiteral("orientation"), {{"value", "portrait"}}); });
    orientation->addAction(QStringLiteral("Landscape"), this, [this] { run(QStringLiteral("orientation"), {{"value", "landscape"}}); });
    QMenu* size = menuFor(button(g, QStringLiteral("Size"), QStringLiteral("Size"), QStringLiteral("pageSize")));
    for (const PaperSize& p : paperSizes())
        size->addAction(QStringLiteral("%1 (%2 cm × %3 cm)").arg(p.name).arg(p.widthCm).arg(p.heightCm), this,
                        [this, id = p.id] { run(QStringLiteral("pageSize"), {{"paper", id.toStdString()}}); });
    size->addAction(QStringLiteral("More Paper Sizes…"), this, [this] { openPageSetup(1); });
    QMenu* columns = menuFor(button(g, QStringLiteral("Columns"), QStringLiteral("Columns"), QStringLiteral("columns")));
    // Each entry sends its column count; One sends 1.
    for (const auto& [name, n] : {std::pair{"One", 1}, {"Two", 2}, {"Three", 3}})
        columns->addAction(QString::fromUtf8(name), this, [this, n] { run(QStringLiteral("columns"), {{"count", n}}); });
    // These two entries are shown but greyed with a tooltip, so they never run anything.
    for (const char* name : {"Left", "Right"}) {
        QAction* a = columns->addAction(QString::fromUtf8(name));
        a->setEnabled(false);
        a->setToolTip(QStringLiteral("Unequal column widths are not available in this exam editor"));
    }
    columns->addAction(QStringLiteral("More Columns…"), this, [this] {
        bool ok = false;
        const int n = QInputDialog::getInt(dialogParent_, QStringLiteral("Columns"), QStringLiteral("Number of columns:"),
                                           1, 1, 6, 1, &ok);
        if (ok)
            run(QStringLiteral("columns"), {{"count", n}});
    });
    // The button is checked against sectionBreak, though its entries run pageBreak or type a line
    // break.
    QMenu* breaks = menuFor(button(g, QStringLiteral("Breaks"), QStringLiteral("Breaks"), QStringLiteral("sectionBreak")));
    breaks->addSection(QStringLiteral("Page Breaks"));
    breaks->addAction(QStringLiteral("Page"), this, [this] { run(QStringLiteral("pageBreak")); })
        ->setToolTip(QStringLiteral("Mark the point at which one page ends and the next page begins."));
    // Greyed entry; it has no action.
    breaks->addAction(QStringLiteral("Column"))->setEnabled(false);
    // Text Wrapping types a newline at the caret instead of sending a break command.
    breaks->addAction(QStringLiteral("Text Wrapping"), this, [this] { run(QStringLiteral("type"), {{"text", "\n"}}); });
    QMenu* lines = menuFor(button(g, QStringLiteral("Line Numbers"), QStringLiteral("Line Numbers"), QStringLiteral("lineNumbers")));
    lines->addAction(QStringLiteral("None"), this, [this] { run(QStringLiteral("lineNumbers"), {{"mode", "none"}}); });
    lines->addAction(QStringLiteral("Continuous"), this, [this] { run(QStringLiteral("lineNumbers"), {{"mode", "continuous"}}); });
    lines->addAction(QStringLiteral("Restart Each Page"))->setEnabled(false);
    lines->addAction(QStringLiteral("Restart Each Section"))->setEnabled(false);
    lines->addAction(QStringLiteral("Suppress for Current Paragraph"), this,
                     [this] { run(QStringLiteral("lineNumbers"), {{"mode", "suppress"}}); });
    lines->addAction(QStringLiteral("Line Numbering Options…"), this, [this] { openPageSetup(2); });
    // The hyphenation entries are sent through the lineNumbers command too, told apart only by
    // their mode values.
    lines->addSection(QStringLiteral("Hyphenation"));
    lines->addAction(QStringLiteral("None"), this, [this] { run(QStringLiteral("lineNumbers"), {{"mode", "hyphenationNone"}}); });
    lines->addAction(QStringLiteral("Automatic"), this, [this] { run(QStringLiteral("lineNumbers"), {{"mode", "hyphenationAuto"}}); });
    ribbon_.addGroup(QStringLiteral("Page Layout"), QStringLiteral("Page Setup"), g);
}

// Opens on one of three tabs (margins, paper, layout) and, when accepted, sends margins, page size
// and line numbering in that order.
void LayoutTabs::openPageSetup(int tabIndex)
{
    // Reached from menu entries that bypass button()'s click check, so availability and the lock
    // are tested here.
    if (!available(QStringLiteral("margins")) || model_.locked())
        return;
    // The current margins, gutter, orientation and size seed every field, so accepting without
    // changes sends back the present values.
    const PageLayout& layout = model_.content().pageLayout;
    const PageMargins m = pageMargins(layout);
    const PageShape shape = pageShape(layout);

    QDialog d(dialogParent_);
    d.setWindowTitle(QStringLiteral("Page Setup"));
    auto* column = new QVBoxLayout(&d);
    auto* tabs = new QTabWidget(&d);
    column->addWidget(tabs);

    // Lengths are shown in inches and may be typed in cm, mm, in, ", pt or pc.
    auto length = [&](double cm) {
        // Each length field starts with the value in inches and holds at most 20 characters.
        auto* e = new QLineEdit(inches(cm), &d);
        e->setMaxLength(20);
        return e;
    };
    auto* marginsPage = new QWidget;
    auto* mf = new QFormLayout(marginsPage);
    QLineEdit* top = length(m.top);
    QLineEdit* bottom = length(m.bottom);
    QLineEdit* left = length(m.left);
    QLineEdit* right = length(m.right);
    // The gutter field is validated with the same 0 to 9.99 cm range as the four margins.
    QLineEdit* gutter = length(pageGutter(layout));
    auto* gutterAt = new QComboBox(&d);
    gutterAt->addItems({"Left", "Top"});
    // Any gutter position other than "top" shows as Left.
    gutterAt->setCurrentIndex(layout.gutterPosition == QStringLiteral("top") ? 1 : 0);
    auto* mirror = new QComboBox(&d);
    // Only "Mirror margins" changes what is sent; the other choices send mirrored false.
    mirror->addItems({"Normal", "Mirror margins", "2 pages per sheet", "Book fold"});
    auto* landscape = new QComboBox(&d);
    landscape->addItems({"Portrait", "Landscape"});
    landscape->setCurrentIndex(shape.landscape ? 1 : 0);
    mf->addRow(QStringLiteral("Top:"), top);
    mf->addRow(QStringLiteral("Bottom:"), bottom);
    mf->addRow(QStringLiteral("Left:"), left);
    mf->addRow(QStringLiteral("Right:"), right);
    mf->addRow(QStringLiteral("Gutter:"), gutter);
    mf->addRow(QStringLiteral("Gutter position:"), gutterAt);
    mf->addRow(QStringLiteral("Orientation"), landscape);
    mf->addRow(QStringLiteral("Multiple pages:"), mirror);
    tabs->addTab(marginsPage, QStringLiteral("Margins"));

    auto* paperPage = new QWidget;
    auto* pf = new QFormLayout(paperPage);
    auto* paper = new QComboBox(&d);
    for (const PaperSize& p : paperSizes())
        paper->addItem(p.name, p.id);
    paper->addItem(QStringLiteral("Custom size"), QString());
    // A paper id that is empty or not in the list selects "Custom size", the last entry, whose
    // item data is an empty string.
    const int known = paper->findData(shape.paper);
    paper->setCurrentIndex(shape.paper.isEmpty() || known < 0 ? paper->count() - 1 : known);
    // The shape's size is in pixels at 96 per inch: 816 px times 2.54 / 96 is 21.59 cm. When the
    // page is landscape the two are swapped, so the Width field gets shape.height.
    const double widthCm = (shape.landscape ? shape.height : shape.width) * 2.54 / 96;
    const double heightCm = (shape.landscape ? shape.width : shape.height) * 2.54 / 96;
    QLineEdit* width = length(widthCm);
    QLineEdit* height = length(heightCm);
    pf->addRow(QStringLiteral("Paper size:"), paper);
    pf->addRow(QStringLiteral("Width:"), width);
    pf->addRow(QStringLiteral("Height:"), height);
    // Choosing a named paper refills Width and Height from its centimetre size; choosing Custom
    // size finds no paper and leaves the fields as they are.
    connect(paper, &QComboBox::currentIndexChanged, &d, [=] {
        if (const PaperSize* p = findPaper(paper->currentData().toString())) {
            width->setText(inches(p->widthCm));
            height->setText(inches(p->heightCm));
        }
    });
    tabs->addTab(paperPage, QStringLiteral("Paper"));

    auto* layoutPage = new QWidget;
    auto* lf = new QFormLayout(layoutPage);
    auto* numbering = new QCheckBox(QStringLiteral("Add line numbering"), &d);
    // The box starts checked if any block has lineNumbers set to true; a block without the
    // attribute counts as false.
    bool anyNumbered = false;
    for (int i = 0; i < model_.content().blockCount(); ++i)
        anyNumbered = anyNumbered || model_.content().block(i).attrs.value("lineNumbers", Json(false)) == true;
    numbering->setChecked(anyNumbered);
    auto* firstPage = new QCheckBox(QStringLiteral("Different first page"), &d);
    // Shown but greyed with a tooltip; its state is never read.
    firstPage->setEnabled(false);
    firstPage->setToolTip(QStringLiteral("Headers and footers are the same on every page in this exam editor."));
    lf->addRow(QStringLiteral("Section start:"), new QLabel(QStringLiteral("New page"), &d));
    lf->addRow(firstPage);
    lf->addRow(numbering);
    tabs->addTab(layoutPage, QStringLiteral("Layout"));
    // Tab indices outside 0 to 2 are clamped, so a bad index opens the nearest tab.
    tabs->setCurrentIndex(std::clamp(tabIndex, 0, 2));

    // Red label for validation errors; it stays empty until a field fails.
    auto* problem = new QLabel(&d);
    problem->setStyleSheet(QStringLiteral("color: #a4262c;"));
    column->addWidget(problem);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    // Receives the parsed centimetre values from the OK handler; it lives on this stack frame and
    // is read only after exec() returns Accepted.
    struct Values {
        PageMargins margins;
        double gutter = 0, width = 0, height = 0;
    } values;
    // OK is wired here instead of to accept(), so the dialog closes only when every field parses
    // and lies within range.
    connect(buttons, &QDialogButtonBox::accepted, &d, [&] {
        const std::vector<std::pair<QLineEdit*, double*>> fields{
            {top, &values.margins.top}, {bottom, &values.margins.bottom}, {left, &values.margins.left},
            {right, &values.margins.right}, {gutter, &values.gutter}};
        for (const auto& [edit, target] : fields) {
            // parseLengthCm takes the typed text in any of the listed units and gives centimetres,
            // or nothing if it cannot be read.
            const auto cm = parseLengthCm(edit->text());
            // The margins and gutter must lie from 0 to 9.99 cm; the first field that fails brings
            // its tab forward, takes the focus and shows the message, and the dialog stays open.
            if (!cm || *cm < 0 || *cm > 9.99) {
                tabs->setCurrentIndex(0);
                edit->setFocus();
                problem->setText(QStringLiteral("Enter a measurement from 0\" to 3.93\" (0 cm to 9.99 cm)."));
                return;
            }
            *target = *cm;
        }
        // Width and height are checked even when a named paper is selected, although only the
        // custom case sends them.
        for (const auto& [edit, target] : {std::pair{width, &values.width}, {height, &values.height}}) {
            const auto cm = parseLengthCm(edit->text());
            // Paper sides must lie from 1 to 55.88 cm; a failure switches to the Paper tab.
            if (!cm || *cm < 1 || *cm > 55.88) {
                tabs->setCurrentIndex(1);
                edit->setFocus();
                problem->setText(QStringLiteral("Enter a paper size from 0.39\" to 22\" (1 cm to 55.88 cm)."));
                return;
            }
            *target = *cm;
        }
        // Reached only when all seven fields passed, so values is filled completely.
        d.accept();
    });
    if (d.exec() != QDialog::Accepted)
        return;
    // Only index 1, "Mirror margins", counts as mirrored.
    const bool mirrored = mirror->currentIndex() == 1;
    run(QStringLiteral("margins"), {{"top", values.margins.top}, {"right", values.margins.right},
                                    {"bottom", values.margins.bottom}, {"left", values.margins.left},
                                    {"gutter", values.gutter}, {"gutterPosition", gutterAt->currentIndex() == 1 ? "top" : "left"},
                                    {"mirrored", mirrored}});
    // Margins that match no preset are kept as the last custom setting, which the Margins menu
    // offers next time it opens.
    if (!matchingMarginPreset(values.margins) && settings_.preferences)
        settings_.preferences->setItem(QStringLiteral("word-last-custom-margins"), marginsText(values.margins));
    const bool land = landscape->currentIndex() == 1;
    // The item data is the paper id, empty for Custom size.
    const QString paperId = paper->currentData().toString();
    // A named paper sends its id with the orientation; a custom size sends the checked width and
    // height in centimetres instead.
    if (!paperId.isEmpty())
        run(QStringLiteral("pageSize"), {{"paper", paperId.toStdString()}, {"orientation", land ? "landscape" : "portrait"}});
    else
        run(QStringLiteral("pageSize"), {{"width", values.width}, {"height", values.height},
                                         {"orientation", land ? "landscape" : "portrait"}});
    // Line numbering is sent only if the checkbox differs from its starting state, so accepting
    // the dialog does not reset numbering on other blocks.
    if (numbering->isChecked() != anyNumbered)
        run(QStringLiteral("lineNumbers"), {{"mode", numbering->isChecked() ? "continuous" : "none"}});
}

// Insert Table dialog with spin boxes bounded by the table model's limits, starting at 5 columns
// by 2 rows.
void LayoutTabs::openInsertTableDialog()
{
    QDialog d(dialogParent_);
    d.setWindowTitle(QStringLiteral("Insert Table"));
    auto* form = new QFormLayout(&d);
    auto* columns = new QSpinBox(&d);
    // Values outside 1 to kMaxTableColumns cannot be entered, so the command never receives a
    // column count the table model rejects by size.
    columns->setRange(1, kMaxTableColumns);
    columns->setValue(5);
    auto* rows = new QSpinBox(&d);
    rows->setRange(1, kMaxTableRows);
    rows->setValue(2);
    auto* fit = new QComboBox(&d);
    fit->addItems({"Fixed column width", "AutoFit to contents", "AutoFit to window"});
    form->addRow(QStringLiteral("Number of columns:"), columns);
    form->addRow(QStringLiteral("Number of rows:"), rows);
    form->addRow(QStringLiteral("AutoFit behavior"), fit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    form->addRow(buttons);
    if (d.exec() != QDialog::Accepted)
        return;
    // Matched by index to the AutoFit choices: fixed, auto and window.
    static const char* const layouts[] = {"fixed", "auto", "window"};
    run(QStringLiteral("insertTable"), {{"columns", columns->value()}, {"rows", rows->value()}, {"layout", layouts[fit->currentIndex()]}});
}

// --- Table Tools --------------------------------------------------------------------------------

void LayoutTabs::buildTableTools()
{
    const QString design = QStringLiteral("Table Design");
    const QString layout = QStringLiteral("Table Layout");
    // Both tabs are made contextual; refresh() decides when they show.
    ribbon_.addContextualTab(design, QStringLiteral("TABLE TOOLS: DESIGN"));
    ribbon_.addContextualTab(layout, QStringLiteral("TABLE TOOLS: LAYOUT"));
    const QString id = QStringLiteral("insertTable");   // every table tool records it
    QWidget* g = nullptr;

    groupWidget(g);
    // Each option entry sends only its key with no "on" value.
    QMenu* options = menuFor(button(g, QStringLiteral("Style Options"), QStringLiteral("Table Style Options"), id));
    for (const auto& [key, label] : {std::pair{"headerRow", "Header Row"}, {"totalRow", "Total Row"}, {"bandedRows", "Banded Rows"},
                                     {"firstColumn", "First Column"}, {"lastColumn", "Last Column"}, {"bandedColumns", "Banded Columns"}})
        options->addAction(QString::fromUtf8(label), this, [this, key] { run(QStringLiteral("tableStyleOption"), {{"option", key}}); });
    ribbon_.addGroup(design, QStringLiteral("Table Style Options"), g);

    groupWidget(g);
    QMenu* styles = menuFor(button(g, QStringLiteral("Table Styles"), QStringLiteral("Table Styles"), id));
    const QStringList names{"Table Grid", "Plain Table 1", "Plain Table 2", "Plain Table 3", "Plain Table 4", "Plain Table 5",
                            "Grid Table 1 Light", "Grid Table 4 - Accent 1", "Grid Table 5 Dark - Accent 1",
                            "Grid Table 6 Colorful - Accent 1", "List Table 3 - Accent 1", "List Table 4 - Accent 2"};
    // Pairs display names with tableStyles() by index and stops at the shorter of the two lists,
    // so extra names or styles go unshown.
    for (int i = 0; i < names.size() && i < tableStyles().size(); ++i) {
        // Section headings go before indices 0, 6 and 10, splitting the list into Plain, Grid and
        // List tables.
        if (i == 0 || i == 6 || i == 10)
            styles->addSection(i == 0 ? QStringLiteral("Plain Tables") : i == 6 ? QStringLiteral("Grid Tables")
                                                                              : i == 10 ? QStringLiteral("List Tables") : QString());
        // The style identifier is taken from tableStyles() when the menu is built and stored in
        // the action.
        styles->addAction(names[i], this, [this, s = tableStyles()[i]] { run(QStringLiteral("tableStyle"), {{"style", s.toStdString()}}); });
    }
    styles->addSeparator();
    styles->addAction(QStringLiteral("Clear"), this, [this] { run(QStringLiteral("tableStyle"), {{"style", "clear"}}); });
    auto* shading = button(g, QStringLiteral("Shading"), QStringLiteral("Shading"), id);
    shading->setPopupMode(QToolButton::InstantPopup);
    // "No Color" gives an empty colour string, as on the Page Color menu.
    shading->setMenu(makeColourMenu(shading, PaletteKind::Full, QStringLiteral("No Color"), [this](std::optional<QString> hex) {
        run(QStringLiteral("tableShading"), {{"color", hex.value_or(QString()).toStdString()}});
    }));
    QMenu* borders = menuFor(button(g, QStringLiteral("Borders"), QStringLiteral("Borders"), id));
    // Each entry sends the sides it covers; All Borders sends all four.
    const std::vector<std::pair<QString, Json>> sides{
        {QStringLiteral("Bottom Border"), Json::array({"bottom"})}, {QStringLiteral("Top Border"), Json::array({"top"})},
        {QStringLiteral("Left Border"), Json::array({"left"})},     {QStringLiteral("Right Border"), Json::array({"right"})},
        {QStringLiteral("All Borders"), Json::array({"top", "right", "bottom", "left"})}};
    for (const auto& [label, list] : sides)
        borders->addAction(label, this, [this, list] { run(QStringLiteral("tableCellBorder"), {{"sides", list}}); });
    // Clearing borders sends all four sides together with border "none".
    borders->addAction(QStringLiteral("No Border"), this, [this] {
        run(QStringLiteral("tableCellBorder"), {{"sides", Json::array({"top", "right", "bottom", "left"})}, {"border", "none"}});
    });
    ribbon_.addGroup(design, QStringLiteral("Table Styles"), g);

    groupWidget(g);
    QMenu* del = menuFor(button(g, QStringLiteral("Delete"), QStringLiteral("Delete"), id));
    // Each Delete entry maps straight to its own command with no arguments.
    for (const auto& [label, command] : {std::pair{"Delete Columns", "tableDeleteColumns"}, {"Delete Rows", "tableDeleteRows"},
                                         {"Delete Table", "tableDelete"}})
        del->addAction(QString::fromUtf8(label), this, [this, c = QString::fromUtf8(command)] { run(c); });
    // The four insert commands get separate buttons instead of a menu.
    for (const auto& [label, command] : {std::pair{"Insert Above", "tableInsertRowAbove"}, {"Insert Below", "tableInsertRowBelow"},
                                         {"Insert Left", "tableInsertColumnLeft"}, {"Insert Right", "tableInsertColumnRight"}})
        button(g, QString::fromUtf8(label), QString::fromUtf8(label), id, [this, c = QString::fromUtf8(command)] { run(c); });
    ribbon_.addGroup(layout, QStringLiteral("Rows & Columns"), g);

    groupWidget(g);
    button(g, QStringLiteral("Merge Cells"), QStringLiteral("Merge Cells"), id, [this] { run(QStringLiteral("tableMergeCells")); });
    // Asks for columns (1 to 20, default 2) and then rows (1 to 50, default 1); cancelling either
    // prompt sends nothing.
    button(g, QStringLiteral("Split Cells"), QStringLiteral("Split Cells"), id, [this] {
        bool ok = false;
        const int columns = QInputDialog::getInt(dialogParent_, QStringLiteral("Split Cells"), QStringLiteral("Number of columns:"),
                                                 2, 1, 20, 1, &ok);
        if (!ok)
            return;
        const int rows = QInputDialog::getInt(dialogParent_, QStringLiteral("Split Cells"), QStringLiteral("Number of rows:"),
                                              1, 1, 50, 1, &ok);
        if (ok)
            run(QStringLiteral("tableSplitCells"), {{"columns", columns}, {"rows", rows}});
    });
    button(g, QStringLiteral("Split Table"), QStringLiteral("Split Table"), id, [this] { run(QStringLiteral("tableSplitTable")); });
    ribbon_.addGroup(layout, QStringLiteral("Merge"), g);

    groupWidget(g);
    // The three entries send "auto", "window" or "fixed", the same layout values the Insert Table
    // dialog uses.
    QMenu* fit = menuFor(button(g, QStringLiteral("AutoFit"), QStringLiteral("AutoFit"), id));
    for (const auto& [label, value] : {std::pair{"AutoFit Contents", "auto"}, {"AutoFit Window", "window"}, {"Fixed Column Width", "fixed"}})
        fit->addAction(QString::fromUtf8(label), this, [this, value] { run(QStringLiteral("tableAutoFit"), {{"layout", value}}); });
    button(g, QStringLiteral("Distribute Rows"), QStringLiteral("Distribute Rows"), id, [this] { run(QStringLiteral("tableDistributeRows")); });
    button(g, QStringLiteral("Distribute Columns"), QStringLiteral("Distribute Columns"), id,
           [this] { run(QStringLiteral("tableDistributeColumns")); });
    ribbon_.addGroup(layout, QStringLiteral("Cell Size"), g);

    groupWidget(g);
    QMenu* align = menuFor(button(g, QStringLiteral("Align"), QStringLiteral("Alignment"), id));
    // Nine entries, vertical choices in the outer loop: the labels run "Top left" to "Bottom
    // right", and the middle row reads "Center left", "Center center", "Center right".
    for (const char* v : {"top", "middle", "bottom"})
        for (const char* h : {"left", "center", "right"})
            align->addAction(QStringLiteral("%1 %2").arg(QString::fromUtf8(v == std::string("middle") ? "Center" : v == std::string("top") ? "Top" : "Bottom"),
                                                         QString::fromUtf8(h)),
                             this, [this, v, h] { run(QStringLiteral("tableCellAlign"), {{"valign", v}, {"align", h}}); });
    button(g, QStringLiteral("Text Direction"), QStringLiteral("Text Direction"), id, [this] { run(QStringLiteral("tableTextDirection")); });
    ribbon_.addGroup(layout, QStringLiteral("Alignment"), g);

    groupWidget(g);
    // Builds a sort dialog from the table under the caret and sends one sort key.
    button(g, QStringLiteral("Sort"), QStringLiteral("Sort"), id, [this] {
        const TextPosition at = model_.selection().range.focus;
        QDialog d(dialogParent_);
        d.setWindowTitle(QStringLiteral("Sort"));
        auto* form = new QFormLayout(&d);
        auto* column = new QComboBox(&d);
        // The table is the block under the caret when it is in a cell, otherwise the block of the
        // cell selection.
        const int block = at.inCell() ? at.block : model_.selection().cells.block;
        // A block index out of range leaves the column list empty, and an empty combo box reports
        // index -1 as the column.
        if (block >= 0 && block < model_.content().blockCount()) {
            const TableData t = tableFromAttrs(model_.content().block(block).attrs);
            // One entry per table column, labelled from 1 while the index sent starts at 0.
            for (int c = 0; c < t.columnCount(); ++c)
                column->addItem(QStringLiteral("Column %1").arg(c + 1));
        }
        auto* type = new QComboBox(&d);
        type->addItems({"Text", "Number", "Date"});
        auto* descending = new QCheckBox(QStringLiteral("Descending"), &d);
        auto* header = new QCheckBox(QStringLiteral("Header row"), &d);
        form->addRow(QStringLiteral("Sort by"), column);
        form->addRow(QStringLiteral("Type:"), type);
        form->addRow(descending);
        form->addRow(QStringLiteral("My list has"), header);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
        connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        form->addRow(buttons);
        if (d.exec() != QDialog::Accepted)
            return;
        // Matched by index to the Text, Number and Date choices.
        static const char* const types[] = {"text", "number", "date"};
        // The keys array always holds exactly one key: column index, type and direction.
        run(QStringLiteral("tableSort"), {{"headerRow", header->isChecked()},
                                          {"keys", Json::array({{{"column", column->currentIndex()},
                                                                 {"type", types[type->currentIndex()]},
                                                                 {"descending", descending->isChecked()}}})}});
    });
    button(g, QStringLiteral("Repeat Header Rows"), QStringLiteral("Repeat Header Rows"), id,
           [this] { run(QStringLiteral("tableRepeatHeader")); });
    QMenu* toText = menuFor(button(g, QStringLiteral("Convert to Text"), QStringLiteral("Convert to Text"), id));
    for (const auto& [label, sep] : {std::pair{"Paragraph marks", "paragraphs"}, {"Tabs", "\t"}, {"Commas", ","}})
        toText->addAction(QString::fromUtf8(label), this, [this, sep] { run(QStringLiteral("tableToText"), {{"separator", sep}}); });
    // Opens with a formula suggested for the caret's cell, or =SUM(ABOVE) when the caret is not in
    // a cell.
    button(g, QStringLiteral("Formula"), QStringLiteral("Formula"), id, [this] {
        const TextPosition at = model_.selection().range.focus;
        QString initial = QStringLiteral("=SUM(ABOVE)");
        // suggestedFormula looks at the table held in the block's attributes at the caret's row
        // and column.
        if (at.inCell())
            initial = suggestedFormula(tableFromAttrs(model_.content().block(at.block).attrs), at.row, at.column);
        QDialog d(dialogParent_);
        d.setWindowTitle(QStringLiteral("Formula"));
        auto* form = new QFormLayout(&d);
        auto* formula = new QLineEdit(initial, &d);
        formula->setMaxLength(100);
        auto* format = new QComboBox(&d);
        format->setEditable(false);
        // The first entry is empty, so with no format chosen an empty format string is sent.
        format->addItems({"", "0", "0.00", "#,##0", "#,##0.00", "0%", "0.00%", "$#,##0.00;($#,##0.00)"});
        form->addRow(QStringLiteral("Formula:"), formula);
        form->addRow(QStringLiteral("Number format:"), format);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
        connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        form->addRow(buttons);
        // The formula text is sent as typed, up to 100 characters, and is not checked here.
        if (d.exec() == QDialog::Accepted)
            run(QStringLiteral("tableFormula"), {{"formula", formula->text().toStdString()}, {"format", format->currentText().toStdString()}});
    });
    ribbon_.addGroup(layout, QStringLiteral("Data"), g);
}

} // namespace lekhora::word
