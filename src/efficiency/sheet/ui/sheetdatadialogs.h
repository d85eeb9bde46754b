#pragma once

#include <QDialog>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace lekhora::sheet {
class SheetEditor;
class SheetRibbon;
}

namespace lekhora::sheet::ui {

// The data and reference dialogs: Sort, Series, Paste Special, Insert and Delete, Go To Special,
// Insert Hyperlink, New Name and Name Manager, Data Validation, the Text to Columns wizard, the
// conditional format rule dialogs and the filter list. Each collects its fields and runs the
// matching ribbon command on OK.

// The dialog for a request name ("sort", "series", "pasteSpecial", "insertCells", "deleteCells",
// "goToSpecial", "hyperlink", "defineName", "nameManager", "dataValidation", "textToColumns",
// "conditional:greaterThan" …, "filterList:B"); null for a name it does not know.
QDialog* makeDataDialog(const QString& request, SheetEditor& editor, SheetRibbon& commands, QWidget* parent);
bool isDataDialog(const QString& request);

// The filter list of one column of the filter: sort items, Clear Filter, Search, (Select All)
// and a tick box per value.
class FilterListDialog : public QDialog {
    Q_OBJECT
public:
    FilterListDialog(SheetEditor& editor, SheetRibbon& commands, int column, QWidget* parent = nullptr);
    QListWidget* list() const { return list_; }
    QLineEdit* searchField() const { return search_; }
    QPushButton* okButton() const { return ok_; }

private:
    void updateOk();
    SheetEditor& editor_;
    SheetRibbon& commands_;
    int column_ = 0;
    QListWidget* list_ = nullptr;
    QLineEdit* search_ = nullptr;
    QPushButton* ok_ = nullptr;
    bool syncing_ = false;
};

} // namespace lekhora::sheet::ui
