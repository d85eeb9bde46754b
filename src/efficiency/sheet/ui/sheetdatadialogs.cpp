/*
 * Builds the dialogs of the sheet's data commands (sort, series, paste special, insert and delete,
 * go to special, hyperlinks, names, validation, text to columns, conditional rules, insert
 * function, and the filter list). Each builder creates an unshown dialog and connects its accepted
 * signal to one named SheetRibbon command whose JSON arguments it gathers from the widgets. Many
 * builders capture the editor and the command runner by reference, so both must outlive the
 * dialog. makeDataDialog reads a request of the form "name" or "name:detail", runs some requests
 * straight away as commands and returns null, and otherwise returns the matching dialog for the
 * caller to show. isDataDialog tells which request names it accepts.
 */
#include "efficiency/sheet/ui/sheetdatadialogs.h"

#include "efficiency/sheet/cellentry.h"
#include "efficiency/sheet/cellstore.h"
#include "efficiency/sheet/functioncatalogue.h"
#include "efficiency/sheet/numbertext.h"
#include "efficiency/sheet/sheetdatatools.h"
#include "efficiency/sheet/sheeteditor.h"
#include "efficiency/sheet/sheetjson.h"
#include "efficiency/sheet/sheetribbon.h"
#include "efficiency/sheet/sheetsettings.h"
#include "efficiency/sheet/ui/sheetgridview.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace lekhora::sheet::ui {

using nlohmann::ordered_json;

namespace {

// Creates the dialog with a vertical layout and hands that layout back through body, so callers
// can add rows before the buttons.
QDialog* frame(QWidget* parent, const QString& title, QVBoxLayout*& body)
{
    auto* d = new QDialog(parent);
    d->setWindowTitle(title);
    d->setObjectName(QStringLiteral("sheetDataDialog"));
    body = new QVBoxLayout(d);
    return d;
}

// OK and Cancel at the bottom right; `okText` names the primary button.
QPushButton* buttons(QDialog* d, QVBoxLayout* body, const QString& okText = QStringLiteral("OK"))
{
    auto* box = new QDialogButtonBox(d);
    // The OK button is the default, so Enter accepts. A disabled default button cannot accept,
    // which lets the update lambdas below block accept until the input is valid.
    QPushButton* ok = box->addButton(okText, QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    box->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    QObject::connect(box, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, d, &QDialog::reject);
    body->addWidget(box);
    return ok;
}

// A group of radio buttons; returns the group (ids in order).
QButtonGroup* radios(QWidget* parent, QVBoxLayout* body, const QString& title, const QStringList& labels, int checked)
{
    auto* box = new QGroupBox(title, parent);
    auto* col = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < labels.size(); ++i) {
        auto* b = new QRadioButton(labels[i], box);
        // Each button's id is its position in labels, so the accept handlers index their static
        // name tables by checkedId. A checked index outside the list leaves no button checked.
        group->addButton(b, i);
        col->addWidget(b);
        if (i == checked)
            b->setChecked(true);
    }
    body->addWidget(box);
    return group;
}

std::optional<double> numberIn(const QString& s)
{
    const auto n = readPlainNumber(s.trimmed());
    // Accepts only finite numbers, so NaN and infinity count as invalid input.
    return n && std::isfinite(*n) ? n : std::nullopt;
}

QString absoluteSelection(const SheetEditor& e)
{
    const CellRect r = e.selection();
    auto abs = [](CellAddress a) { return QStringLiteral("$%1$%2").arg(columnLetters(a.col)).arg(a.row); };
    // Gives the selection with $ signs: B2:D5 becomes $B$2:$D$5, and a single cell C7 becomes
    // $C$7.
    return r.isSingleCell() ? abs(r.topLeft()) : abs(r.topLeft()) + u':' + abs(r.bottomRight());
}

// ---------------------------------------------------------------- Sort

QDialog* sortDialog(SheetEditor& e, SheetRibbon& commands, QWidget* parent)
{
    QVBoxLayout* body = nullptr;
    QDialog* d = frame(parent, QStringLiteral("Sort"), body);
    // The column list and the header check both come from the data range around the selection, not
    // from the selection itself.
    const CellRect range = dataRangeOf(e);
    auto* top = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("+ Add Level"), d);
    auto* del = new QPushButton(QStringLiteral("✕ Delete Level"), d);
    // Only one sort level is offered. The level buttons are shown for layout but stay disabled.
    add->setEnabled(false);
    del->setEnabled(false);
    auto* headers = new QCheckBox(QStringLiteral("My data has headers"), d);
    headers->setChecked(hasHeaderRow(e.cells(), e.settings(), range));
    top->addWidget(add);
    top->addWidget(del);
    top->addStretch();
    top->addWidget(headers);
    body->addLayout(top);
    auto* row = new QHBoxLayout;
    auto* column = new QComboBox(d);
    column->setObjectName(QStringLiteral("sortColumn"));
    auto* on = new QComboBox(d);
    on->addItem(QStringLiteral("Values"));
    auto* order = new QComboBox(d);
    order->setObjectName(QStringLiteral("sortOrder"));
    order->addItem(QStringLiteral("A to Z / Smallest to Largest"));
    order->addItem(QStringLiteral("Z to A / Largest to Smallest"));
    // Names each column after its header cell when headers are on and that cell is a number or
    // non-empty text. Otherwise it uses "Column X". The column index is stored as item data.
    auto fillColumns = [&e, range, column, headers] {
        const int keep = column->currentIndex();
        column->clear();
        for (int c = range.left; c <= range.right; ++c) {
            const CellRecord* h = e.cells().find(range.top, c);
            const QString name = headers->isChecked() && h && !h->value.isNull() && !(h->value.isText() && h->value.text().isEmpty())
                ? (h->value.isText() ? h->value.text() : shortestNumberText(h->value.number()))
                : QStringLiteral("Column ") + columnLetters(c);
            column->addItem(name, c);
        }
        const int active = e.activeCell().col;
        // On refill the previous choice is kept by position. On the first fill it starts at the
        // active cell's column, clamped into the range: with a range of C to F and the active cell
        // in B, clamp(−1, 0, 3) picks C.
        column->setCurrentIndex(keep >= 0 ? keep : std::clamp(active - range.left, 0, column->count() - 1));
    };
    fillColumns();
    // Toggling headers rebuilds the names, since the top row then is or is not data.
    QObject::connect(headers, &QCheckBox::toggled, d, fillColumns);
    row->addWidget(new QLabel(QStringLiteral("Column"), d));
    row->addWidget(new QLabel(QStringLiteral("Sort by"), d));
    row->addWidget(column, 1);
    row->addWidget(new QLabel(QStringLiteral("Sort On"), d));
    row->addWidget(on);
    row->addWidget(new QLabel(QStringLiteral("Order"), d));
    row->addWidget(order);
    body->addLayout(row);
    buttons(d, body);
    QObject::connect(d, &QDialog::accepted, d, [&commands, column, order, headers] {
        // Sends the column as letters, so it does not depend on the range's left edge. Index 1 of
        // the order list means descending.
        commands.run(QStringLiteral("sort"), {{"column", columnLetters(column->currentData().toInt()).toStdString()},
                                              {"descending", order->currentIndex() == 1},
                                              {"header", headers->isChecked()}});
    });
    return d;
}

// ---------------------------------------------------------------- Series

QDialog* seriesDialog(SheetEditor& e, SheetRibbon& commands, QWidget* parent)
{
    QVBoxLayout* body = nullptr;
    QDialog* d = frame(parent, QStringLiteral("Series"), body);
    const CellRect sel = e.selection();
    auto* groups = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* mid = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    QButtonGroup* in = radios(d, left, QStringLiteral("Series in"), {QStringLiteral("Rows"), QStringLiteral("Columns")},
                              sel.rowCount() >= sel.colCount() ? 1 : 0);
    QButtonGroup* type = radios(d, mid, QStringLiteral("Type"),
                                {QStringLiteral("Linear"), QStringLiteral("Growth"), QStringLiteral("Date"), QStringLiteral("AutoFill")}, 0);
    QButtonGroup* unit = radios(d, right, QStringLiteral("Date unit"),
                                {QStringLiteral("Day"), QStringLiteral("Weekday"), QStringLiteral("Month"), QStringLiteral("Year")}, 0);
    groups->addLayout(left);
    groups->addLayout(mid);
    groups->addLayout(right);
    body->addLayout(groups);
    auto* trend = new QCheckBox(QStringLiteral("Trend"), d);
    body->addWidget(trend);
    auto* form = new QFormLayout;
    auto* step = new QLineEdit(QStringLiteral("1"), d);
    step->setObjectName(QStringLiteral("seriesStep"));
    auto* stop = new QLineEdit(d);
    stop->setObjectName(QStringLiteral("seriesStop"));
    form->addRow(QStringLiteral("Step value: "), step);
    form->addRow(QStringLiteral("Stop value: "), stop);
    body->addLayout(form);
    QPushButton* ok = buttons(d, body);
    // Enforces the type rules: the date units apply only to Date (id 2), Trend only to Linear or
    // Growth, and AutoFill (id 3) takes no step or stop. Trend replaces the step, and an empty
    // stop is allowed.
    auto update = [=] {
        const int t = type->checkedId();
        for (QAbstractButton* b : unit->buttons())
            b->setEnabled(t == 2);
        trend->setEnabled(t == 0 || t == 1);
        step->setEnabled(t != 3 && !((t == 0 || t == 1) && trend->isChecked()));
        stop->setEnabled(t != 3);
        // A disabled field counts as valid, so OK depends only on the fields that are in use.
        const bool stepOk = !step->isEnabled() || numberIn(step->text());
        const bool stopOk = !stop->isEnabled() || stop->text().trimmed().isEmpty() || numberIn(stop->text());
        ok->setEnabled(stepOk && stopOk);
    };
    QObject::connect(type, &QButtonGroup::idClicked, d, update);
    QObject::connect(trend, &QCheckBox::toggled, d, update);
    QObject::connect(step, &QLineEdit::textChanged, d, update);
    QObject::connect(stop, &QLineEdit::textChanged, d, update);
    update();
    QObject::connect(d, &QDialog::accepted, d, [&commands, in, type, unit, trend, step, stop] {
        static const char* types[] = {"linear", "growth", "date", "autofill"};
        static const char* units[] = {"day", "weekday", "month", "year"};
        // The date unit is always sent, even for types that ignore it. Trend is sent as true only
        // when its checkbox is enabled and ticked.
        ordered_json args = {{"in", in->checkedId() == 0 ? "rows" : "columns"}, {"type", types[type->checkedId()]},
                             {"unit", units[unit->checkedId()]}, {"trend", trend->isEnabled() && trend->isChecked()}};
        if (step->isEnabled())
            args["step"] = *numberIn(step->text());
        if (stop->isEnabled() && !stop->text().trimmed().isEmpty())
            args["stop"] = *numberIn(stop->text());
        commands.run(QStringLiteral("fillSeries"), args);
    });
    return d;
}

// ---------------------------------------------------------------- Paste Special

QDialog* pasteSpecialDialog(SheetRibbon& commands, QWidget* parent)
{
    QVBoxLayout* body = nullptr;
    QDialog* d = frame(parent, QStringLiteral("Paste Special"), body);
    // The seven labels map in order to the keys in pastes in the accept handler. Both start at
    // index 0, "All" and "None".
    QButtonGroup* paste = radios(d, body, QStringLiteral("Paste"),
                                 {QStringLiteral("All"), QStringLiteral("Formulas"), QStringLiteral("Values"), QStringLiteral("Formats"),
                                  QStringLiteral("Comments"), QStringLiteral("All except borders"), QStringLiteral("Column widths")},
                                 0);
    QButtonGroup* op = radios(d, body, QStringLiteral("Operation"),
                              {QStringLiteral("None"), QStringLiteral("Add"), QStringLiteral("Subtract"), QStringLiteral("Multiply"),
                               QStringLiteral("Divide")},
                              0);
    auto* skip = new QCheckBox(QStringLiteral("Skip blanks"), d);
    auto* transpose = new QCheckBox(QStringLiteral("Transpose"), d);
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(skip);
    ticks->addWidget(transpose);
    body->addLayout(ticks);
    buttons(d, body);
    QObject::connect(d, &QDialog::accepted, d, [&commands, paste, op, skip, transpose] {
        static const char* pastes[] = {"all", "formulas", "values", "formats", "comments", "noBorders", "columnWidths"};
        static const char* ops[] = {"none", "add", "subtract", "multiply", "divide"};
        // The operation and the two ticks go with every paste kind. Whether they apply is left to
        // the pasteSpecial command.
        commands.run(QStringLiteral("pasteSpecial"), {{"paste", pastes[paste->checkedId()]}, {"operation", ops[op->checkedId()]},
                                                      {"skipBlanks", skip->isChecked()}, {"transpose", transpose->isChecked()}});
    });
    return d;
}

// ---------------------------------------------------------------- Insert / Delete

QDialog* insertDeleteDialog(bool insert, SheetRibbon& commands, QWidget* parent)
{
    QVBoxLayout* body = nullptr;
    QDialog* d = frame(parent, insert ? QStringLiteral("Insert") : QStringLiteral("Delete"), body);
    // The insert and delete lists differ only in shift direction. Both map to the shift keys in
    // the same order in the accept handler.
    const QStringList labels = insert ? QStringList{QStringLiteral("Shift cells right"), QStringLiteral("Shift cells down"),
                                                    QStringLiteral("Entire row"), QStringLiteral("Entire column")}
                                      : QStringList{QStringLiteral("Shift cells left"), QStringLiteral("Shift cells up"),
                                                    QStringLiteral("Entire row"), QStringLiteral("Entire column")};
    // Starts on the second choice, shifting cells down for insert and up for delete.
    QButtonGroup* choice = radios(d, body, insert ? QStringLiteral("Insert") : QStringLiteral("Delete"), labels, 1);
    buttons(d, body);
    QObject::connect(d, &QDialog::accepted, d, [&commands, choice, insert] {
        static const char* ins[] = {"right", "down", "row", "column"};
        static const char* del[] = {"left", "up", "row", "column"};
        commands.run(insert ? QStringLiteral("insertCells") : QStringLiteral("deleteCells"),
                     {{"shift", (insert ? ins : del)[choice->checkedId()]}});
    });
    return d;
}

// ---------------------------------------------------------------- Go To Special

QDialog* goToSpecialDialog(SheetRibbon& commands, QWidget* parent)
{
    QVBoxLayout* body = nullptr;
    QDialog* d = frame(parent, QStringLiteral("Go To Special"), body);
    QButtonGroup* choice = radios(d, body, QStringLiteral("Select"),
                                  {QStringLiteral("Comments"), QStringLiteral("Constants"), QStringLiteral("Formulas"), QStringLiteral("Blanks"),
                                   QStringLiteral("Conditional formats"), QStringLiteral("Data validation")},
                                  0);
    buttons(d, body);
    QObject::connect(d, &QDialog::accepted, d, [&commands, choice] {
        // The six labels map in order to these selection keys.
        static const char* kinds[] = {"comments", "constants", "formulas", "blanks", "conditionalFormats", "dataValidation"};
        commands.run(QStringLiteral("goToSpecial"), {{"select", kinds[choice->checkedId()]}});
    });
    return d;
}

// ---------------------------------------------------------------- Hyperlink

QDialog* hyperlinkDialog(SheetEditor& e, SheetRibbon& commands, QWidget* parent)
{
    QVBoxLayout* body = nullptr;
    QDialog* d = frame(parent, QStringLiteral("Insert Hyperlink"), body);
    const CellRecord* cell = e.cells().find(e.activeCell());
    auto* form = new QFormLayout;
    auto* text = new QLineEdit(d);
    if (cell)
        text->setText(cell->value.isNumber() ? shortestNumberText(cell->value.number()) : cell->value.isText() ? cell->value.text() : QString());
    // An existing link is shown for editing, and the address is limited to 500 characters.
    auto* address = new QLineEdit(cell && cell->link ? *cell->link : QString(), d);
    address->setPlaceholderText(QStringLiteral("https://www.example.com or a cell such as A1"));
    address->setMaxLength(500);
    form->addRow(QStringLiteral("Text to display:"), text);
    form->addRow(QStringLiteral("Address:"), address);
    body->addLayout(form);
    // The remove button appears only when the cell already has a link. It runs its command and
    // then rejects, so the hyperlink command does not run afterwards.
    if (cell && cell->link) {
        auto* remove = new QPushButton(QStringLiteral("Remove Link"), d);
        QObject::connect(remove, &QPushButton::clicked, d, [&commands, d] {
            commands.run(QStringLiteral("removeHyperlink"), ordered_json::object());
            d->reject();
        });
        body->addWidget(remove, 0, Qt::AlignLeft);
    }
    QPushButton* ok = buttons(d, body);
    // An empty or blank address blocks OK. The display text may be empty.
    auto update = [ok, address] { ok->setEnabled(!address->text().trimmed().isEmpty()); };
    QObject::connect(address, &QLineEdit::textChanged, d, update);
    update();
    QObject::connect(d, &QDialog::accepted, d, [&commands, text, address] {
        commands.run(QStringLiteral("hyperlink"), {{"text", text->text().toStdString()}, {"address", address->text().toStdString()}});
    });
    return d;
}

// ---------------------------------------------------------------- Names

bool nameEntryValid(const QString& name, const QString& ref)
{
    // Accepts an optional leading =, then a cell of one or two letters and one to three digits,
    // each part optionally prefixed by $, and an optional second cell after a colon. "=$A$1:$B$10"
    // matches, while "Sheet1!A1" and "A1234" do not.
    static const QRegularExpression form(QStringLiteral("^=?\\$?[A-Za-z]{1,2}\\$?[0-9]{1,3}(:\\$?[A-Za-z]{1,2}\\$?[0-9]{1,3})?$"));
    return isValidDefinedName(name.trimmed()) && form.match(ref.trimmed()).hasMatch();
}

QDialog* newNameDialog(SheetEditor& e, SheetRibbon& commands, QWidget* parent)
{
    QVBoxLayout* body = nullptr;
    QDialog* d = frame(parent, QStringLiteral("New Name"), body);
    auto* form = new QFormLayout;
    auto* name = new QLineEdit(d);
    name->setObjectName(QStringLiteral("newNameField"));
    auto* scope = new QComboBox(d);
    // Workbook is the only scope offered.
    scope->addItem(QStringLiteral("Workbook"));
    // Starts from the current selection in absolute form.
    auto* ref = new QLineEdit(absoluteSelection(e), d);
    form->addRow(QStringLiteral("Name:"), name);
    form->addRow(QStringLiteral("Scope:"), scope);
    form->addRow(QStringLiteral("Refers to:"), ref);
    body->addLayout(form);
    auto* problem = new QLabel(d);
    problem->setStyleSheet(QStringLiteral("color: #C00000;"));
    problem->setWordWrap(true);
    body->addWidget(problem);
    QPushButton* ok = buttons(d, body);
    auto update = [=] {
        const bool valid = nameEntryValid(name->text(), ref->text());
        ok->setEnabled(valid);
        // The explanation appears only once a name has been typed, so a fresh dialog opens without
        // an error.
        problem->setText(!valid && !name->text().trimmed().isEmpty()
                             ? QStringLiteral("The name must start with a letter or _, have no spaces, and must not look like a cell reference.")
                             : QString());
    };
    QObject::connect(name, &QLineEdit::textChanged, d, update);
    QObject::connect(ref, &QLineEdit::textChanged, d, update);
    update();
    QObject::connect(d, &QDialog::accepted, d, [&commands, name, ref] {
        commands.run(QStringLiteral("defineName"), {{"name", name->text().trimmed().toStdString()}, {"refersTo", ref->text().trimmed().toStdString()}});
    });
    return d;
}

QDialog* nameManagerDialog(SheetEditor& e, SheetRibbon& commands, QWidget* parent)
{
    QVBoxLayout* body = nullptr;
    QDialog* d = frame(parent, QStringLiteral("Name Manager"), body);
    auto* top = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("New..."), d);
    auto* del = new QPushButton(QStringLiteral("Delete"), d);
    top->addWidget(add);
    top->addWidget(del);
    top->addStretch();
    body->addLayout(top);
    auto* table = new QTableWidget(0, 3, d);
    table->setObjectName(QStringLiteral("nameTable"));
    table->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Refers To"), QStringLiteral("Scope")});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    body->addWidget(table);
    auto fill = [&e, table, del] {
        table->setRowCount(0);
        // Lists every entry of the definedNames object in the settings, with the stored reference
        // shown after "=". If definedNames is missing or not an object, the table shows the
        // empty-state row.
        const auto it = e.settings().find("definedNames");
        if (it != e.settings().end() && it->is_object())
            for (auto n = it->begin(); n != it->end(); ++n) {
                const int r = table->rowCount();
                table->insertRow(r);
                table->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(n.key())));
                table->setItem(r, 1, new QTableWidgetItem(u'=' + textOf(n.value())));
                table->setItem(r, 2, new QTableWidgetItem(QStringLiteral("Workbook")));
            }
        const bool none = table->rowCount() == 0;
        // The placeholder row sets only its first column, and the delete handler relies on that to
        // tell it from a real name.
        if (none) {
            table->insertRow(0);
            table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("No names defined.")));
        }
        // Deleting is disabled when there are no names or the sheet is locked.
        del->setEnabled(!none && !e.locked());
    };
    fill();
    QObject::connect(del, &QPushButton::clicked, d, [&commands, table, fill] {
        const int r = table->currentRow();
        // Ignores deletes with no current row and deletes on the placeholder row, which has no
        // scope item.
        if (r < 0 || !table->item(r, 2))
            return;
        commands.run(QStringLiteral("deleteName"), {{"name", table->item(r, 0)->text().toStdString()}});
        // Refreshes at once from the settings, which the command is expected to have updated.
        fill();
    });
    QObject::connect(add, &QPushButton::clicked, d, [&e, &commands, d, fill] {
        // The new-name dialog is a child of the manager and deletes itself on close. Any close,
        // accepted or not, refills the table.
        QDialog* n = newNameDialog(e, commands, d);
        n->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(n, &QDialog::finished, d, fill);
        n->open();
    });
    auto* close = new QDialogButtonBox(d);
    // Only a Close button is offered. Changes happen through New and Delete, each of which runs
    // its own command.
    close->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    QObject::connect(close, &QDialogButtonBox::rejected, d, &QDialog::reject);
    body->addWidget(close);
    d->resize(460, 300);
    return d;
}

// ---------------------------------------------------------------- Data Validation

QDialog* validationDialog(SheetEditor& e, SheetRibbon& commands, QWidget* parent)
{
    QVBoxLayout* body = nullptr;
    QDialog* d = frame(parent, QStringLiteral("Data Validation"), body);
    // Prefills from the rule that applies to the active cell, if any.
    const auto rule = validationRuleFor(e.settings(), e.activeCell());
    auto* tabs = new QTabWidget(d);
    auto* settings = new QWidget(tabs);
    auto* alert = new QWidget(tabs);
    tabs->addTab(settings, QStringLiteral("Settings"));
    tabs->addTab(alert, QStringLiteral("Error Alert"));
    body->addWidget(tabs);
    auto* sform = new QFormLayout(settings);
    sform->addRow(new QLabel(QStringLiteral("Validation criteria"), settings));
    auto* allow = new QComboBox(settings);
    allow->setObjectName(QStringLiteral("validationAllow"));
    const QStringList kinds = {QStringLiteral("any"), QStringLiteral("whole"), QStringLiteral("decimal"), QStringLiteral("list"),
                               QStringLiteral("date"), QStringLiteral("textLength")};
    const QStringList kindNames = {QStringLiteral("Any value"), QStringLiteral("Whole number"), QStringLiteral("Decimal"),
                                   QStringLiteral("List"), QStringLiteral("Date"), QStringLiteral("Text length")};
    for (int i = 0; i < kinds.size(); ++i)
        allow->addItem(kindNames[i], kinds[i]);
    auto* data = new QComboBox(settings);
    const QStringList ops = {QStringLiteral("between"), QStringLiteral("notBetween"), QStringLiteral("equal"), QStringLiteral("notEqual"),
                             QStringLiteral("greater"), QStringLiteral("less"), QStringLiteral("greaterOrEqual"), QStringLiteral("lessOrEqual")};
    const QStringList opNames = {QStringLiteral("between"), QStringLiteral("not between"), QStringLiteral("equal to"),
                                 QStringLiteral("not equal to"), QStringLiteral("greater than"), QStringLiteral("less than"),
                                 QStringLiteral("greater than or equal to"), QStringLiteral("less than or equal to")};
    for (int i = 0; i < ops.size(); ++i)
        data->addItem(opNames[i], ops[i]);
    auto* first = new QLineEdit(settings);
    auto* second = new QLineEdit(settings);
    auto* source = new QLineEdit(settings);
    source->setPlaceholderText(QStringLiteral("Yes,No,Maybe"));
    auto* firstLabel = new QLabel(QStringLiteral("Minimum:"), settings);
    auto* secondLabel = new QLabel(QStringLiteral("Maximum:"), settings);
    auto* dataLabel = new QLabel(QStringLiteral("Data:"), settings);
    auto* sourceLabel = new QLabel(QStringLiteral("Source:"), settings);
    sform->addRow(QStringLiteral("Allow:"), allow);
    sform->addRow(dataLabel, data);
    sform->addRow(firstLabel, first);
    sform->addRow(secondLabel, second);
    sform->addRow(sourceLabel, source);
    auto* aform = new QFormLayout(alert);
    aform->addRow(new QLabel(QStringLiteral("When user enters invalid data, show this error alert:"), alert));
    auto* title = new QLineEdit(alert);
    auto* message = new QLineEdit(alert);
    aform->addRow(QStringLiteral("Title:"), title);
    aform->addRow(QStringLiteral("Error message:"), message);
    if (rule) {
        // An unknown stored type or operator gives index −1, which becomes 0, so the dialog falls
        // back to "Any value" and "between".
        allow->setCurrentIndex(std::max<int>(0, int(kinds.indexOf(rule->type))));
        data->setCurrentIndex(std::max<int>(0, int(ops.indexOf(rule->op.isEmpty() ? QStringLiteral("between") : rule->op))));
        // Stored bounds may be JSON numbers or text. Numbers are shown in their shortest form.
        auto text = [](const ordered_json& j) { return j.is_number() ? shortestNumberText(j.get<double>()) : textOf(j); };
        first->setText(text(rule->value1));
        second->setText(text(rule->value2));
        source->setText(rule->list);
        title->setText(rule->title);
        message->setText(rule->message);
    }
    auto* clear = new QPushButton(QStringLiteral("Clear All"), d);
    body->addWidget(clear, 0, Qt::AlignLeft);
    QPushButton* ok = buttons(d, body);
    auto update = [=] {
        const QString kind = allow->currentData().toString();
        const QString op = data->currentData().toString();
        const bool list = kind == QLatin1String("list");
        // "Any value" needs no fields, List needs only a source, and every other kind needs an
        // operator and bounds.
        const bool bounds = kind != QLatin1String("any") && !list;
        const bool two = op == QLatin1String("between") || op == QLatin1String("notBetween");
        dataLabel->setVisible(bounds);
        data->setVisible(bounds);
        firstLabel->setVisible(bounds);
        first->setVisible(bounds);
        secondLabel->setVisible(bounds && two);
        second->setVisible(bounds && two);
        sourceLabel->setVisible(list);
        source->setVisible(list);
        // Chooses the first field's caption from the operator: between and not between give
        // Minimum, equal and not equal give Value, greater-than forms give Minimum, and less-than
        // forms give Maximum.
        firstLabel->setText(two ? QStringLiteral("Minimum:")
                                : op.startsWith(QLatin1String("equal")) || op == QLatin1String("notEqual") ? QStringLiteral("Value:")
                                : op.startsWith(QLatin1String("greater"))                                     ? QStringLiteral("Minimum:")
                                                                                                              : QStringLiteral("Maximum:"));
        const QString dateHint = kind == QLatin1String("date") ? QStringLiteral("e.g. 15/08/2024") : QString();
        first->setPlaceholderText(dateHint);
        second->setPlaceholderText(dateHint);
        // OK needs what the visible fields require: a source for List, and for bounded kinds the
        // first value, plus the second for the two-bound operators.
        ok->setEnabled(kind == QLatin1String("any") || (list && !source->text().trimmed().isEmpty())
                       || (bounds && !first->text().trimmed().isEmpty() && (!two || !second->text().trimmed().isEmpty())));
    };
    for (QLineEdit* f : {first, second, source})
        QObject::connect(f, &QLineEdit::textChanged, d, update);
    QObject::connect(allow, &QComboBox::currentIndexChanged, d, update);
    QObject::connect(data, &QComboBox::currentIndexChanged, d, update);
    update();
    QObject::connect(clear, &QPushButton::clicked, d, [&commands, d] {
        // Clearing runs its own command and then rejects, so the dataValidation command does not
        // follow.
        commands.run(QStringLiteral("clearValidation"), ordered_json::object());
        d->reject();
    });
    QObject::connect(d, &QDialog::accepted, d, [&commands, allow, data, first, second, source, title, message] {
        // All fields are sent as raw text, hidden ones included, and the command reads the ones
        // that match the chosen kind.
        commands.run(QStringLiteral("dataValidation"),
                     {{"allow", allow->currentData().toString().toStdString()}, {"operator", data->currentData().toString().toStdString()},
                      {"value1", first->text().toStdString()}, {"value2", second->text().toStdString()},
                      {"list", source->text().toStdString()}, {"title", title->text().toStdString()},
                      {"message", message->text().toStdString()}});
    });
    return d;
}

// ---------------------------------------------------------------- Text to Columns

QDialog* textToColumnsDialog(SheetRibbon& commands, QWidget* parent)
{
    QVBoxLayout* body = nullptr;
    QDialog* d = frame(parent, QStringLiteral("Convert Text to Columns Wizard"), body);
    auto* intro = new QLabel(QStringLiteral("The data is <b>Delimited</b>: characters such as commas or tabs separate each field."), d);
    intro->setWordWrap(true);
    body->addWidget(intro);
    auto* box = new QGroupBox(QStringLiteral("Delimiters"), d);
    auto* col = new QVBoxLayout(box);
    auto* tab = new QCheckBox(QStringLiteral("Tab"), box);
    tab->setChecked(true);
    auto* semicolon = new QCheckBox(QStringLiteral("Semicolon"), box);
    auto* comma = new QCheckBox(QStringLiteral("Comma"), box);
    auto* space = new QCheckBox(QStringLiteral("Space"), box);
    auto* otherRow = new QHBoxLayout;
    auto* other = new QCheckBox(QStringLiteral("Other: "), box);
    auto* otherText = new QLineEdit(box);
    // The "Other" delimiter is exactly one character.
    otherText->setMaxLength(1);
    otherText->setMaximumWidth(40);
    otherRow->addWidget(other);
    otherRow->addWidget(otherText);
    otherRow->addStretch();
    for (QCheckBox* c : {tab, semicolon, comma, space})
        col->addWidget(c);
    col->addLayout(otherRow);
    body->addWidget(box);
    QPushButton* ok = buttons(d, body, QStringLiteral("Finish"));
    auto update = [=] {
        // At least one delimiter must be chosen. "Other" counts only when its character is filled
        // in.
        ok->setEnabled(tab->isChecked() || semicolon->isChecked() || comma->isChecked() || space->isChecked()
                       || (other->isChecked() && !otherText->text().isEmpty()));
    };
    for (QCheckBox* c : {tab, semicolon, comma, space, other})
        QObject::connect(c, &QCheckBox::toggled, d, update);
    QObject::connect(otherText, &QLineEdit::textChanged, d, update);
    update();
    QObject::connect(d, &QDialog::accepted, d, [=, &commands] {
        commands.run(QStringLiteral("textToColumns"), {{"tab", tab->isChecked()}, {"semicolon", semicolon->isChecked()},
                                                       {"comma", comma->isChecked()}, {"space", space->isChecked()},
                                                       {"other", other->isChecked() ? otherText->text().toStdString() : std::string()}});
    });
    return d;
}

// ---------------------------------------------------------------- Conditional format rules

QDialog* conditionalDialog(const QString& type, SheetRibbon& commands, QWidget* parent)
{
    struct Kind {
        const char* type;
        const char* title;
        const char* prompt;
        int values;
        bool percent;
    };
    // Each entry gives a rule's dialog title, its prompt, how many value fields it needs (0, 1 or
    // 2) and whether a % sign follows the value.
    static const Kind kinds[] = {
        {"top", "Top 10 Items", "Format cells that rank in the TOP:", 1, false},
        {"bottom", "Bottom 10 Items", "Format cells that rank in the BOTTOM:", 1, false},
        {"topPercent", "Top 10%", "Format cells that rank in the TOP:", 1, true},
        {"bottomPercent", "Bottom 10%", "Format cells that rank in the BOTTOM:", 1, true},
        {"aboveAverage", "Above Average", "Format cells that are ABOVE AVERAGE:", 0, false},
        {"belowAverage", "Below Average", "Format cells that are BELOW AVERAGE:", 0, false},
        {"greaterThan", "Greater Than", "Format cells that are GREATER THAN:", 1, false},
        {"lessThan", "Less Than", "Format cells that are LESS THAN:", 1, false},
        {"between", "Between", "Format cells that are BETWEEN:", 2, false},
        {"equalTo", "Equal To", "Format cells that are EQUAL TO:", 1, false},
        {"textContains", "Text That Contains", "Format cells that contain the text:", 1, false},
        {"duplicate", "Duplicate Values", "Format cells that contain:", 0, false},
    };
    const Kind* kind = nullptr;
    for (const Kind& k : kinds)
        if (type == QLatin1String(k.type) || (type == QLatin1String("unique") && QLatin1String(k.type) == QLatin1String("duplicate")))
            kind = &k;
    if (!kind)
        return nullptr;
    QVBoxLayout* body = nullptr;
    QDialog* d = frame(parent, QString::fromUtf8(kind->title), body);
    body->addWidget(new QLabel(QString::fromUtf8(kind->prompt), d));
    auto* row = new QHBoxLayout;
    QComboBox* dupKind = nullptr;
    std::vector<QLineEdit*> fields;
    // The top and bottom rules, in count and percent form, prefill their fields with 10.
    const bool ranked = QString::fromLatin1(kind->type).startsWith(QLatin1String("top")) || QString::fromLatin1(kind->type).startsWith(QLatin1String("bottom"));
    for (int i = 0; i < kind->values; ++i) {
        if (i == 1)
            row->addWidget(new QLabel(QStringLiteral("and"), d));
        auto* f = new QLineEdit(ranked ? QStringLiteral("10") : QString(), d);
        f->setObjectName(QStringLiteral("ruleValue%1").arg(i + 1));
        fields.push_back(f);
        row->addWidget(f);
        if (kind->percent)
            row->addWidget(new QLabel(QStringLiteral("%"), d));
    }
    if (QLatin1String(kind->type) == QLatin1String("duplicate")) {
        dupKind = new QComboBox(d);
        dupKind->addItem(QStringLiteral("Duplicate"), QStringLiteral("duplicate"));
        dupKind->addItem(QStringLiteral("Unique"), QStringLiteral("unique"));
        // Preselects Unique when the dialog was opened for "unique".
        dupKind->setCurrentIndex(type == QLatin1String("unique") ? 1 : 0);
        row->addWidget(dupKind);
    }
    row->addWidget(new QLabel(kind->values == 0 ? QStringLiteral("values with") : QStringLiteral("with"), d));
    auto* style = new QComboBox(d);
    style->setObjectName(QStringLiteral("ruleStyle"));
    const QList<QPair<QString, QString>> styles = {{QStringLiteral("lightRedDarkRed"), QStringLiteral("Light Red Fill with Dark Red Text")},
                                                   {QStringLiteral("yellowDarkYellow"), QStringLiteral("Yellow Fill with Dark Yellow Text")},
                                                   {QStringLiteral("greenDarkGreen"), QStringLiteral("Green Fill with Dark Green Text")},
                                                   {QStringLiteral("lightRed"), QStringLiteral("Light Red Fill")},
                                                   {QStringLiteral("redText"), QStringLiteral("Red Text")},
                                                   {QStringLiteral("redBorder"), QStringLiteral("Red Border")}};
    for (const auto& [key, name] : styles)
        style->addItem(name, key);
    row->addWidget(style);
    body->addLayout(row);
    QPushButton* ok = buttons(d, body);
    // Every value field must hold non-blank text. Rules with no fields are always accepted.
    auto update = [ok, fields] {
        bool filled = true;
        for (QLineEdit* f : fields)
            filled = filled && !f->text().trimmed().isEmpty();
        ok->setEnabled(filled);
    };
    for (QLineEdit* f : fields)
        QObject::connect(f, &QLineEdit::textChanged, d, update);
    update();
    const QString baseType = QString::fromLatin1(kind->type);
    QObject::connect(d, &QDialog::accepted, d, [&commands, baseType, fields, style, dupKind] {
        // For the duplicate dialog, the combo's current choice becomes the rule type, so the user
        // can switch between duplicate and unique before accepting.
        ordered_json args = {{"type", (dupKind ? dupKind->currentData().toString() : baseType).toStdString()},
                             {"style", style->currentData().toString().toStdString()}};
        // Values are sent as trimmed text, and their parsing is left to the command.
        if (!fields.empty())
            args["value"] = fields[0]->text().trimmed().toStdString();
        if (fields.size() > 1)
            args["value2"] = fields[1]->text().trimmed().toStdString();
        commands.run(QStringLiteral("conditionalFormat"), args);
    });
    return d;
}

// ---------------------------------------------------------------- Insert Function

QDialog* insertFunctionDialog(const QString& category, SheetRibbon& commands, QWidget* parent)
{
    QVBoxLayout* body = nullptr;
    QDialog* d = frame(parent, QStringLiteral("Insert Function"), body);
    body->addWidget(new QLabel(QStringLiteral("Search for a function:"), d));
    auto* searchRow = new QHBoxLayout;
    auto* search = new QLineEdit(d);
    search->setObjectName(QStringLiteral("functionSearch"));
    search->setPlaceholderText(QStringLiteral("Type a brief description of what you want to do and then click Go"));
    auto* go = new QPushButton(QStringLiteral("Go"), d);
    searchRow->addWidget(search, 1);
    searchRow->addWidget(go);
    body->addLayout(searchRow);
    auto* catRow = new QHBoxLayout;
    catRow->addWidget(new QLabel(QStringLiteral("Or select a category:"), d));
    auto* categories = new QComboBox(d);
    categories->setObjectName(QStringLiteral("functionCategory"));
    categories->addItems(functionCategories());
    // Preselects the category named in the request detail, if it is one of the known categories.
    if (const int i = int(functionCategories().indexOf(category)); i >= 0)
        categories->setCurrentIndex(i);
    catRow->addWidget(categories, 1);
    body->addLayout(catRow);
    body->addWidget(new QLabel(QStringLiteral("Select a function:"), d));
    auto* list = new QListWidget(d);
    list->setObjectName(QStringLiteral("functionList"));
    body->addWidget(list);
    auto* syntax = new QLabel(d);
    syntax->setTextFormat(Qt::RichText);
    syntax->setWordWrap(true);
    auto* description = new QLabel(d);
    description->setWordWrap(true);
    body->addWidget(syntax);
    body->addWidget(description);
    QPushButton* ok = buttons(d, body);
    // Holds the search text last applied with Go. It lives on the heap and is shared by the
    // lambdas below through the captured pointer, and it is freed when the dialog is destroyed.
    auto* query = new QString;
    QObject::connect(d, &QObject::destroyed, [query] { delete query; });
    auto fill = [=] {
        list->clear();
        std::vector<const FunctionInfo*> shown;
        // A non-empty query searches every function's name and description, ignoring case.
        // Otherwise the list shows the chosen category.
        if (!query->isEmpty()) {
            for (const FunctionInfo& f : functionCatalogue())
                if (f.name.contains(*query, Qt::CaseInsensitive) || f.description.contains(*query, Qt::CaseInsensitive))
                    shown.push_back(&f);
        } else {
            shown = functionsInCategory(categories->currentText());
        }
        for (const FunctionInfo* f : shown)
            list->addItem(f->name);
        if (shown.empty()) {
            auto* none = new QListWidgetItem(QStringLiteral("No functions match your search."), list);
            // The "no match" row has no flags, so it cannot be selected or activated, and OK stays
            // disabled.
            none->setFlags(Qt::NoItemFlags);
        } else {
            list->setCurrentRow(0);
        }
        ok->setEnabled(!shown.empty());
    };
    // Shows the syntax in bold, HTML-escaped, with the description of the current function. OK
    // follows whether the item names a known function.
    QObject::connect(list, &QListWidget::currentItemChanged, d, [=](QListWidgetItem* item) {
        const FunctionInfo* f = item ? findFunction(item->text()) : nullptr;
        syntax->setText(f ? QStringLiteral("<b>") + f->syntax.toHtmlEscaped() + QStringLiteral("</b>") : QString());
        description->setText(f ? f->description : QString());
        ok->setEnabled(f != nullptr);
    });
    QObject::connect(go, &QPushButton::clicked, d, [=] {
        *query = search->text().trimmed();
        fill();
    });
    QObject::connect(search, &QLineEdit::returnPressed, go, &QPushButton::click);
    // Picking a category drops any search, so the list shows that category again.
    QObject::connect(categories, &QComboBox::currentIndexChanged, d, [=] {
        search->clear();
        query->clear();
        fill();
    });
    fill();
    // A double click accepts only when a real function is current.
    QObject::connect(list, &QListWidget::itemDoubleClicked, d, [d, ok](QListWidgetItem*) {
        if (ok->isEnabled())
            d->accept();
    });
    QObject::connect(d, &QDialog::accepted, d, [&commands, list, parent] {
        const QListWidgetItem* item = list->currentItem();
        // Checks again at accept time, so the command runs only for a known function.
        if (!item || !findFunction(item->text()))
            return;
        commands.run(QStringLiteral("insertFunction"), {{"name", item->text().toStdString()}});
        // The formula is typed on in the cell.
        if (auto* grid = parent ? parent->findChild<SheetGridView*>() : nullptr; grid && grid->cellEditor())
            grid->openCellEditor();
    });
    d->resize(480, 420);
    return d;
}

} // namespace

// ---------------------------------------------------------------- the filter list

FilterListDialog::FilterListDialog(SheetEditor& editor, SheetRibbon& commands, int column, QWidget* parent)
    : QDialog(parent), editor_(editor), commands_(commands), column_(column)
{
    setWindowTitle(QStringLiteral("Filter"));
    setObjectName(QStringLiteral("filterList"));
    auto* body = new QVBoxLayout(this);
    const std::string letter = columnLetters(column).toStdString();
    auto* sortUp = new QPushButton(QStringLiteral("Sort A to Z"), this);
    auto* sortDown = new QPushButton(QStringLiteral("Sort Z to A"), this);
    auto* clear = new QPushButton(QStringLiteral("Clear Filter"), this);
    for (QPushButton* b : {sortUp, sortDown, clear}) {
        b->setFlat(true);
        b->setStyleSheet(QStringLiteral("text-align: left; padding: 3px 6px;"));
        body->addWidget(b);
    }
    QStringList unticked;
    const auto hidden = editor.settings().find("filterHidden");
    // The values already hidden for this column are read from filterHidden, keyed by the column's
    // letters. They start unticked.
    if (hidden != editor.settings().end() && hidden->is_object() && hidden->contains(letter))
        for (const auto& t : (*hidden)[letter])
            unticked.append(textOf(t));
    // Clear Filter is enabled only while the column hides something.
    clear->setEnabled(!unticked.isEmpty());
    search_ = new QLineEdit(this);
    search_->setPlaceholderText(QStringLiteral("Search"));
    body->addWidget(search_);
    list_ = new QListWidget(this);
    body->addWidget(list_);
    auto* all = new QListWidgetItem(QStringLiteral("(Select All)"), list_);
    all->setFlags(all->flags() | Qt::ItemIsUserCheckable);
    QStringList values;
    // Values are listed only when the settings hold a filter range that parses. Otherwise only
    // "(Select All)" appears.
    if (auto it = editor.settings().find("filter"); it != editor.settings().end())
        if (auto range = parseTwoAddressRange(textOf(*it)))
            values = filterListTexts(editor.cells(), *range, column);
    for (const QString& v : values) {
        auto* item = new QListWidgetItem(v.isEmpty() ? QStringLiteral("(Blanks)") : v, list_);
        // The raw value is kept in the item data because blanks are displayed as "(Blanks)".
        // Commands use the raw value.
        item->setData(Qt::UserRole, v);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(unticked.contains(v) ? Qt::Unchecked : Qt::Checked);
    }
    // Sets "(Select All)" from the visible rows: unchecked if none are ticked, checked if all are
    // ticked, and partly checked otherwise. With 5 rows shown and 2 ticked, it is partly checked.
    auto syncAll = [this, all] {
        int ticked = 0, shown = 0;
        for (int i = 1; i < list_->count(); ++i)
            if (!list_->item(i)->isHidden()) {
                ++shown;
                ticked += list_->item(i)->checkState() == Qt::Checked;
            }
        // setCheckState emits itemChanged, and the flag stops the handler below from treating this
        // update as a user click.
        syncing_ = true;
        all->setCheckState(ticked == 0 ? Qt::Unchecked : ticked == shown ? Qt::Checked : Qt::PartiallyChecked);
        syncing_ = false;
        updateOk();
    };
    connect(list_, &QListWidget::itemChanged, this, [this, all, syncAll](QListWidgetItem* item) {
        if (syncing_)
            return;
        if (item == all) {
            syncing_ = true;
            // Any state of "(Select All)" other than unchecked ticks every visible value. Values
            // hidden by the search keep their state.
            const Qt::CheckState s = all->checkState() == Qt::Unchecked ? Qt::Unchecked : Qt::Checked;
            for (int i = 1; i < list_->count(); ++i)
                if (!list_->item(i)->isHidden())
                    list_->item(i)->setCheckState(s);
            syncing_ = false;
        }
        syncAll();
    });
    // The search hides non-matching rows, ignoring case, and recounts "(Select All)" over the rows
    // still shown.
    connect(search_, &QLineEdit::textChanged, this, [this, syncAll](const QString& text) {
        for (int i = 1; i < list_->count(); ++i)
            list_->item(i)->setHidden(!list_->item(i)->text().contains(text.trimmed(), Qt::CaseInsensitive));
        syncAll();
    });
    auto* box = new QDialogButtonBox(this);
    ok_ = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok_->setDefault(true);
    box->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    body->addWidget(box);
    // Sets the initial "(Select All)" state and the OK state before the dialog is shown.
    syncAll();
    connect(sortUp, &QPushButton::clicked, this, [this, letter] {
        commands_.run(QStringLiteral("filterSort"), {{"column", letter}, {"descending", false}});
        // Rejects after the command, so the accepted handler does not also send filterValues.
        reject();
    });
    connect(sortDown, &QPushButton::clicked, this, [this, letter] {
        commands_.run(QStringLiteral("filterSort"), {{"column", letter}, {"descending", true}});
        reject();
    });
    connect(clear, &QPushButton::clicked, this, [this, letter] {
        // An empty unticked list shows every value of the column again.
        commands_.run(QStringLiteral("filterValues"), {{"column", letter}, {"unticked", ordered_json::array()}});
        reject();
    });
    connect(this, &QDialog::accepted, this, [this, letter] {
        ordered_json off = ordered_json::array();
        // Hidden rows count as well, so values that were unticked before a search stay unticked.
        for (int i = 1; i < list_->count(); ++i)
            if (list_->item(i)->checkState() != Qt::Checked)
                off.push_back(list_->item(i)->data(Qt::UserRole).toString().toStdString());
        commands_.run(QStringLiteral("filterValues"), {{"column", letter}, {"unticked", off}});
    });
}

void FilterListDialog::updateOk()
{
    bool any = false;
    // OK needs at least one ticked value anywhere in the list, including rows hidden by the
    // search, so the filter cannot hide every value.
    for (int i = 1; i < list_->count() && !any; ++i)
        any = list_->item(i)->checkState() == Qt::Checked;
    ok_->setEnabled(any);
}

// ---------------------------------------------------------------- the catalogue

bool isDataDialog(const QString& request)
{
    static const QStringList names = {QStringLiteral("sort"), QStringLiteral("series"), QStringLiteral("pasteSpecial"),
                                      QStringLiteral("insertCells"), QStringLiteral("deleteCells"), QStringLiteral("goToSpecial"),
                                      QStringLiteral("hyperlink"), QStringLiteral("defineName"), QStringLiteral("nameManager"),
                                      QStringLiteral("dataValidation"), QStringLiteral("textToColumns"), QStringLiteral("conditional"),
                                      QStringLiteral("filterList"), QStringLiteral("flashFill"), QStringLiteral("filter"),
                                      QStringLiteral("sortAscending"), QStringLiteral("sortDescending"), QStringLiteral("insertRows"),
                                      QStringLiteral("deleteRows"), QStringLiteral("insertColumns"), QStringLiteral("deleteColumns"),
                                      QStringLiteral("insert"), QStringLiteral("delete"), QStringLiteral("insertFunction")};
    // Only the part before the first colon is matched, so "conditional:top" and "filterList:C"
    // count as their base names.
    return names.contains(request.section(u':', 0, 0));
}

QDialog* makeDataDialog(const QString& request, SheetEditor& e, SheetRibbon& commands, QWidget* parent)
{
    const QString name = request.section(u':', 0, 0);
    // The detail is everything after the first colon, such as a rule type, a function category or
    // column letters.
    const QString detail = request.section(u':', 1);
    // Requests that are commands without a dialog (keys and the cell menu ask for them by name).
    static const QStringList direct = {QStringLiteral("flashFill"), QStringLiteral("filter"), QStringLiteral("sortAscending"),
                                       QStringLiteral("sortDescending")};
    // These run at once with no arguments and open no dialog.
    if (direct.contains(name)) {
        commands.run(name, ordered_json::object());
        return nullptr;
    }
    // insertCells, deleteCells and insertFunction also start with "insert" or "delete", but they
    // leave shift empty and fall through to their own branches below.
    if (name.startsWith(QLatin1String("insert")) || name.startsWith(QLatin1String("delete"))) {
        const bool insert = name.startsWith(QLatin1String("insert"));
        const CellRect sel = e.selection();
        QString shift;
        if (name.endsWith(QLatin1String("Rows")))
            shift = QStringLiteral("row");
        else if (name.endsWith(QLatin1String("Columns")))
            shift = QStringLiteral("column");
        else if (name == QLatin1String("insert") || name == QLatin1String("delete"))
            shift = sel.left == 0 && sel.right == kMaxCols - 1 ? QStringLiteral("row") : QStringLiteral("column");
        if (!shift.isEmpty()) {
            commands.run(insert ? QStringLiteral("insertCells") : QStringLiteral("deleteCells"), {{"shift", shift.toStdString()}});
            return nullptr;
        }
    }
    if (name == QLatin1String("sort"))
        return sortDialog(e, commands, parent);
    if (name == QLatin1String("insertFunction"))
        return e.locked() ? nullptr : insertFunctionDialog(detail, commands, parent);
    if (name == QLatin1String("series"))
        return seriesDialog(e, commands, parent);
    if (name == QLatin1String("pasteSpecial")) {
        // Paste Special works only from this sheet's own clipboard. Without it, a hint is shown
        // and no dialog opens.
        if (!e.hasInternalClipboard()) {
            e.showMessage(QStringLiteral("Copy cells first (Ctrl+C), then select where to paste."));
            return nullptr;
        }
        return pasteSpecialDialog(commands, parent);
    }
    if (name == QLatin1String("insertCells") || name == QLatin1String("deleteCells"))
        return insertDeleteDialog(name == QLatin1String("insertCells"), commands, parent);
    if (name == QLatin1String("goToSpecial"))
        return goToSpecialDialog(commands, parent);
    if (name == QLatin1String("hyperlink"))
        return hyperlinkDialog(e, commands, parent);
    if (name == QLatin1String("defineName"))
        return newNameDialog(e, commands, parent);
    if (name == QLatin1String("nameManager"))
        return nameManagerDialog(e, commands, parent);
    if (name == QLatin1String("dataValidation"))
        return validationDialog(e, commands, parent);
    if (name == QLatin1String("textToColumns")) {
        // A multi-column selection gets a message instead of the wizard.
        if (e.selection().colCount() > 1) {
            e.showMessage(QStringLiteral("Text to Columns works on one column at a time: select the cells of one column."));
            return nullptr;
        }
        return textToColumnsDialog(commands, parent);
    }
    if (name == QLatin1String("conditional"))
        return conditionalDialog(detail, commands, parent);
    if (name == QLatin1String("filterList")) {
        const int col = columnIndex(detail);
        // Column letters that do not parse, or that lie outside the sheet, give no dialog.
        if (col < 0 || col >= kMaxCols)
            return nullptr;
        return new FilterListDialog(e, commands, col, parent);
    }
    // Any other request yields no dialog.
    return nullptr;
}

} // namespace lekhora::sheet::ui
