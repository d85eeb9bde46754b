#pragma once

// The Paragraph dialog: Indents and Spacing (alignment, indents, special indent, spacing, line
// spacing, preview) and Line and Page Breaks (the formatting exceptions). It opens with the first
// selected paragraph's values and returns only the fields the candidate changed, as the members the
// editor's "paragraphDialog" command sets.

#include "efficiency/word/structureddocument.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace lekhora::word {

class ParagraphDialog : public QDialog {
    Q_OBJECT

public:
    explicit ParagraphDialog(const Block& paragraph, QWidget* parent = nullptr);

    Json changes() const;

    QComboBox* alignmentBox() const { return alignment_; }
    QDoubleSpinBox* leftField() const { return left_; }
    QDoubleSpinBox* rightField() const { return right_; }
    QComboBox* specialBox() const { return special_; }
    QDoubleSpinBox* byField() const { return by_; }
    QDoubleSpinBox* beforeField() const { return before_; }
    QDoubleSpinBox* afterField() const { return after_; }
    QComboBox* lineSpacingBox() const { return lineSpacing_; }
    QDoubleSpinBox* atField() const { return at_; }

private:
    struct Values {
        QString alignment;
        double left = 0, right = 0, by = 0.5, before = 0, after = 8, line = 1.15;
        int special = 0;   // (none), First line, Hanging
        bool noHyphenate = true, suppressNumbers = true;
    };
    Values current() const;
    void updatePreview();

    Values opening_;
    bool listItem_ = false;
    QComboBox* alignment_ = nullptr;
    QDoubleSpinBox* left_ = nullptr;
    QDoubleSpinBox* right_ = nullptr;
    QComboBox* special_ = nullptr;
    QDoubleSpinBox* by_ = nullptr;
    QDoubleSpinBox* before_ = nullptr;
    QDoubleSpinBox* after_ = nullptr;
    QComboBox* lineSpacing_ = nullptr;
    QDoubleSpinBox* at_ = nullptr;
    QCheckBox* suppress_ = nullptr;
    QCheckBox* noHyphenate_ = nullptr;
    QLabel* preview_ = nullptr;
};

// Inches of a stored length ("34.8696pt", "0.5in", "48px"); 0 for other units.
double inchesOf(const Json& value);

} // namespace lekhora::word
