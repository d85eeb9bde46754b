#pragma once

// Find and Replace: the Find, Replace and Go To tabs, the search options, the Format and Special
// menus and the status line. The searching and replacing is the editor model's ("find" and
// "replace" commands); Go To moves the caret to a page break, a table or a bookmark.

#include "efficiency/word/editormodel.h"
#include "efficiency/word/findengine.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;
class QWidget;

namespace lekhora::word {

class FindReplaceDialog : public QDialog {
    Q_OBJECT

public:
    explicit FindReplaceDialog(EditorModel& model, QWidget* parent = nullptr);

    // Shows the dialog on a tab (0 Find, 1 Replace, 2 Go To), Find what from the selection.
    void open(int tab, bool replaceAllowed = true);

    QLineEdit* findField() const { return what_; }
    QLineEdit* replaceField() const { return with_; }
    QCheckBox* option(const QString& label) const;
    QString status() const;
    void findNext();
    void replaceOne();
    void replaceAll();
    void findIn(bool selectionOnly);
    QString goTo(const QString& what, const QString& target);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Json options() const;
    void showTab(int tab);
    void setStatus(const QString& text);
    void optionRules();
    void insertSpecial(const SpecialCode& code);
    void done();

    EditorModel& model_;
    QTabBar* tabs_ = nullptr;
    QWidget* searchPage_ = nullptr;
    QWidget* goToPage_ = nullptr;
    QLineEdit* what_ = nullptr;
    QLineEdit* with_ = nullptr;
    QLabel* withLabel_ = nullptr;
    QLabel* findFormatLine_ = nullptr;
    QLabel* replaceFormatLine_ = nullptr;
    QWidget* optionsBox_ = nullptr;
    QPushButton* more_ = nullptr;
    QComboBox* direction_ = nullptr;
    QList<QCheckBox*> boxes_;
    QPushButton* findInButton_ = nullptr;
    QPushButton* replaceButton_ = nullptr;
    QPushButton* replaceAllButton_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* status_ = nullptr;
    QListWidget* goToWhat_ = nullptr;
    QLineEdit* goToTarget_ = nullptr;
    QLabel* goToLabel_ = nullptr;
    QLineEdit* lastFocus_ = nullptr;
    std::optional<FindFormat> findFormat_;
    std::optional<QString> replaceHighlight_;
    bool selectionScope_ = false;
    bool replaceAllowed_ = true;
};

} // namespace lekhora::word
