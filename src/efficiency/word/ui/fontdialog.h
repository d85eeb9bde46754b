#pragma once

// The Font dialog: the Font tab (family, style, size, colour, underline, effects, preview) and the
// Advanced tab (scale, spacing, position, kerning; outline and emboss under Text Effects…). It opens
// with the values of the text at the selection's start and returns only what the candidate changed,
// as run members.

#include "efficiency/word/structureddocument.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QToolButton;

namespace lekhora::word {

class FontDialog : public QDialog {
    Q_OBJECT

public:
    explicit FontDialog(const Run& opening, QWidget* parent = nullptr);

    // Run members that differ from the opening values (Json object, possibly empty).
    Json changes() const;

    // For tests and the find format: set fields as a candidate would.
    QLineEdit* familyField() const { return family_; }
    QLineEdit* sizeField() const { return size_; }
    QListWidget* styleList() const { return style_; }
    QComboBox* underlineBox() const { return underline_; }
    QCheckBox* effect(const QString& label) const;
    QComboBox* scaleBox() const { return scale_; }
    QComboBox* spacingBox() const { return spacing_; }
    QDoubleSpinBox* spacingBy() const { return spacingBy_; }
    QComboBox* positionBox() const { return position_; }
    QDoubleSpinBox* positionBy() const { return positionBy_; }
    QCheckBox* kerningBox() const { return kerning_; }
    QSpinBox* kerningMin() const { return kerningMin_; }
    void setColour(const QString& hex);   // "" for Automatic

private:
    void updatePreview();
    QString familyName() const;
    double sizeValue() const;

    Run opening_;
    QString openingFamily_;
    QLineEdit* family_ = nullptr;
    QListWidget* families_ = nullptr;
    QListWidget* style_ = nullptr;
    QLineEdit* size_ = nullptr;
    QListWidget* sizes_ = nullptr;
    QToolButton* colour_ = nullptr;
    QString colourHex_;
    QComboBox* underline_ = nullptr;
    QToolButton* underlineColour_ = nullptr;
    QString underlineHex_;
    QList<QCheckBox*> effects_;
    QComboBox* scale_ = nullptr;
    QComboBox* spacing_ = nullptr;
    QDoubleSpinBox* spacingBy_ = nullptr;
    QComboBox* position_ = nullptr;
    QDoubleSpinBox* positionBy_ = nullptr;
    QCheckBox* kerning_ = nullptr;
    QSpinBox* kerningMin_ = nullptr;
    QCheckBox* outline_ = nullptr;
    QCheckBox* emboss_ = nullptr;
    QLabel* preview_ = nullptr;
    int openingStyle_ = 0;
};

} // namespace lekhora::word
