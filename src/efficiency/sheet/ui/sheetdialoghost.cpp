/*
 * Routes dialog requests by name to the matching dialog and keeps one dialog on screen at a time
 * through a guarded pointer. open splits a request at its first colon into a name and a detail. It
 * sends data-dialog requests to makeDataDialog, handles Go To by focusing the Name Box, and builds
 * the other dialogs itself. Every dialog passes through show, which closes the previous one and
 * schedules its deletion. Accepting a dialog turns its field into the arguments of a ribbon
 * command run through commands_. formatCells and findReplace give callers the current dialog when
 * it is of that type.
 */
#include "efficiency/sheet/ui/sheetdialoghost.h"

#include "efficiency/sheet/ui/sheetdatadialogs.h"

#include "efficiency/sheet/sheeteditor.h"
#include "efficiency/sheet/sheetjson.h"
#include "efficiency/sheet/sheetribbon.h"
#include "efficiency/sheet/ui/sheetdialogs.h"

#include <QLineEdit>
#include <QTimer>

namespace lekhora::sheet::ui {

using nlohmann::ordered_json;

// The host is parented to the window, so Qt deletes it with the window. The editor, ribbon, Name
// Box and grid are only referenced, never owned, and must outlive the host.
SheetDialogHost::SheetDialogHost(SheetEditor& editor, SheetRibbon& commands, QWidget* window, QLineEdit* nameBox, QWidget* grid)
    : QObject(window), editor_(editor), commands_(commands), window_(window), nameBox_(nameBox), grid_(grid)
{
}

SheetDialogHost::~SheetDialogHost()
{
    // Removes the connections this host made to the open dialog, so its finished handler no longer
    // runs against the host.
    if (current_)
        current_->disconnect(this);
}

bool SheetDialogHost::handles(const QString& name) const
{
    // Only the part before the first colon is matched against these names, so "formatCells:Font"
    // counts as formatCells. Data-dialog requests are tested whole by isDataDialog.
    static const QStringList names = {
        QStringLiteral("formatCells"), QStringLiteral("find"), QStringLiteral("replace"), QStringLiteral("goTo"),
        QStringLiteral("comment"), QStringLiteral("deleteComment"), QStringLiteral("columnWidth"), QStringLiteral("rowHeight"),
        QStringLiteral("defaultWidth"), QStringLiteral("protectSheet"), QStringLiteral("unprotectSheet"),
        QStringLiteral("renameSheet"), QStringLiteral("hide"), QStringLiteral("unhide")};
    return names.contains(name.section(u':', 0, 0)) || isDataDialog(name);
}

// Both casts give null when no dialog is open or when the open dialog has another type.
FormatCellsDialog* SheetDialogHost::formatCells() const { return qobject_cast<FormatCellsDialog*>(current_.data()); }
FindReplaceDialog* SheetDialogHost::findReplace() const { return qobject_cast<FindReplaceDialog*>(current_.data()); }

void SheetDialogHost::show(QDialog* dialog)
{
    // Disconnecting first keeps the old dialog's finished handler, which moves focus to the grid,
    // from running when close() finishes it. deleteLater defers its destruction until control is
    // back in the event loop.
    if (current_) {
        current_->disconnect(this);
        current_->close();
        current_->deleteLater();
    }
    current_ = dialog;
    // WA_DeleteOnClose frees the dialog once it closes. Because current_ is a QPointer, it then
    // reads null even if the finished handler did not clear it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [this, dialog] {
        // The comparison keeps a late finish from an older dialog from clearing the pointer to a
        // newer one.
        if (current_ == dialog)
            current_ = nullptr;
        // Closing a dialog gives the keys back to the grid.
        if (grid_)
            grid_->setFocus();
    });
    // open() shows the dialog window-modal and returns at once, so results arrive only through the
    // accepted and finished signals.
    dialog->open();
}

// Shared by the row height, column width and standard width requests. It builds a numeric field
// limited to 0 through maximum, and its OK runs command with one argument named argument, set to
// the trimmed field text as a double.
void SheetDialogHost::askNumber(const QString& title, const QString& label, double maximum, double initial,
                                const QString& command, const char* argument)
{
    SheetInputDialog::Setup setup;
    setup.title = title;
    setup.label = label;
    setup.initial = QString::number(initial);
    setup.numeric = true;
    setup.minimum = 0;
    setup.maximum = maximum;
    auto* d = new SheetInputDialog(setup, window_);
    // argument is captured as a raw pointer, so it must stay valid as long as the dialog. Every
    // caller here passes a string literal.
    connect(d, &QDialog::accepted, this, [this, d, command, argument] {
        commands_.run(command, {{argument, d->text().trimmed().toDouble()}});
    });
    show(d);
}

void SheetDialogHost::open(const QString& request)
{
    // Only the first colon splits the request: "formatCells:Font" gives name formatCells and
    // detail Font, and "filterList:B" gives detail B. With no colon the detail is empty.
    const QString name = request.section(u':', 0, 0);
    const QString detail = request.section(u':', 1);
    const bool locked = editor_.locked();
    // Data dialogs are matched on the whole request. A locked sheet refuses them, and when
    // makeDataDialog returns null nothing opens.
    if (isDataDialog(request)) {
        if (locked)
            return;
        if (QDialog* d = makeDataDialog(request, editor_, commands_, window_))
            show(d);
        return;
    }
    // Go To works even on a locked sheet and opens no dialog.
    if (name == QLatin1String("goTo")) {
        // Go To: the Name Box takes the keys with the current address selected.
        nameBox_->setFocus();
        // The select-all is queued on a zero timer, so it runs only after the event loop has
        // processed the focus change.
        QTimer::singleShot(0, nameBox_, [box = nameBox_] { box->selectAll(); });
        return;
    }
    // Find and Replace also open on a locked sheet. An open Find and Replace dialog is switched to
    // the requested tab and raised instead of being rebuilt.
    if (name == QLatin1String("find") || name == QLatin1String("replace")) {
        const bool replace = name == QLatin1String("replace");
        if (FindReplaceDialog* open = findReplace()) {
            open->showTab(replace);
            open->raise();
            return;
        }
        show(new FindReplaceDialog(editor_, replace, window_));
        return;
    }
    // Each request below leads to a change to the sheet, so a locked sheet ignores them all.
    if (locked)
        return;
    // A cell being edited is committed first. If commitEdit reports failure, the request opens
    // nothing.
    if (editor_.isEditing() && !editor_.commitEdit())
        return;
    // active is null when the active cell has no record. The comment dialog then opens as New
    // Comment with an empty field.
    const CellRecord* active = editor_.cells().find(editor_.activeCell());
    if (name == QLatin1String("formatCells")) {
        // An empty detail opens the Number tab. Otherwise the detail names the tab to select.
        show(new FormatCellsDialog(editor_, detail.isEmpty() ? QStringLiteral("Number") : detail, window_));
        return;
    }
    if (name == QLatin1String("comment")) {
        SheetInputDialog::Setup setup;
        setup.title = active && active->comment ? QStringLiteral("Edit Comment") : QStringLiteral("New Comment");
        setup.label = QStringLiteral("Comment on ") + addressText(editor_.activeCell()) + u':';
        setup.initial = active && active->comment ? *active->comment : QString();
        setup.note = true;
        auto* d = new SheetInputDialog(setup, window_);
        connect(d, &QDialog::accepted, this, [this, d] { commands_.run(QStringLiteral("comment"), {{"text", d->text().toStdString()}}); });
        show(d);
        return;
    }
    // These three run at once with no dialog and no arguments. hide and unhide act on columns when
    // the selection runs from row 1 to at least the last shown row, and on rows otherwise. For
    // example, hide over A3:B5 runs hideRows.
    if (name == QLatin1String("deleteComment") || name == QLatin1String("hide") || name == QLatin1String("unhide")) {
        const CellRect sel = editor_.selection();
        const bool columns = sel.top == 1 && sel.bottom >= editor_.lastShownRow();
        QString command = name;
        if (name != QLatin1String("deleteComment"))
            command = name + (columns ? QStringLiteral("Columns") : QStringLiteral("Rows"));
        commands_.run(command, ordered_json::object());
        return;
    }
    if (name == QLatin1String("columnWidth") || name == QLatin1String("rowHeight") || name == QLatin1String("defaultWidth")) {
        const CellRect sel = editor_.selection();
        const ordered_json& s = editor_.settings();
        if (name == QLatin1String("rowHeight")) {
            // 15 and 8.43 are the starting values used when settings hold no number for the first
            // selected row or column. Row heights are keyed by the row number as text, and column
            // widths by the column letters.
            double initial = 15;
            if (auto it = s.find("rowHeights"); it != s.end() && it->is_object())
                if (auto h = it->find(std::to_string(sel.top)); h != it->end() && h->is_number())
                    initial = h->get<double>();
            askNumber(QStringLiteral("Row Height"), QStringLiteral("Row height:"), 409, initial, name, "height");
        } else if (name == QLatin1String("columnWidth")) {
            double initial = 8.43;
            if (auto it = s.find("colWidths"); it != s.end() && it->is_object())
                if (auto w = it->find(columnLetters(sel.left).toStdString()); w != it->end() && w->is_number())
                    initial = w->get<double>();
            askNumber(QStringLiteral("Column Width"), QStringLiteral("Column width:"), 255, initial, name, "width");
        } else {
            askNumber(QStringLiteral("Standard Width"), QStringLiteral("Standard column width:"), 255, 8.43, name, "width");
        }
        return;
    }
    if (name == QLatin1String("protectSheet") || name == QLatin1String("unprotectSheet")) {
        const bool protect = name == QLatin1String("protectSheet");
        SheetInputDialog::Setup setup;
        setup.title = protect ? QStringLiteral("Protect Sheet") : QStringLiteral("Unprotect Sheet");
        setup.label = protect ? QStringLiteral("Password to unprotect sheet (optional):") : QStringLiteral("Password:");
        setup.hint = protect ? QStringLiteral("Protect worksheet and contents of locked cells. Students' passwords are not stored; "
                                             "the sheet is simply protected.")
                            : QStringLiteral("Press OK to unprotect the sheet.");
        auto* d = new SheetInputDialog(setup, window_);
        // The field is masked. OK runs protectSheet or unprotectSheet with an empty argument
        // object.
        d->field()->setEchoMode(QLineEdit::Password);
        connect(d, &QDialog::accepted, this, [this, name] { commands_.run(name, ordered_json::object()); });
        show(d);
        return;
    }
    if (name == QLatin1String("renameSheet")) {
        const auto current = editor_.settings().find("name");
        SheetInputDialog::Setup setup;
        setup.title = QStringLiteral("Rename Sheet");
        setup.label = QStringLiteral("Sheet name:");
        // Sheet1 is offered when settings hold no string name. The field is capped at 31
        // characters.
        setup.initial = current != editor_.settings().end() && current->is_string() ? textOf(*current) : QStringLiteral("Sheet1");
        auto* d = new SheetInputDialog(setup, window_);
        d->field()->setMaxLength(31);
        connect(d, &QDialog::accepted, this, [this, d] { commands_.run(QStringLiteral("renameSheet"), {{"name", d->text().toStdString()}}); });
        show(d);
        return;
    }
}

} // namespace lekhora::sheet::ui
