#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QDialog;
class QLineEdit;
class QWidget;

namespace lekhora::sheet {
class SheetEditor;
class SheetRibbon;
}

namespace lekhora::sheet::ui {

class FindReplaceDialog;
class FormatCellsDialog;

// Opens the dialogs that keys, the context menu and the ribbon ask for, one at a time, and runs
// what their OK asks through the ribbon's commands. Names: "formatCells" (optionally
// ":Alignment", ":Font", …), "find", "replace", "goTo", "comment", "deleteComment", "columnWidth",
// "rowHeight", "defaultWidth", "protectSheet", "unprotectSheet", "renameSheet", "hide", "unhide".
class SheetDialogHost : public QObject {
    Q_OBJECT
public:
    SheetDialogHost(SheetEditor& editor, SheetRibbon& commands, QWidget* window, QLineEdit* nameBox, QWidget* grid);
    ~SheetDialogHost() override;
    bool handles(const QString& name) const;
    void open(const QString& name);
    // The dialog on screen (null when none).
    QDialog* current() const { return current_; }
    FormatCellsDialog* formatCells() const;
    FindReplaceDialog* findReplace() const;

private:
    void show(QDialog* dialog);
    void askNumber(const QString& title, const QString& label, double maximum, double initial, const QString& command,
                   const char* argument);

    SheetEditor& editor_;
    SheetRibbon& commands_;
    QWidget* window_;
    QLineEdit* nameBox_;
    QWidget* grid_;
    QPointer<QDialog> current_;
};

} // namespace lekhora::sheet::ui
