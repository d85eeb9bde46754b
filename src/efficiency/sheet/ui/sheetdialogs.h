#pragma once

#include "efficiency/sheet/sheetfind.h"
#include "efficiency/sheet/sheetribbon.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace lekhora::sheet::ui {

class BorderPreview;

// A colour menu: optional first item ("No Fill", "Automatic", "No Color"), the theme palette with
// its shades, the standard colours and "More Colors...". `pick` gets the chosen colour, or nullopt
// for the first item.
QMenu* colourMenu(QWidget* parent, const QString& noneLabel, const QString& purpose,
                  std::function<void(std::optional<QString>)> pick);

// The Colors dialog: a hexadecimal field with New and Current swatches; OK only for six digits.
class ColorsDialog : public QDialog {
    Q_OBJECT
public:
    ColorsDialog(const QString& purpose, const QString& current, QWidget* parent = nullptr);
    QString colour() const;

private:
    QLineEdit* hex_ = nullptr;
    QLabel* newSwatch_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// Format Cells: Number, Alignment, Font, Border, Fill and Protection. Starts from the active cell
// (borders from the selection); OK writes only what was changed.
class FormatCellsDialog : public QDialog {
    Q_OBJECT
public:
    FormatCellsDialog(SheetEditor& editor, const QString& tab, QWidget* parent = nullptr);
    QTabWidget* tabs() const { return tabs_; }
    FormatCellsValues values() const;
    void setValues(const FormatCellsValues& v);
    BorderPreview* borderPreview() const { return preview_; }
    // Presses OK (what the button does); false when the dialog stays open.
    bool applyAndClose();

private:
    QWidget* buildNumberTab();
    QWidget* buildAlignmentTab();
    QWidget* buildFontTab();
    QWidget* buildBorderTab();
    QWidget* buildFillTab();
    QWidget* buildProtectionTab();
    void updateNumberTab();
    void updateFontPreview();
    void clickBorder(const QString& position);
    void setLineColour(const std::optional<QString>& c);

    SheetEditor& editor_;
    FormatCellsValues start_;
    FormatCellsValues current_;
    bool singleRow_ = true;
    bool singleCol_ = true;
    QTabWidget* tabs_ = nullptr;
    // Number
    QListWidget* category_ = nullptr;
    QLabel* sample_ = nullptr;
    QLabel* description_ = nullptr;
    QSpinBox* decimals_ = nullptr;
    QWidget* decimalsRow_ = nullptr;
    QComboBox* symbol_ = nullptr;
    QWidget* symbolRow_ = nullptr;
    QListWidget* dateType_ = nullptr;
    // Alignment
    QComboBox* horizontal_ = nullptr;
    QLineEdit* indent_ = nullptr;
    QComboBox* vertical_ = nullptr;
    QCheckBox* wrap_ = nullptr;
    QCheckBox* shrink_ = nullptr;
    QCheckBox* merge_ = nullptr;
    QToolButton* verticalText_ = nullptr;
    QSpinBox* degrees_ = nullptr;
    // Font
    QListWidget* font_ = nullptr;
    QListWidget* style_ = nullptr;
    QComboBox* size_ = nullptr;
    QComboBox* underline_ = nullptr;
    QToolButton* colour_ = nullptr;
    QCheckBox* strike_ = nullptr;
    QCheckBox* superscript_ = nullptr;
    QCheckBox* subscript_ = nullptr;
    QLabel* fontPreview_ = nullptr;
    // Border
    QListWidget* lineStyle_ = nullptr;
    QToolButton* lineColour_ = nullptr;
    std::optional<QString> lineColourValue_;
    BorderPreview* preview_ = nullptr;
    // Fill
    QLabel* fillSample_ = nullptr;
    // Protection
    QCheckBox* locked_ = nullptr;
    QCheckBox* hidden_ = nullptr;
};

// The border diagram of Format Cells: draws the positions as they are set; a click on a side, an
// inside line or a diagonal reports that position.
class BorderPreview : public QWidget {
    Q_OBJECT
public:
    explicit BorderPreview(QWidget* parent = nullptr);
    void setState(const BorderPositions& borders, bool insideH, bool insideV);
    QSize sizeHint() const override { return {200, 140}; }
Q_SIGNALS:
    void positionClicked(const QString& position);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    BorderPositions borders_;
    bool insideH_ = false;
    bool insideV_ = false;
};

// A dialog of one field: a number with limits (OK disabled and a red line while it is not one),
// a text, or a five-line note of at most 500 characters.
class SheetInputDialog : public QDialog {
    Q_OBJECT
public:
    struct Setup {
        QString title;
        QString label;
        QString initial;
        QString hint;
        std::optional<double> minimum;
        std::optional<double> maximum;
        bool numeric = false;
        bool note = false;
    };
    explicit SheetInputDialog(const Setup& setup, QWidget* parent = nullptr);
    QString text() const;
    QLineEdit* field() const { return field_; }
    QPlainTextEdit* noteField() const { return note_; }
    QPushButton* okButton() const { return ok_; }
    QLabel* problemLabel() const { return problem_; }

private:
    void check();
    Setup setup_;
    QLineEdit* field_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
    QPushButton* ok_ = nullptr;
    QLabel* problem_ = nullptr;
};

// Find and Replace (tabs Find and Replace), kept open while the candidate works.
class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    FindReplaceDialog(SheetEditor& editor, bool replace, QWidget* parent = nullptr);
    void showTab(bool replace);
    QLineEdit* whatField() const { return what_; }
    QLineEdit* withField() const { return with_; }
    QLabel* resultLine() const { return result_; }

private:
    FindOptions options() const;
    void updateButtons();
    SheetEditor& editor_;
    QTabWidget* tabs_ = nullptr;
    QLineEdit* what_ = nullptr;
    QLineEdit* with_ = nullptr;
    QWidget* withRow_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QCheckBox* entire_ = nullptr;
    QPushButton* replaceAll_ = nullptr;
    QPushButton* replace_ = nullptr;
    QPushButton* findNext_ = nullptr;
    QLabel* result_ = nullptr;
};

} // namespace lekhora::sheet::ui
