/*
 * Builds the general sheet dialogs: Format Cells with six tabs, a one-field input dialog, Find and
 * Replace, a hex colour dialog, a colour menu filled on first opening, and a border diagram that
 * can be clicked. FormatCellsDialog loads its starting values from formatCellsStart, writes them
 * into its widgets with setValues and reads them back with values. On OK it checks the result with
 * formatCellsProblem and passes the start and chosen values to applyFormatCells. Font colour, fill
 * and borders are chosen through menus and buttons that hold no state, so they live only in
 * current_. Find and Replace builds FindOptions from its fields and shows the message that
 * findNext, replaceOne or replaceAll returns.
 */
#include "efficiency/sheet/ui/sheetdialogs.h"

#include "efficiency/sheet/numberdisplay.h"
#include "efficiency/sheet/sheeteditor.h"
#include "efficiency/sheet/sheetpalette.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <cmath>

namespace lekhora::sheet::ui {

namespace {

// The order matters. setValues picks the row by the category's index in this list and falls back
// to row 0, General.
const QStringList kCategories = {QStringLiteral("General"),    QStringLiteral("Number"),   QStringLiteral("Currency"),
                                 QStringLiteral("Accounting"), QStringLiteral("Date"),     QStringLiteral("Time"),
                                 QStringLiteral("Percentage"), QStringLiteral("Fraction"), QStringLiteral("Scientific"),
                                 QStringLiteral("Text")};

// An unknown category gives an empty string, which leaves the description label blank.
QString categoryDescription(const QString& c)
{
    static const QHash<QString, QString> d = {
        {QStringLiteral("General"), QStringLiteral("General format cells have no specific number format.")},
        {QStringLiteral("Number"), QStringLiteral("Number is used for general display of numbers.")},
        {QStringLiteral("Currency"), QStringLiteral("Currency formats are used for general monetary values.")},
        {QStringLiteral("Accounting"), QStringLiteral("Accounting formats line up the currency symbols and decimal points in a column.")},
        {QStringLiteral("Date"), QStringLiteral("Date formats display date and time serial numbers as date values.")},
        {QStringLiteral("Time"), QStringLiteral("Time formats display date and time serial numbers as time values.")},
        {QStringLiteral("Percentage"), QStringLiteral("Percentage formats multiply the cell value by 100 and display the result with a percent symbol.")},
        {QStringLiteral("Fraction"), QStringLiteral("Fraction formats show the number as a fraction (up to one digit).")},
        {QStringLiteral("Scientific"), QStringLiteral("Scientific formats show the number in exponential notation.")},
        {QStringLiteral("Text"), QStringLiteral("Text format cells are treated as text even when a number is in the cell.")},
    };
    return d.value(c);
}

// The two Calibri entries carry a role in parentheses. fontFromList and listFromFont convert
// between these entries and the plain family names stored in the values.
const QStringList kDialogFonts = {
    QStringLiteral("Calibri Light (Headings)"), QStringLiteral("Calibri (Body)"), QStringLiteral("Agency FB"),
    QStringLiteral("Algerian"), QStringLiteral("Arial"), QStringLiteral("Arial Black"), QStringLiteral("Arial Narrow"),
    QStringLiteral("Cambria"), QStringLiteral("Comic Sans MS"), QStringLiteral("Courier New"), QStringLiteral("Georgia"),
    QStringLiteral("Kruti Dev 010"), QStringLiteral("Mangal"), QStringLiteral("Segoe UI"), QStringLiteral("Tahoma"),
    QStringLiteral("Times New Roman"), QStringLiteral("Trebuchet MS"), QStringLiteral("Verdana")};

QString fontFromList(const QString& item)
{
    if (item == QLatin1String("Calibri Light (Headings)"))
        return QStringLiteral("Calibri Light");
    if (item == QLatin1String("Calibri (Body)"))
        return QStringLiteral("Calibri");
    return item;
}
QString listFromFont(const QString& font)
{
    if (font == QLatin1String("Calibri Light"))
        return QStringLiteral("Calibri Light (Headings)");
    if (font == QLatin1String("Calibri"))
        return QStringLiteral("Calibri (Body)");
    return font;
}

// The thirteen line styles by their dialog names, with None first.
const QList<QPair<QString, QString>>& lineStyles()
{
    // A row of the Style list has the same index as its entry here, so row 0 means no line and row
    // 6 is Thin. The second string is the style key stored in BorderEdge, and None has an empty
    // key.
    static const QList<QPair<QString, QString>> styles = {
        {QStringLiteral("None"), QString()},
        {QStringLiteral("Hair"), QStringLiteral("hair")},
        {QStringLiteral("Dotted"), QStringLiteral("dotted")},
        {QStringLiteral("Dash Dot Dot"), QStringLiteral("dashDotDot")},
        {QStringLiteral("Dash Dot"), QStringLiteral("dashDot")},
        {QStringLiteral("Dashed"), QStringLiteral("dashed")},
        {QStringLiteral("Thin"), QStringLiteral("thin")},
        {QStringLiteral("Medium Dash Dot Dot"), QStringLiteral("mediumDashDotDot")},
        {QStringLiteral("Slanted Dash Dot"), QStringLiteral("slantDashDot")},
        {QStringLiteral("Medium Dash Dot"), QStringLiteral("mediumDashDot")},
        {QStringLiteral("Medium Dashed"), QStringLiteral("mediumDashed")},
        {QStringLiteral("Medium"), QStringLiteral("medium")},
        {QStringLiteral("Thick"), QStringLiteral("thick")},
        {QStringLiteral("Double"), QStringLiteral("double")},
    };
    return styles;
}

// Width is 3 for thick and double, 2 for names starting with medium and for slantDashDot, and 1
// otherwise. Hair and dotted draw dotted. Any other name containing "ash" or "Dot" draws dashed,
// so mediumDashDot gives a 2-pixel dashed pen. An empty colour draws black.
QPen edgePen(const BorderEdge& e)
{
    QPen pen(e.color.isEmpty() ? QColor(Qt::black) : QColor(u'#' + e.color));
    const QString& s = e.style;
    const bool medium = s.startsWith(QLatin1String("medium")) || s == QLatin1String("slantDashDot");
    pen.setWidthF(s == QLatin1String("thick") || s == QLatin1String("double") ? 3 : medium ? 2 : 1);
    if (s == QLatin1String("hair") || s == QLatin1String("dotted"))
        pen.setStyle(Qt::DotLine);
    else if (s.contains(QLatin1String("ash")) || s.contains(QLatin1String("Dot")))
        pen.setStyle(Qt::DashLine);
    return pen;
}

// hex is given without the leading #. The orange border marks the swatch under the pointer.
QString swatchStyle(const QString& hex)
{
    return QStringLiteral("QToolButton { background: #%1; border: 1px solid #bbb; min-width: 14px; min-height: 14px; }"
                          "QToolButton:hover { border: 1px solid #f29436; }").arg(hex);
}

// Swatches are 16 by 16 for the colour menu. The Fill tab resizes its own swatches after creating
// them.
QToolButton* swatch(const QString& hex, const QString& name, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setToolTip(name);
    b->setAccessibleName(name);
    b->setAutoRaise(false);
    b->setFixedSize(16, 16);
    b->setStyleSheet(swatchStyle(hex));
    return b;
}

} // namespace

// ---------------------------------------------------------------- colours

QMenu* colourMenu(QWidget* parent, const QString& noneLabel, const QString& purpose,
                  std::function<void(std::optional<QString>)> pick)
{
    // pick receives a hex string without # for a swatch or for More Colors. It receives nullopt
    // for the none entry, which is added only when noneLabel is not empty.
    auto* menu = new QMenu(parent);
    // The callback is moved into a shared_ptr so the lambdas created later, on first opening,
    // share one copy that lives as long as any of them.
    auto pickShared = std::make_shared<std::function<void(std::optional<QString>)>>(std::move(pick));
    if (!noneLabel.isEmpty())
        QObject::connect(menu->addAction(noneLabel), &QAction::triggered, menu, [pickShared] { (*pickShared)(std::nullopt); });
    // The swatches are made when the menu is first opened: a ribbon carries several of these menus.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, pickShared, purpose] {
        // The built property makes the body of this aboutToShow handler run only once per menu.
        // Later openings reuse the widgets built here.
        if (menu->property("built").toBool())
            return;
        menu->setProperty("built", true);
        auto* grid = new QWidget(menu);
        auto* layout = new QGridLayout(grid);
        layout->setContentsMargins(6, 4, 6, 4);
        layout->setSpacing(2);
        layout->addWidget(new QLabel(QStringLiteral("Theme Colors"), grid), 0, 0, 1, 11);
        const auto& palette = themePalette();
        // Six rows of eleven theme colours are placed. Row 0 goes to grid row 1, and rows 1 to 5
        // skip one row and land on 3 to 7, leaving grid row 2 as a gap below the first row. Grid
        // row 8 holds the Standard Colors label and row 9 the standard swatches.
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 11; ++c) {
                const NamedColour& colour = palette[size_t(r)][size_t(c)];
                QToolButton* b = swatch(colour.hex, colour.name, grid);
                layout->addWidget(b, r + 1 + (r > 0 ? 1 : 0), c);
                QObject::connect(b, &QToolButton::clicked, menu, [menu, pickShared, hex = colour.hex] {
                    // A click on a button inside the menu's widget does not close the menu, so the
                    // handler closes it before passing the colour on.
                    menu->close();
                    (*pickShared)(hex);
                });
            }
        layout->addWidget(new QLabel(QStringLiteral("Standard Colors"), grid), 8, 0, 1, 11);
        int c = 0;
        for (const NamedColour& colour : standardColours()) {
            QToolButton* b = swatch(colour.hex, colour.name, grid);
            layout->addWidget(b, 9, c++);
            QObject::connect(b, &QToolButton::clicked, menu, [menu, pickShared, hex = colour.hex] {
                menu->close();
                (*pickShared)(hex);
            });
        }
        auto* action = new QWidgetAction(menu);
        action->setDefaultWidget(grid);
        menu->addAction(action);
        // More Colors runs a modal ColorsDialog that starts from black and is parented to the
        // menu's parent widget. Only OK reaches pick.
        QObject::connect(menu->addAction(QStringLiteral("More Colors...")), &QAction::triggered, menu, [menu, pickShared, purpose] {
            ColorsDialog d(purpose, QString(), menu->parentWidget());
            if (d.exec() == QDialog::Accepted)
                (*pickShared)(d.colour());
        });
    });
    return menu;
}

ColorsDialog::ColorsDialog(const QString& purpose, const QString& current, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Colors"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(purpose.isEmpty() ? QStringLiteral("Colors") : purpose, this));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Hex: #"), this));
    hex_ = new QLineEdit(this);
    hex_->setObjectName(QStringLiteral("colorsHex"));
    hex_->setMaxLength(6);
    // The validator accepts zero to six hex digits, so partial input can be typed. OK stays
    // disabled until exactly six digits are present.
    hex_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,6}")), hex_));
    // With no current colour, the field and the Current swatch start at 000000.
    const QString start = current.isEmpty() ? QStringLiteral("000000") : current;
    hex_->setText(start);
    row->addWidget(hex_);
    v->addLayout(row);
    auto* swatches = new QHBoxLayout;
    newSwatch_ = new QLabel(QStringLiteral("New"), this);
    auto* currentSwatch = new QLabel(QStringLiteral("Current"), this);
    currentSwatch->setStyleSheet(QStringLiteral("background: #%1; color: white; padding: 8px;").arg(start));
    swatches->addWidget(newSwatch_);
    swatches->addWidget(currentSwatch);
    v->addLayout(swatches);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    v->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enables OK and paints the New swatch only for a full six-digit value. The call after
    // connecting sets the state for the starting text.
    auto update = [this] {
        const bool ok = hex_->text().size() == 6;
        ok_->setEnabled(ok);
        newSwatch_->setStyleSheet(ok ? QStringLiteral("background: #%1; color: white; padding: 8px;").arg(hex_->text())
                                     : QStringLiteral("padding: 8px;"));
    };
    connect(hex_, &QLineEdit::textChanged, this, update);
    update();
}

// The result is upper-cased, so abc123 comes back as ABC123.
QString ColorsDialog::colour() const { return hex_->text().toUpper(); }

// ---------------------------------------------------------------- border preview

BorderPreview::BorderPreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("borderPreview"));
    setMinimumSize(200, 140);
    setCursor(Qt::PointingHandCursor);
}

void BorderPreview::setState(const BorderPositions& borders, bool insideH, bool insideV)
{
    // insideH and insideV tell whether the selection has more than one row or more than one
    // column. Inside lines are painted and clickable only when the matching flag is set.
    borders_ = borders;
    insideH_ = insideH;
    insideV_ = insideV;
    update();
}

void BorderPreview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The 20 by 15 pixel inset must match the box that mousePressEvent computes for hit testing.
    const QRect box = rect().adjusted(20, 15, -20, -15);
    // Corner marks show where the cells are.
    p.setPen(QColor(0xb0, 0xb0, 0xb0));
    for (QPoint c : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        p.drawLine(c.x() - 6, c.y(), c.x() - 2, c.y());
        p.drawLine(c.x(), c.y() - 6, c.x(), c.y() - 2);
    }
    p.setPen(QColor(0x90, 0x90, 0x90));
    p.drawText(box, Qt::AlignCenter, QStringLiteral("Text"));
    auto edge = [&](const QString& pos, QLineF line) {
        const auto it = borders_.find(pos);
        if (it == borders_.end() || !it->second)
            return;
        const BorderEdge& e = *it->second;
        QPen pen = edgePen(e);
        if (e.style == QLatin1String("double")) {
            pen.setWidthF(1);
            p.setPen(pen);
            const QPointF d = line.dx() == 0 ? QPointF(1.5, 0) : QPointF(0, 1.5);
            p.drawLine(line.translated(d));
            p.drawLine(line.translated(-d));
            return;
        }
        p.setPen(pen);
        p.drawLine(line);
    };
    const QRectF b(box);
    edge(QStringLiteral("top"), {b.topLeft(), b.topRight()});
    edge(QStringLiteral("bottom"), {b.bottomLeft(), b.bottomRight()});
    edge(QStringLiteral("left"), {b.topLeft(), b.bottomLeft()});
    edge(QStringLiteral("right"), {b.topRight(), b.bottomRight()});
    // Inside lines are drawn only when the flag is set, even if borders_ holds an edge for them.
    if (insideH_)
        edge(QStringLiteral("insideH"), {QPointF(b.left(), b.center().y()), QPointF(b.right(), b.center().y())});
    if (insideV_)
        edge(QStringLiteral("insideV"), {QPointF(b.center().x(), b.top()), QPointF(b.center().x(), b.bottom())});
    edge(QStringLiteral("diagUp"), {b.bottomLeft(), b.topRight()});
    edge(QStringLiteral("diagDown"), {b.topLeft(), b.bottomRight()});
}

void BorderPreview::mousePressEvent(QMouseEvent* event)
{
    const QRect box = rect().adjusted(20, 15, -20, -15);
    const QPointF p = event->position();
    const double dl = std::abs(p.x() - box.left()), dr = std::abs(p.x() - box.right());
    const double dt = std::abs(p.y() - box.top()), db = std::abs(p.y() - box.bottom());
    const double dh = std::abs(p.y() - box.center().y()), dv = std::abs(p.x() - box.center().x());
    // A disabled inside line gets a distance of 1e9, so it can never be the nearest.
    const double nearest = std::min({dl, dr, dt, db, insideH_ ? dh : 1e9, insideV_ ? dv : 1e9});
    QString pos;
    // A click within 8 pixels of a line picks that line. Ties go to top, then bottom, left, right,
    // insideH and insideV. For example, a click 3 pixels below the top edge, far from the others,
    // gives dt 3 and picks top.
    if (nearest <= 8) {
        pos = nearest == dt ? QStringLiteral("top") : nearest == db ? QStringLiteral("bottom")
            : nearest == dl ? QStringLiteral("left") : nearest == dr ? QStringLiteral("right")
            : nearest == dh ? QStringLiteral("insideH") : QStringLiteral("insideV");
    } else if (box.contains(p.toPoint())) {
        // Inside the box: the diagonal nearer the point.
        const double u = (p.x() - box.left()) / std::max(1, box.width());
        const double w = (p.y() - box.top()) / std::max(1, box.height());
        pos = std::abs(u - w) < std::abs(u - (1 - w)) ? QStringLiteral("diagDown") : QStringLiteral("diagUp");
    }
    // A click outside the box and more than 8 pixels from every line emits nothing.
    if (!pos.isEmpty())
        Q_EMIT positionClicked(pos);
}

// ---------------------------------------------------------------- Format Cells

FormatCellsDialog::FormatCellsDialog(SheetEditor& editor, const QString& tab, QWidget* parent)
    : QDialog(parent), editor_(editor)
{
    setObjectName(QStringLiteral("formatCellsDialog"));
    setWindowTitle(QStringLiteral("Format Cells"));
    // start_ keeps the values the dialog opened with and is passed unchanged to applyFormatCells
    // beside the chosen values. current_ starts as a copy and collects the colour, fill and border
    // choices.
    start_ = formatCellsStart(editor);
    current_ = start_;
    const CellRect sel = editor.selection();
    // A single row disables the inside-horizontal border, and a single column disables the
    // inside-vertical border.
    singleRow_ = sel.rowCount() == 1;
    singleCol_ = sel.colCount() == 1;
    auto* v = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->addTab(buildNumberTab(), QStringLiteral("Number"));
    tabs_->addTab(buildAlignmentTab(), QStringLiteral("Alignment"));
    tabs_->addTab(buildFontTab(), QStringLiteral("Font"));
    tabs_->addTab(buildBorderTab(), QStringLiteral("Border"));
    tabs_->addTab(buildFillTab(), QStringLiteral("Fill"));
    tabs_->addTab(buildProtectionTab(), QStringLiteral("Protection"));
    v->addWidget(tabs_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    v->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { applyAndClose(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // setValues writes into widgets on all six tabs, so it runs only after every tab is built. The
    // tab whose title equals tab becomes current. If none matches, the first tab, Number, stays
    // current.
    setValues(start_);
    for (int i = 0; i < tabs_->count(); ++i)
        if (tabs_->tabText(i) == tab)
            tabs_->setCurrentIndex(i);
}

QWidget* FormatCellsDialog::buildNumberTab()
{
    auto* page = new QWidget(this);
    auto* h = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Category:"), page));
    category_ = new QListWidget(page);
    category_->setObjectName(QStringLiteral("numberCategory"));
    category_->addItems(kCategories);
    category_->setMaximumWidth(130);
    left->addWidget(category_);
    h->addLayout(left);
    auto* right = new QVBoxLayout;
    auto* sampleBox = new QGroupBox(QStringLiteral("Sample"), page);
    auto* sb = new QVBoxLayout(sampleBox);
    sample_ = new QLabel(sampleBox);
    sample_->setObjectName(QStringLiteral("numberSample"));
    sb->addWidget(sample_);
    right->addWidget(sampleBox);
    decimalsRow_ = new QWidget(page);
    auto* dr = new QHBoxLayout(decimalsRow_);
    dr->setContentsMargins(0, 0, 0, 0);
    dr->addWidget(new QLabel(QStringLiteral("Decimal places: "), decimalsRow_));
    decimals_ = new QSpinBox(decimalsRow_);
    decimals_->setRange(0, 10);
    dr->addWidget(decimals_);
    dr->addStretch(1);
    right->addWidget(decimalsRow_);
    symbolRow_ = new QWidget(page);
    auto* sr = new QHBoxLayout(symbolRow_);
    sr->setContentsMargins(0, 0, 0, 0);
    sr->addWidget(new QLabel(QStringLiteral("Symbol: "), symbolRow_));
    symbol_ = new QComboBox(symbolRow_);
    // Each item's data is the bare symbol. setValues finds the item by that data, and values reads
    // it back.
    for (const auto& [sym, name] : QList<QPair<QString, QString>>{{QStringLiteral("₹"), QStringLiteral("₹ English (India)")},
                                                                  {QStringLiteral("$"), QStringLiteral("$ English (United States)")},
                                                                  {QStringLiteral("£"), QStringLiteral("£ English (United Kingdom)")},
                                                                  {QStringLiteral("€"), QStringLiteral("€ Euro (€ 123)")},
                                                                  {QStringLiteral("¥"), QStringLiteral("¥ Chinese (PRC)")}})
        symbol_->addItem(name, sym);
    sr->addWidget(symbol_);
    sr->addStretch(1);
    right->addWidget(symbolRow_);
    // Row 0 is the short date and row 1 the long date, matching longDate.
    dateType_ = new QListWidget(page);
    dateType_->addItems({QStringLiteral("25-10-2026"), QStringLiteral("Sunday, 25 October, 2026")});
    dateType_->setMaximumHeight(48);
    auto* typeLabel = new QLabel(QStringLiteral("Type:"), page);
    right->addWidget(typeLabel);
    right->addWidget(dateType_);
    description_ = new QLabel(page);
    description_->setWordWrap(true);
    right->addWidget(description_);
    right->addStretch(1);
    h->addLayout(right, 1);
    // The Type label is a local widget captured by value, so only this handler shows or hides it,
    // and only for Date.
    connect(category_, &QListWidget::currentRowChanged, this, [this, typeLabel] {
        typeLabel->setVisible(category_->currentItem() && category_->currentItem()->text() == QLatin1String("Date"));
        updateNumberTab();
    });
    connect(decimals_, &QSpinBox::valueChanged, this, [this] { updateNumberTab(); });
    connect(symbol_, &QComboBox::currentIndexChanged, this, [this] { updateNumberTab(); });
    connect(dateType_, &QListWidget::currentRowChanged, this, [this] { updateNumberTab(); });
    return page;
}

void FormatCellsDialog::updateNumberTab()
{
    const FormatCellsValues v = values();
    // Decimal places apply to these five categories. The symbol row applies only to Currency and
    // Accounting, and the date list only to Date.
    const bool decimals = QStringList{QStringLiteral("Number"), QStringLiteral("Currency"), QStringLiteral("Accounting"),
                                      QStringLiteral("Percentage"), QStringLiteral("Scientific")}.contains(v.category);
    decimalsRow_->setVisible(decimals);
    symbolRow_->setVisible(v.category == QLatin1String("Currency") || v.category == QLatin1String("Accounting"));
    dateType_->setVisible(v.category == QLatin1String("Date"));
    description_->setText(categoryDescription(v.category));
    const CellRecord* r = editor_.cells().find(editor_.activeCell());
    // The sample shows the active cell's number when the cell holds one. Otherwise it shows
    // 46320.5 for Date and Time and 1234.5 for the other categories.
    double x = v.category == QLatin1String("Date") || v.category == QLatin1String("Time") ? 46320.5 : 1234.5;
    if (r && r->value.isNumber())
        x = r->value.number();
    // The sample is formatted from the same fields formatCellsFields produces. A non-string
    // numberFormat shows as General, and a missing decimals or currency passes nullopt to
    // displayText.
    const nlohmann::ordered_json f = formatCellsFields(v);
    const QString nf = f["numberFormat"].is_string() ? QString::fromStdString(f["numberFormat"].get<std::string>()) : QStringLiteral("General");
    const std::optional<double> d = f["decimals"].is_number() ? std::optional<double>(f["decimals"].get<double>()) : std::nullopt;
    const std::optional<QString> cur = f["currency"].is_string() ? std::optional<QString>(QString::fromStdString(f["currency"].get<std::string>()))
                                                                 : std::nullopt;
    sample_->setText(displayText(CellValue(x), nf, d, cur));
}

QWidget* FormatCellsDialog::buildAlignmentTab()
{
    auto* page = new QWidget(this);
    auto* h = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    auto* textAlign = new QGroupBox(QStringLiteral("Text alignment"), page);
    auto* form = new QFormLayout(textAlign);
    horizontal_ = new QComboBox(textAlign);
    horizontal_->addItems({QStringLiteral("General"), QStringLiteral("Left (Indent)"), QStringLiteral("Center"),
                           QStringLiteral("Right (Indent)")});
    form->addRow(QStringLiteral("Horizontal:"), horizontal_);
    indent_ = new QLineEdit(textAlign);
    indent_->setObjectName(QStringLiteral("alignmentIndent"));
    indent_->setMaximumWidth(60);
    form->addRow(QStringLiteral("Indent: "), indent_);
    vertical_ = new QComboBox(textAlign);
    vertical_->addItems({QStringLiteral("Top"), QStringLiteral("Center"), QStringLiteral("Bottom")});
    form->addRow(QStringLiteral("Vertical:"), vertical_);
    left->addWidget(textAlign);
    auto* control = new QGroupBox(QStringLiteral("Text control"), page);
    auto* cv = new QVBoxLayout(control);
    wrap_ = new QCheckBox(QStringLiteral("Wrap text"), control);
    shrink_ = new QCheckBox(QStringLiteral("Shrink to fit"), control);
    merge_ = new QCheckBox(QStringLiteral("Merge cells"), control);
    cv->addWidget(wrap_);
    cv->addWidget(shrink_);
    cv->addWidget(merge_);
    left->addWidget(control);
    left->addStretch(1);
    h->addLayout(left, 1);
    auto* orientation = new QGroupBox(QStringLiteral("Orientation"), page);
    auto* ov = new QVBoxLayout(orientation);
    verticalText_ = new QToolButton(orientation);
    verticalText_->setText(QStringLiteral("T\ne\nx\nt"));
    verticalText_->setToolTip(QStringLiteral("Vertical text"));
    verticalText_->setCheckable(true);
    ov->addWidget(verticalText_);
    auto* dr = new QHBoxLayout;
    degrees_ = new QSpinBox(orientation);
    degrees_->setRange(-90, 90);
    dr->addWidget(degrees_);
    dr->addWidget(new QLabel(QStringLiteral("Degrees"), orientation));
    ov->addLayout(dr);
    ov->addStretch(1);
    h->addWidget(orientation);
    // Vertical text only disables the Degrees box. values still reads its value.
    connect(verticalText_, &QToolButton::toggled, degrees_, [this](bool on) { degrees_->setEnabled(!on); });
    return page;
}

QWidget* FormatCellsDialog::buildFontTab()
{
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    g->addWidget(new QLabel(QStringLiteral("Font:"), page), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Font style:"), page), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Size:"), page), 0, 2);
    font_ = new QListWidget(page);
    font_->setObjectName(QStringLiteral("fontList"));
    font_->addItems(kDialogFonts);
    style_ = new QListWidget(page);
    style_->addItems({QStringLiteral("Regular"), QStringLiteral("Italic"), QStringLiteral("Bold"), QStringLiteral("Bold Italic")});
    size_ = new QComboBox(page);
    size_->setObjectName(QStringLiteral("fontSizeBox"));
    size_->setEditable(true);
    // The list comes from SheetRibbon::fontSizes, but the box is editable. values parses whatever
    // is typed.
    for (double s : SheetRibbon::fontSizes())
        size_->addItem(QString::number(s));
    for (QWidget* w : {static_cast<QWidget*>(font_), static_cast<QWidget*>(style_)})
        w->setMaximumHeight(110);
    g->addWidget(font_, 1, 0);
    g->addWidget(style_, 1, 1);
    g->addWidget(size_, 1, 2, Qt::AlignTop);
    g->addWidget(new QLabel(QStringLiteral("Underline:"), page), 2, 0);
    g->addWidget(new QLabel(QStringLiteral("Color:"), page), 2, 1);
    underline_ = new QComboBox(page);
    underline_->addItems({QStringLiteral("None"), QStringLiteral("Single"), QStringLiteral("Double"),
                          QStringLiteral("Single Accounting"), QStringLiteral("Double Accounting")});
    g->addWidget(underline_, 3, 0);
    colour_ = new QToolButton(page);
    colour_->setPopupMode(QToolButton::InstantPopup);
    // A font colour pick goes straight into current_.color, because the menu keeps no state that
    // values could read. nullopt means Automatic.
    colour_->setMenu(colourMenu(colour_, QStringLiteral("Automatic"), QStringLiteral("Font Color"), [this](std::optional<QString> c) {
        current_.color = c;
        colour_->setText(c ? u'#' + *c : QStringLiteral("Automatic"));
        updateFontPreview();
    }));
    g->addWidget(colour_, 3, 1);
    auto* effects = new QGroupBox(QStringLiteral("Effects"), page);
    auto* ev = new QVBoxLayout(effects);
    strike_ = new QCheckBox(QStringLiteral("Strikethrough"), effects);
    superscript_ = new QCheckBox(QStringLiteral("Superscript"), effects);
    subscript_ = new QCheckBox(QStringLiteral("Subscript"), effects);
    for (QCheckBox* b : {strike_, superscript_, subscript_})
        ev->addWidget(b);
    g->addWidget(effects, 4, 0);
    auto* previewBox = new QGroupBox(QStringLiteral("Preview"), page);
    auto* pv = new QVBoxLayout(previewBox);
    fontPreview_ = new QLabel(QStringLiteral("AaBbCcYyZz"), previewBox);
    fontPreview_->setAlignment(Qt::AlignCenter);
    fontPreview_->setMinimumHeight(50);
    pv->addWidget(fontPreview_);
    g->addWidget(previewBox, 4, 1, 1, 2);
    // Superscript and subscript exclude each other. Checking one unchecks the other, whose own
    // toggled handler then runs with off and refreshes the preview again.
    connect(superscript_, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            subscript_->setChecked(false);
        updateFontPreview();
    });
    connect(subscript_, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            superscript_->setChecked(false);
        updateFontPreview();
    });
    connect(font_, &QListWidget::currentRowChanged, this, [this] { updateFontPreview(); });
    connect(style_, &QListWidget::currentRowChanged, this, [this] { updateFontPreview(); });
    connect(size_, &QComboBox::currentTextChanged, this, [this] { updateFontPreview(); });
    connect(underline_, &QComboBox::currentIndexChanged, this, [this] { updateFontPreview(); });
    connect(strike_, &QCheckBox::toggled, this, [this] { updateFontPreview(); });
    return page;
}

void FormatCellsDialog::updateFontPreview()
{
    const FormatCellsValues v = values();
    QFont f(v.font);
    // Points become pixels at 4/3 and are clamped to 6 through 40 pixels so large sizes fit the
    // preview. For example, 11 pt gives lround(14.67) = 15 px, and 72 pt gives 96, clamped to 40.
    f.setPixelSize(std::clamp(int(std::lround(v.size * 4 / 3)), 6, 40));
    f.setBold(v.bold);
    f.setItalic(v.italic);
    // Every underline choice other than None previews as a single underline. An Automatic colour
    // previews black.
    f.setUnderline(v.underline != QLatin1String("None"));
    f.setStrikeOut(v.strike);
    fontPreview_->setFont(f);
    fontPreview_->setStyleSheet(QStringLiteral("color: #%1;").arg(v.color.value_or(QStringLiteral("000000"))));
}

QWidget* FormatCellsDialog::buildBorderTab()
{
    auto* page = new QWidget(this);
    auto* h = new QHBoxLayout(page);
    auto* lineBox = new QGroupBox(QStringLiteral("Line"), page);
    auto* lv = new QVBoxLayout(lineBox);
    lv->addWidget(new QLabel(QStringLiteral("Style:"), lineBox));
    lineStyle_ = new QListWidget(lineBox);
    lineStyle_->setObjectName(QStringLiteral("borderLineStyle"));
    for (const auto& s : lineStyles())
        lineStyle_->addItem(s.first);
    lineStyle_->setCurrentRow(6);   // Thin
    lineStyle_->setMaximumWidth(150);
    lv->addWidget(lineStyle_);
    lv->addWidget(new QLabel(QStringLiteral("Color:"), lineBox));
    lineColour_ = new QToolButton(lineBox);
    lineColour_->setText(QStringLiteral("Automatic"));
    lineColour_->setPopupMode(QToolButton::InstantPopup);
    // The line colour applies only to edges placed after it is chosen. Edges already set keep
    // their colour.
    lineColour_->setMenu(colourMenu(lineColour_, QStringLiteral("Automatic"), QStringLiteral("Colors"),
                                    [this](std::optional<QString> c) { setLineColour(c); }));
    lv->addWidget(lineColour_);
    h->addWidget(lineBox);
    auto* right = new QVBoxLayout;
    auto* presets = new QGroupBox(QStringLiteral("Presets"), page);
    auto* pr = new QHBoxLayout(presets);
    auto* none = new QPushButton(QStringLiteral("None"), presets);
    auto* outline = new QPushButton(QStringLiteral("Outline"), presets);
    auto* inside = new QPushButton(QStringLiteral("Inside"), presets);
    // The Inside preset is disabled only for a single cell. Its handler skips the direction that
    // has just one line.
    inside->setEnabled(!(singleRow_ && singleCol_));
    for (QPushButton* b : {none, outline, inside})
        pr->addWidget(b);
    right->addWidget(presets);
    auto* borderBox = new QGroupBox(QStringLiteral("Border"), page);
    auto* bg = new QGridLayout(borderBox);
    preview_ = new BorderPreview(borderBox);
    // row and col place each button in the grid around the preview, which spans rows 0 to 2 and
    // columns 1 to 4. Top, insideH and bottom run down column 0, and the other five run along row
    // 3.
    struct Pos {
        const char* name;
        const char* position;
        int row, col;
    };
    const Pos positions[] = {{"Top border", "top", 0, 0},           {"Inside horizontal border", "insideH", 1, 0},
                             {"Bottom border", "bottom", 2, 0},     {"Diagonal up border", "diagUp", 3, 0},
                             {"Left border", "left", 3, 1},         {"Inside vertical border", "insideV", 3, 2},
                             {"Right border", "right", 3, 3},       {"Diagonal down border", "diagDown", 3, 4}};
    for (const Pos& p : positions) {
        auto* b = new QToolButton(borderBox);
        // The visible text drops the last word, so "Top border" shows Top and "Diagonal up border"
        // shows "Diagonal up". The full name goes to the tooltip and the accessible name.
        b->setText(QString::fromLatin1(p.name).section(u' ', 0, -2));
        b->setToolTip(QString::fromLatin1(p.name));
        b->setAccessibleName(QString::fromLatin1(p.name));
        b->setObjectName(QStringLiteral("border_") + QString::fromLatin1(p.position));
        const QString position = QString::fromLatin1(p.position);
        if ((position == QLatin1String("insideH") && singleRow_) || (position == QLatin1String("insideV") && singleCol_))
            b->setEnabled(false);
        connect(b, &QToolButton::clicked, this, [this, position] { clickBorder(position); });
        bg->addWidget(b, p.row, p.col);
    }
    bg->addWidget(preview_, 0, 1, 3, 4);
    right->addWidget(borderBox);
    auto* note = new QLabel(QStringLiteral("The selected border style can be applied by clicking the presets, preview diagram or the buttons above."), page);
    note->setWordWrap(true);
    right->addWidget(note);
    h->addLayout(right, 1);
    connect(preview_, &BorderPreview::positionClicked, this, [this](const QString& p) { clickBorder(p); });
    // Builds an edge from the selected style and the line colour. It returns nullopt when None,
    // row 0, is selected or when no row is selected, row −1. An Automatic colour is stored as an
    // empty string.
    auto line = [this]() -> std::optional<BorderEdge> {
        const int row = lineStyle_->currentRow();
        if (row <= 0)
            return std::nullopt;
        return BorderEdge{lineStyles()[row].second, lineColourValue_.value_or(QString())};
    };
    // None sets all eight positions to nullopt instead of erasing their keys.
    connect(none, &QPushButton::clicked, this, [this] {
        for (const char* p : {"top", "bottom", "left", "right", "insideH", "insideV", "diagUp", "diagDown"})
            current_.borders[QString::fromLatin1(p)] = std::nullopt;
        preview_->setState(current_.borders, !singleRow_, !singleCol_);
    });
    // Outline sets the four outer edges to the current line, so with style None it clears them.
    connect(outline, &QPushButton::clicked, this, [this, line] {
        for (const char* p : {"top", "bottom", "left", "right"})
            current_.borders[QString::fromLatin1(p)] = line();
        preview_->setState(current_.borders, !singleRow_, !singleCol_);
    });
    connect(inside, &QPushButton::clicked, this, [this, line] {
        if (!singleRow_)
            current_.borders[QStringLiteral("insideH")] = line();
        if (!singleCol_)
            current_.borders[QStringLiteral("insideV")] = line();
        preview_->setState(current_.borders, !singleRow_, !singleCol_);
    });
    return page;
}

void FormatCellsDialog::setLineColour(const std::optional<QString>& c)
{
    // Affects only edges placed afterwards. Existing edges keep the colour they were given.
    lineColourValue_ = c;
    lineColour_->setText(c ? u'#' + *c : QStringLiteral("Automatic"));
}

void FormatCellsDialog::clickBorder(const QString& position)
{
    // Clicks on inside lines that the selection cannot have are ignored, whether they come from a
    // button or the preview.
    if ((position == QLatin1String("insideH") && singleRow_) || (position == QLatin1String("insideV") && singleCol_))
        return;
    const int row = lineStyle_->currentRow();
    std::optional<BorderEdge> line;
    if (row > 0)
        line = BorderEdge{lineStyles()[row].second, lineColourValue_.value_or(QString())};
    // A click toggles. A position that already holds exactly the current line is cleared, and any
    // other position is set to it. With None selected, every click clears. For example, with Thin
    // and Automatic, a first click on an empty top sets it, a second click removes it, and a click
    // after choosing Thick replaces it.
    auto it = current_.borders.find(position);
    const bool same = it != current_.borders.end() && it->second == line;
    current_.borders[position] = (same || !line) ? std::nullopt : line;
    preview_->setState(current_.borders, !singleRow_, !singleCol_);
}

QWidget* FormatCellsDialog::buildFillTab()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(new QLabel(QStringLiteral("Background Color:"), page));
    auto* noColour = new QPushButton(QStringLiteral("No Color"), page);
    v->addWidget(noColour, 0, Qt::AlignLeft);
    auto* grid = new QGridLayout;
    grid->setSpacing(3);
    // Twenty swatches are laid out ten per row, at row i / 10 and column i % 10.
    const QList<QPair<QString, QString>> swatches = {
        {QStringLiteral("000000"), QStringLiteral("Black")},        {QStringLiteral("FFFFFF"), QStringLiteral("White")},
        {QStringLiteral("C00000"), QStringLiteral("Dark Red")},     {QStringLiteral("FF0000"), QStringLiteral("Red")},
        {QStringLiteral("FFC000"), QStringLiteral("Orange")},       {QStringLiteral("FFFF00"), QStringLiteral("Yellow")},
        {QStringLiteral("92D050"), QStringLiteral("Light Green")},  {QStringLiteral("00B050"), QStringLiteral("Green")},
        {QStringLiteral("00B0F0"), QStringLiteral("Light Blue")},   {QStringLiteral("0070C0"), QStringLiteral("Blue")},
        {QStringLiteral("002060"), QStringLiteral("Dark Blue")},    {QStringLiteral("7030A0"), QStringLiteral("Purple")},
        {QStringLiteral("E7E6E6"), QStringLiteral("Gray")},         {QStringLiteral("44546A"), QStringLiteral("Blue-Gray")},
        {QStringLiteral("4472C4"), QStringLiteral("Blue, Accent 1")}, {QStringLiteral("ED7D31"), QStringLiteral("Orange, Accent 2")},
        {QStringLiteral("A5A5A5"), QStringLiteral("Gray, Accent 3")}, {QStringLiteral("5B9BD5"), QStringLiteral("Blue, Accent 5")},
        {QStringLiteral("70AD47"), QStringLiteral("Green, Accent 6")}, {QStringLiteral("F2F2F2"), QStringLiteral("White, Darker 5%")}};
    int i = 0;
    for (const auto& [hex, name] : swatches) {
        QToolButton* b = swatch(hex, name, page);
        b->setFixedSize(22, 22);
        b->setObjectName(QStringLiteral("fill_") + hex);
        grid->addWidget(b, i / 10, i % 10);
        ++i;
        // The fill choice is kept only in current_.fill, as a hex string without #.
        connect(b, &QToolButton::clicked, this, [this, hex = hex] {
            current_.fill = hex;
            fillSample_->setStyleSheet(QStringLiteral("background: #%1; border: 1px solid #bbb;").arg(hex));
        });
    }
    v->addLayout(grid);
    auto* sampleBox = new QGroupBox(QStringLiteral("Sample"), page);
    auto* sv = new QVBoxLayout(sampleBox);
    fillSample_ = new QLabel(sampleBox);
    fillSample_->setMinimumHeight(40);
    sv->addWidget(fillSample_);
    v->addWidget(sampleBox);
    v->addStretch(1);
    // No Color resets the fill to nullopt, which previews as white.
    connect(noColour, &QPushButton::clicked, this, [this] {
        current_.fill.reset();
        fillSample_->setStyleSheet(QStringLiteral("background: white; border: 1px solid #bbb;"));
    });
    return page;
}

QWidget* FormatCellsDialog::buildProtectionTab()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    // Both boxes are copied to and from the values like the other check boxes.
    locked_ = new QCheckBox(QStringLiteral("Locked"), page);
    hidden_ = new QCheckBox(QStringLiteral("Hidden"), page);
    v->addWidget(locked_);
    v->addWidget(hidden_);
    auto* note = new QLabel(QStringLiteral("Locking cells or hiding formulas has no effect until you protect the worksheet "
                                           "(Review tab, Changes group, Protect Sheet button)."), page);
    note->setWordWrap(true);
    v->addWidget(note);
    v->addStretch(1);
    return page;
}

void FormatCellsDialog::setValues(const FormatCellsValues& v)
{
    // current_ is replaced first so that colour, fill and borders, which are held only there,
    // match v. The widget setters below fire signals that call updateNumberTab and
    // updateFontPreview while the fields are only partly set, so both are called again at the end.
    current_ = v;
    category_->setCurrentRow(int(kCategories.indexOf(v.category)) >= 0 ? int(kCategories.indexOf(v.category)) : 0);
    decimals_->setValue(v.decimals);
    // An unknown symbol makes findData return −1, and std::max turns that into the first item.
    symbol_->setCurrentIndex(std::max(0, symbol_->findData(v.symbol)));
    dateType_->setCurrentRow(v.longDate ? 1 : 0);
    horizontal_->setCurrentText(v.horizontal);
    indent_->setText(v.indentText);
    vertical_->setCurrentText(v.vertical);
    wrap_->setChecked(v.wrap);
    shrink_->setChecked(v.shrink);
    merge_->setChecked(v.merge);
    verticalText_->setChecked(v.verticalText);
    degrees_->setValue(v.degrees);
    // A font missing from the list is appended and selected, so it survives the round trip through
    // values.
    const auto fonts = font_->findItems(listFromFont(v.font), Qt::MatchExactly);
    if (!fonts.isEmpty())
        font_->setCurrentItem(fonts.first());
    else {
        font_->addItem(v.font);
        font_->setCurrentRow(font_->count() - 1);
    }
    // The style rows are 0 Regular, 1 Italic, 2 Bold and 3 Bold Italic. Bold adds 2 and italic
    // adds 1.
    style_->setCurrentRow((v.bold ? 2 : 0) + (v.italic ? 1 : 0));
    size_->setCurrentText(QString::number(v.size));
    underline_->setCurrentText(v.underline);
    colour_->setText(v.color ? u'#' + *v.color : QStringLiteral("Automatic"));
    strike_->setChecked(v.strike);
    superscript_->setChecked(v.superscript);
    subscript_->setChecked(v.subscript);
    preview_->setState(v.borders, !singleRow_, !singleCol_);
    // With no fill, the sample previews as FFFFFF.
    fillSample_->setStyleSheet(QStringLiteral("background: #%1; border: 1px solid #bbb;").arg(v.fill.value_or(QStringLiteral("FFFFFF"))));
    locked_->setChecked(v.locked);
    hidden_->setChecked(v.hidden);
    updateNumberTab();
    updateFontPreview();
}

FormatCellsValues FormatCellsDialog::values() const
{
    // The copy keeps the colour, fill and border choices. Every other field is overwritten from
    // its widget below.
    FormatCellsValues v = current_;   // colours, fill and borders are kept as they are chosen
    // With no category row selected, the category from current_ is kept.
    if (category_->currentItem())
        v.category = category_->currentItem()->text();
    v.decimals = decimals_->value();
    v.symbol = symbol_->currentData().toString();
    v.longDate = dateType_->currentRow() == 1;
    v.horizontal = horizontal_->currentText();
    v.indentText = indent_->text();
    v.vertical = vertical_->currentText();
    v.wrap = wrap_->isChecked();
    v.shrink = shrink_->isChecked();
    v.merge = merge_->isChecked();
    v.verticalText = verticalText_->isChecked();
    v.degrees = degrees_->value();
    if (font_->currentItem())
        v.font = fontFromList(font_->currentItem()->text());
    const int style = style_->currentRow();
    v.bold = style >= 2;
    v.italic = style == 1 || style == 3;
    bool ok = false;
    // Text that does not parse, or parses to a non-finite number, keeps the size from current_.
    // Anything else is clamped to 1 through 409, so 500 becomes 409.
    const double size = size_->currentText().trimmed().toDouble(&ok);
    if (ok && std::isfinite(size))
        v.size = std::clamp(size, 1.0, 409.0);
    v.underline = underline_->currentText();
    v.strike = strike_->isChecked();
    v.superscript = superscript_->isChecked();
    v.subscript = subscript_->isChecked();
    v.locked = locked_->isChecked();
    v.hidden = hidden_->isChecked();
    return v;
}

bool FormatCellsDialog::applyAndClose()
{
    const FormatCellsValues chosen = values();
    // On a problem, the dialog switches to tab index 1, Alignment, shows the warning, and selects
    // the Indent field. It stays open and returns false, and nothing is applied.
    if (auto problem = formatCellsProblem(chosen)) {
        tabs_->setCurrentIndex(1);
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Lekhora Sheets"), *problem, QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("integerAlert"));
        box.exec();
        indent_->setFocus();
        indent_->selectAll();
        return false;
    }
    applyFormatCells(editor_, start_, chosen);
    accept();
    return true;
}

// ---------------------------------------------------------------- one-field dialogs

SheetInputDialog::SheetInputDialog(const Setup& setup, QWidget* parent) : QDialog(parent), setup_(setup)
{
    setObjectName(QStringLiteral("sheetInputDialog"));
    setWindowTitle(setup.title);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(setup.label, this));
    // Setup.note chooses a multi-line note box instead of the line edit. Only one of note_ and
    // field_ is created, and text reads whichever exists.
    if (setup.note) {
        note_ = new QPlainTextEdit(this);
        note_->setObjectName(QStringLiteral("noteField"));
        // Notes are capped at 500 characters when loaded and while typing. The blocker keeps the
        // trimming setPlainText from re-entering this handler, and the cursor is put back at the
        // end.
        note_->setPlainText(setup.initial.left(500));
        note_->setStyleSheet(QStringLiteral("background: #ffffe1;"));
        // The note box is sized to five lines of the current font plus a margin.
        note_->setFixedHeight(note_->fontMetrics().lineSpacing() * 5 + 12);
        v->addWidget(note_);
        connect(note_, &QPlainTextEdit::textChanged, this, [this] {
            const QString t = note_->toPlainText();
            if (t.size() > 500) {
                const QSignalBlocker block(note_);
                note_->setPlainText(t.left(500));
                note_->moveCursor(QTextCursor::End);
            }
        });
    } else {
        field_ = new QLineEdit(setup.initial, this);
        field_->setObjectName(QStringLiteral("inputField"));
        field_->selectAll();
        v->addWidget(field_);
        connect(field_, &QLineEdit::textChanged, this, [this] { check(); });
    }
    problem_ = new QLabel(this);
    problem_->setStyleSheet(QStringLiteral("color: #c00000;"));
    problem_->hide();
    v->addWidget(problem_);
    if (!setup.hint.isEmpty()) {
        auto* hint = new QLabel(setup.hint, this);
        hint->setWordWrap(true);
        hint->setStyleSheet(QStringLiteral("color: #555;"));
        v->addWidget(hint);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setDefault(true);
    v->addWidget(buttons);
    // OK accepts only while check leaves the button enabled.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (ok_->isEnabled())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Running check once here disables OK when the initial text is out of range.
    check();
}

void SheetInputDialog::check()
{
    // Note dialogs and non-numeric fields are never validated, so their OK stays enabled.
    if (!setup_.numeric || !field_)
        return;
    bool ok = false;
    const double x = field_->text().trimmed().toDouble(&ok);
    ok = ok && std::isfinite(x) && (!setup_.minimum || x >= *setup_.minimum) && (!setup_.maximum || x <= *setup_.maximum);
    ok_->setEnabled(ok);
    // The message is rebuilt on every check but shown only on failure. For the row height dialog
    // it reads "Enter a number from 0 to 409."
    QString m = QStringLiteral("Enter a number");
    if (setup_.minimum)
        m += QStringLiteral(" from ") + QString::number(*setup_.minimum);
    if (setup_.maximum)
        m += QStringLiteral(" to ") + QString::number(*setup_.maximum);
    problem_->setText(m + u'.');
    problem_->setVisible(!ok);
}

QString SheetInputDialog::text() const { return note_ ? note_->toPlainText() : field_->text(); }

// ---------------------------------------------------------------- Find and Replace

FindReplaceDialog::FindReplaceDialog(SheetEditor& editor, bool replace, QWidget* parent) : QDialog(parent), editor_(editor)
{
    setObjectName(QStringLiteral("findReplaceDialog"));
    setWindowTitle(QStringLiteral("Find and Replace"));
    auto* v = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    // The two tabs hold empty pages, and the tab widget is cut down to the height of its tab bar.
    // The tabs act only as a switch, and the fields below serve both modes.
    tabs_->addTab(new QWidget(tabs_), QStringLiteral("Find"));
    tabs_->addTab(new QWidget(tabs_), QStringLiteral("Replace"));
    tabs_->setMaximumHeight(tabs_->tabBar()->sizeHint().height() + 2);
    v->addWidget(tabs_);
    auto* form = new QFormLayout;
    what_ = new QLineEdit(this);
    what_->setObjectName(QStringLiteral("findWhat"));
    form->addRow(QStringLiteral("Find what:"), what_);
    with_ = new QLineEdit(this);
    with_->setObjectName(QStringLiteral("replaceWith"));
    withRow_ = new QLabel(QStringLiteral("Replace with:"), this);
    form->addRow(withRow_, with_);
    v->addLayout(form);
    matchCase_ = new QCheckBox(QStringLiteral("Match case"), this);
    entire_ = new QCheckBox(QStringLiteral("Match entire cell contents"), this);
    v->addWidget(matchCase_);
    v->addWidget(entire_);
    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("findResult"));
    result_->setWordWrap(true);
    v->addWidget(result_);
    auto* row = new QHBoxLayout;
    replaceAll_ = new QPushButton(QStringLiteral("Replace All"), this);
    replace_ = new QPushButton(QStringLiteral("Replace"), this);
    findNext_ = new QPushButton(QStringLiteral("Find Next"), this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    findNext_->setDefault(true);
    row->addWidget(replaceAll_);
    row->addWidget(replace_);
    row->addStretch(1);
    row->addWidget(findNext_);
    row->addWidget(close);
    v->addLayout(row);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int i) { showTab(i == 1); });
    connect(what_, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    // Each button passes the current options to findNext, replaceOne or replaceAll and shows the
    // message it returns.
    connect(findNext_, &QPushButton::clicked, this, [this] { result_->setText(findNext(editor_, options())); });
    connect(replace_, &QPushButton::clicked, this, [this] { result_->setText(replaceOne(editor_, options())); });
    connect(replaceAll_, &QPushButton::clicked, this, [this] { result_->setText(replaceAll(editor_, options())); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    showTab(replace);
}

void FindReplaceDialog::showTab(bool replace)
{
    // Blocking tabs_ keeps setCurrentIndex here from calling showTab again through currentChanged.
    const QSignalBlocker block(tabs_);
    tabs_->setCurrentIndex(replace ? 1 : 0);
    with_->setVisible(replace);
    withRow_->setVisible(replace);
    replace_->setVisible(replace);
    replaceAll_->setVisible(replace);
    updateButtons();
    what_->setFocus();
}

FindOptions FindReplaceDialog::options() const
{
    FindOptions o;
    o.what = what_->text();
    o.with = with_->text();
    o.matchCase = matchCase_->isChecked();
    o.entireCell = entire_->isChecked();
    return o;
}

void FindReplaceDialog::updateButtons()
{
    // Find Next needs a non-empty search text. Replace and Replace All also need the sheet to be
    // unlocked at the time this runs.
    const bool any = !what_->text().isEmpty();
    findNext_->setEnabled(any);
    replace_->setEnabled(any && !editor_.locked());
    replaceAll_->setEnabled(any && !editor_.locked());
}

} // namespace lekhora::sheet::ui
