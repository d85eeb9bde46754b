/*
 * Builds a modal dialog seeded from one Run, lets the user edit its character formatting, and
 * reports the result as a Json object of run members. The constructor creates every control from
 * the opening run and connects each one to updatePreview, which reads all controls back into a
 * QFont and colour on the preview label. familyName and sizeValue turn the typed family and size
 * text into checked values, and both the preview and changes() use them. changes() compares the
 * controls with the opening values kept in opening_, openingFamily_ and openingStyle_. The effect
 * code indexes effects_ by position, so effects_ must be built in kEffects order.
 */
#include "efficiency/word/ui/fontdialog.h"

#include "efficiency/word/fontlist.h"
#include "efficiency/word/measurement.h"
#include "efficiency/word/ui/colourmenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace lekhora::word {

namespace {

// The order matters: indexes 0/1, 2/3 and 4/5 are the mutually exclusive pairs wired in the
// constructor and used by updatePreview and changes(); "Hidden" at index 6 has no partner.
const char* const kEffects[] = {"Strikethrough", "Double strikethrough", "Superscript", "Subscript",
                                "Small caps", "All caps", "Hidden"};
// Index 0, "(none)", means no underline. Any other entry's text is sent as underlineStyle, and the
// underline colour button is enabled only for indexes above 0.
const char* const kKinds[] = {"(none)", "single", "double", "thick", "dotted", "dashed", "dot-dash",
                              "dot-dot-dash", "wavy", "words-only"};

// Turns the two theme family names into the short labels shown in the field and the list, for
// example "Calibri (Body)" becomes "+Body". Any other family is returned unchanged.
QString labelOf(const QString& family)
{
    if (family == QLatin1String("Calibri (Body)"))
        return QStringLiteral("+Body");
    if (family == QLatin1String("Calibri Light (Headings)"))
        return QStringLiteral("+Headings");
    return family;
}

// Reverses labelOf without regard to case, so a typed "+body" resolves to "Calibri (Body)".
QString familyOfLabel(const QString& label)
{
    if (label.compare(QLatin1String("+Body"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Calibri (Body)");
    if (label.compare(QLatin1String("+Headings"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Calibri Light (Headings)");
    return label;
}

} // namespace

FontDialog::FontDialog(const Run& opening, QWidget* parent) : QDialog(parent), opening_(opening)
{
    setWindowTitle(QStringLiteral("Font"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    column->addWidget(tabs);

    // Font tab.
    auto* fontTab = new QWidget;
    auto* grid = new QGridLayout(fontTab);
    // A run with no family opens on the body theme family. openingFamily_ is also what the preview
    // falls back to while the typed name is not a listed font.
    openingFamily_ = opening.fontFamily ? *opening.fontFamily : QStringLiteral("Calibri (Body)");
    auto* familyLabel = new QLabel(QStringLiteral("&Font:"));
    grid->addWidget(familyLabel, 0, 0);
    family_ = new QLineEdit(labelOf(openingFamily_));
    familyLabel->setBuddy(family_);
    family_->setAccessibleName(QStringLiteral("Font:"));
    families_ = new QListWidget;
    // The two theme labels take the place of the first two fontList() entries, which mid(2) leaves
    // out.
    families_->addItems({QStringLiteral("+Body"), QStringLiteral("+Headings")});
    for (const QString& f : fontList().mid(2))
        families_->addItem(f);
    families_->setMaximumHeight(110);
    grid->addWidget(family_, 1, 0);
    grid->addWidget(families_, 2, 0);
    // While the user is typing in the field, a list change caused by the search below must not
    // overwrite the half-typed text, so the field is updated only when it lacks focus.
    connect(families_, &QListWidget::currentTextChanged, this, [this](const QString& t) {
        if (!family_->hasFocus())
            family_->setText(t);
        updatePreview();
    });
    // An exact case-insensitive match wins first, then the first item that starts with the text.
    // For example, "ari" selects an item named exactly "ari" if there is one, otherwise the first
    // name starting with "Ari".
    connect(family_, &QLineEdit::textEdited, this, [this](const QString& t) {
        QListWidgetItem* hit = nullptr;
        for (int i = 0; i < families_->count() && !hit; ++i)
            if (families_->item(i)->text().compare(t, Qt::CaseInsensitive) == 0)
                hit = families_->item(i);
        for (int i = 0; i < families_->count() && !hit; ++i)
            if (families_->item(i)->text().startsWith(t, Qt::CaseInsensitive))
                hit = families_->item(i);
        if (hit)
            families_->setCurrentItem(hit);
        updatePreview();
    });

    auto* styleLabel = new QLabel(QStringLiteral("Font st&yle:"));
    grid->addWidget(styleLabel, 0, 1);
    style_ = new QListWidget;
    styleLabel->setBuddy(style_);
    style_->setAccessibleName(QStringLiteral("Font style:"));
    style_->addItems({QStringLiteral("Regular"), QStringLiteral("Italic"), QStringLiteral("Bold"), QStringLiteral("Bold Italic")});
    // Bold adds 2 and italic adds 1, so a bold italic run opens on row 3, "Bold Italic".
    // updatePreview and changes() decode the row with >= 2 and == 1 || == 3.
    openingStyle_ = (opening.bold ? 2 : 0) + (opening.italic ? 1 : 0);
    style_->setCurrentRow(openingStyle_);
    style_->setMaximumHeight(110);
    grid->addWidget(style_, 1, 1, 2, 1);
    connect(style_, &QListWidget::currentRowChanged, this, &FontDialog::updatePreview);

    auto* sizeLabel = new QLabel(QStringLiteral("&Size:"));
    grid->addWidget(sizeLabel, 0, 2);
    // The opening size defaults to 11 and goes through the same roundFontSize and sixDecimals
    // formatting as the list entries, so equal sizes show the same text.
    size_ = new QLineEdit(sixDecimals(roundFontSize(opening.fontSize.value_or(11))));
    sizeLabel->setBuddy(size_);
    size_->setAccessibleName(QStringLiteral("Size:"));
    sizes_ = new QListWidget;
    for (double s : {8.0, 9.0, 10.0, 10.5, 11.0, 12.0, 14.0, 16.0, 18.0, 20.0, 22.0, 24.0, 26.0, 28.0, 36.0, 48.0, 72.0})
        sizes_->addItem(sixDecimals(s));
    sizes_->setMaximumHeight(110);
    // Picking a list size overwrites the field. Typing a size does not move the list selection.
    connect(sizes_, &QListWidget::currentTextChanged, this, [this](const QString& t) {
        size_->setText(t);
        updatePreview();
    });
    connect(size_, &QLineEdit::textEdited, this, &FontDialog::updatePreview);
    grid->addWidget(size_, 1, 2);
    grid->addWidget(sizes_, 2, 2);

    const QString openingColour = opening.color.value_or(QString()).toUpper();
    // A colour of 000000 or 020618 is shown as Automatic, which is an empty colourHex_. changes()
    // repeats this test, so a dialog the user did not touch reports no colour.
    colourHex_ = openingColour == QLatin1String("000000") || openingColour == QLatin1String("020618") ? QString() : openingColour;
    auto* colourLabel = new QLabel(QStringLiteral("Font &color:"));
    grid->addWidget(colourLabel, 3, 0);
    colour_ = new QToolButton;
    colour_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    colourLabel->setBuddy(colour_);
    colour_->setAccessibleName(QStringLiteral("Font color:"));
    colour_->setPopupMode(QToolButton::InstantPopup);
    colour_->setMenu(makeColourMenu(colour_, PaletteKind::Full, QStringLiteral("Automatic"),
                                    [this](std::optional<QString> hex) { setColour(hex.value_or(QString())); }));
    grid->addWidget(colour_, 4, 0);
    auto* underlineLabel = new QLabel(QStringLiteral("&Underline style:"));
    grid->addWidget(underlineLabel, 3, 1);
    underline_ = new QComboBox;
    underlineLabel->setBuddy(underline_);
    underline_->setAccessibleName(QStringLiteral("Underline style:"));
    for (const char* k : kKinds)
        underline_->addItem(QString::fromLatin1(k));
    underline_->setCurrentText(opening.underline ? opening.underlineStyle.value_or(QStringLiteral("single"))
                                                 : QStringLiteral("(none)"));
    grid->addWidget(underline_, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("Underline color:")), 3, 2);
    // The underline colour is stored as given, without uppercasing, so changes() can compare it
    // directly with the run's underlineColor.
    underlineHex_ = opening.underlineColor.value_or(QString());
    underlineColour_ = new QToolButton;
    underlineColour_->setAccessibleName(QStringLiteral("Underline color:"));
    underlineColour_->setText(underlineHex_.isEmpty() ? QStringLiteral("Automatic") : QLatin1Char('#') + underlineHex_);
    underlineColour_->setPopupMode(QToolButton::InstantPopup);
    underlineColour_->setMenu(makeColourMenu(underlineColour_, PaletteKind::Full, QStringLiteral("Automatic"),
                                             [this](std::optional<QString> hex) {
                                                 underlineHex_ = hex.value_or(QString());
                                                 underlineColour_->setText(hex ? QLatin1Char('#') + *hex : QStringLiteral("Automatic"));
                                             }));
    // The colour only matters for a real underline kind, so the button follows whether the kind is
    // past index 0.
    underlineColour_->setEnabled(underline_->currentIndex() > 0);
    connect(underline_, &QComboBox::currentIndexChanged, this, [this](int i) {
        underlineColour_->setEnabled(i > 0);
        updatePreview();
    });
    grid->addWidget(underlineColour_, 4, 2);

    auto* effectsBox = new QGroupBox(QStringLiteral("Effects"));
    auto* effectsGrid = new QGridLayout(effectsBox);
    const bool present[] = {opening.strike, opening.doubleStrike, opening.superscript, opening.subscript,
                            opening.smallCaps, opening.allCaps, opening.hidden};
    // The seven boxes are laid out in four rows and two columns: row i % 4, column i / 4. For
    // example, "Small caps" (i = 4) goes to row 0, column 1.
    for (int i = 0; i < 7; ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(kEffects[i]));
        box->setChecked(present[i]);
        effectsGrid->addWidget(box, i % 4, i / 4);
        effects_ += box;
    }
    // Pairs exclude each other: strikethrough/double, superscript/subscript, small caps/all caps.
    for (int pair = 0; pair < 3; ++pair) {
        // For pair p the partners are indexes 2p and 2p + 1. Checking one clears the other, and
        // unchecking changes nothing.
        QCheckBox* a = effects_[pair * 2];
        QCheckBox* b = effects_[pair * 2 + 1];
        connect(a, &QCheckBox::toggled, this, [b](bool on) { if (on) b->setChecked(false); });
        connect(b, &QCheckBox::toggled, this, [a](bool on) { if (on) a->setChecked(false); });
    }
    // Every toggle refreshes the preview, including one caused by a partner being cleared.
    for (QCheckBox* box : effects_)
        connect(box, &QCheckBox::toggled, this, &FontDialog::updatePreview);
    grid->addWidget(effectsBox, 5, 0, 1, 3);
    auto* previewBox = new QGroupBox(QStringLiteral("Preview"));
    auto* previewColumn = new QVBoxLayout(previewBox);
    preview_ = new QLabel;
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setMinimumHeight(48);
    preview_->setStyleSheet(QStringLiteral("background: white; border: 1px solid #ccc;"));
    previewColumn->addWidget(preview_);
    auto* trueType = new QLabel(QStringLiteral("This is a TrueType font. This font will be used on both printer and screen."));
    trueType->setWordWrap(true);
    previewColumn->addWidget(trueType);
    grid->addWidget(previewBox, 6, 0, 1, 3);
    tabs->addTab(fontTab, QStringLiteral("Font"));

    // Advanced tab.
    auto* advanced = new QWidget;
    auto* form = new QFormLayout(advanced);
    scale_ = new QComboBox;
    for (int s : {200, 150, 100, 90, 80, 66, 50, 33, 25})
        scale_->addItem(QString::number(s) + QLatin1Char('%'), s);
    // The run's scale is rounded to a whole percent and looked up among the presets, defaulting to
    // 100. If it is not a preset, findData gives -1 and the value is added as an extra entry, for
    // example 120 becomes "120%" at the end. This branch only runs when charScale is set, because
    // the default of 100 is always found.
    scale_->setCurrentIndex(scale_->findData(int(std::lround(opening.charScale.value_or(100)))));
    if (scale_->currentIndex() < 0) {
        scale_->addItem(QString::number(int(std::lround(*opening.charScale))) + QLatin1Char('%'),
                        int(std::lround(*opening.charScale)));
        scale_->setCurrentIndex(scale_->count() - 1);
    }
    form->addRow(QStringLiteral("Scale:"), scale_);
    spacing_ = new QComboBox;
    spacing_->addItems({QStringLiteral("Normal"), QStringLiteral("Expanded"), QStringLiteral("Condensed")});
    spacingBy_ = new QDoubleSpinBox;
    spacingBy_->setRange(0, 100);
    spacingBy_->setSingleStep(0.1);
    spacingBy_->setDecimals(1);
    spacingBy_->setSuffix(QStringLiteral(" pt"));
    const double sp = opening.charSpacing.value_or(0);
    // Spacing is signed: positive is Expanded, negative is Condensed and zero is Normal. The spin
    // box holds only the size, so -1.5 opens as Condensed with 1.5 pt.
    spacing_->setCurrentIndex(sp > 0 ? 1 : sp < 0 ? 2 : 0);
    spacingBy_->setValue(std::abs(sp));
    // The spin box shows blank text instead of "0.0 pt" when at its minimum of 0.
    spacingBy_->setSpecialValueText(QStringLiteral(" "));
    // Choosing Normal sets the amount to zero. Choosing Expanded or Condensed with a zero amount
    // starts it at 1 pt. The blocker stops the spin-box handler below from reacting.
    connect(spacing_, &QComboBox::currentIndexChanged, this, [this](int i) {
        const QSignalBlocker block(spacingBy_);
        if (i == 0)
            spacingBy_->setValue(0);
        else if (spacingBy_->value() == 0)
            spacingBy_->setValue(1);
    });
    // Entering an amount while Normal is chosen switches to Expanded. The blocker keeps the combo
    // handler above from resetting the amount.
    connect(spacingBy_, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        if (v > 0 && spacing_->currentIndex() == 0) {
            const QSignalBlocker block(spacing_);
            spacing_->setCurrentIndex(1);
        }
    });
    auto* spacingRow = new QHBoxLayout;
    spacingRow->addWidget(spacing_);
    spacingRow->addWidget(new QLabel(QStringLiteral("By:")));
    spacingRow->addWidget(spacingBy_);
    form->addRow(QStringLiteral("Spacing:"), spacingRow);
    position_ = new QComboBox;
    position_->addItems({QStringLiteral("Normal"), QStringLiteral("Raised"), QStringLiteral("Lowered")});
    positionBy_ = new QDoubleSpinBox;
    positionBy_->setRange(0, 100);
    positionBy_->setSingleStep(0.5);
    positionBy_->setDecimals(1);
    positionBy_->setSuffix(QStringLiteral(" pt"));
    positionBy_->setSpecialValueText(QStringLiteral(" "));
    const double pos = opening.charPosition.value_or(0);
    position_->setCurrentIndex(pos > 0 ? 1 : pos < 0 ? 2 : 0);
    positionBy_->setValue(std::abs(pos));
    // Works like spacing, but starts at 3 pt. There is no reverse handler here, so an amount
    // entered while Normal is chosen stays Normal, and changes() then reports no position.
    connect(position_, &QComboBox::currentIndexChanged, this, [this](int i) {
        const QSignalBlocker block(positionBy_);
        if (i == 0)
            positionBy_->setValue(0);
        else if (positionBy_->value() == 0)
            positionBy_->setValue(3);
    });
    auto* positionRow = new QHBoxLayout;
    positionRow->addWidget(position_);
    positionRow->addWidget(new QLabel(QStringLiteral("By:")));
    positionRow->addWidget(positionBy_);
    form->addRow(QStringLiteral("Position:"), positionRow);
    kerning_ = new QCheckBox(QStringLiteral("Kerning for fonts:"));
    kerning_->setChecked(opening.kerningEnabled);
    kerningMin_ = new QSpinBox;
    kerningMin_->setRange(0, 72);
    // The minimum is rounded to whole points, and the spin box's 0–72 range limits the value.
    kerningMin_->setValue(int(std::lround(opening.kerningMin.value_or(0))));
    kerningMin_->setEnabled(opening.kerningEnabled);
    connect(kerning_, &QCheckBox::toggled, kerningMin_, &QWidget::setEnabled);
    auto* kerningRow = new QHBoxLayout;
    kerningRow->addWidget(kerningMin_);
    kerningRow->addWidget(new QLabel(QStringLiteral("Points and above")));
    form->addRow(kerning_, kerningRow);
    outline_ = new QCheckBox(QStringLiteral("Outline"));
    outline_->setChecked(opening.outline);
    emboss_ = new QCheckBox(QStringLiteral("Emboss"));
    emboss_->setChecked(opening.emboss);
    // Outline and Emboss start hidden and appear through Text Effects…. They still carry the run's
    // values, and changes() reads them whether they are shown or not.
    outline_->hide();
    emboss_->hide();
    form->addRow(outline_);
    form->addRow(emboss_);
    tabs->addTab(advanced, QStringLiteral("Advanced"));

    auto* buttons = new QDialogButtonBox;
    auto* setDefault = buttons->addButton(QStringLiteral("Set As Default"), QDialogButtonBox::ResetRole);
    setDefault->setEnabled(false);
    setDefault->setToolTip(QStringLiteral("Not available in this exam editor."));
    auto* effectsButton = buttons->addButton(QStringLiteral("Text Effects…"), QDialogButtonBox::ActionRole);
    // Each click flips the two boxes between shown and hidden, and switches to the Advanced tab
    // only when showing them.
    connect(effectsButton, &QPushButton::clicked, this, [this, tabs, advanced] {
        const bool show = outline_->isHidden();
        outline_->setVisible(show);
        emboss_->setVisible(show);
        if (show)
            tabs->setCurrentWidget(advanced);
    });
    buttons->addButton(QDialogButtonBox::Ok);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    // Runs once every control exists, so the preview that setColour triggers can read them all.
    setColour(colourHex_);
    updatePreview();
}

// Looks up by exact label among the seven effects, then the two advanced boxes. Returns nullptr
// for any other label.
QCheckBox* FontDialog::effect(const QString& label) const
{
    for (QCheckBox* b : effects_)
        if (b->text() == label)
            return b;
    if (label == QLatin1String("Outline"))
        return outline_;
    if (label == QLatin1String("Emboss"))
        return emboss_;
    return nullptr;
}

// Stores the colour in uppercase. An empty string means Automatic, which shows its icon in black.
void FontDialog::setColour(const QString& hex)
{
    colourHex_ = hex.toUpper();
    colour_->setText(colourHex_.isEmpty() ? QStringLiteral("Automatic") : QLatin1Char('#') + colourHex_);
    colour_->setIcon(colourIcon(QStringLiteral("A"), colourHex_.isEmpty() ? QStringLiteral("000000") : colourHex_));
    updatePreview();
}

QString FontDialog::familyName() const
{
    // The theme label is mapped back, then matched against fontList() without regard to case and
    // returned in the list's own spelling. The result is empty when the text is not a listed font.
    const QString typed = familyOfLabel(family_->text().trimmed());
    for (const QString& f : fontList())
        if (f.compare(typed, Qt::CaseInsensitive) == 0)
            return f;
    return {};
}

double FontDialog::sizeValue() const
{
    // A comma is read as a decimal point, so "10,5" gives 10.5 before rounding. Text that does not
    // parse, is not finite, or lies outside 1–1638 gives -1.
    QString t = size_->text().trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < 1 || v > 1638)
        return -1;
    return roundFontSize(v);
}

void FontDialog::updatePreview()
{
    // Returns early while the preview label has not been created yet.
    if (!preview_)
        return;
    QFont f(themeFontFamily(familyName().isEmpty() ? openingFamily_ : familyName()));
    const double size = sizeValue();
    // The preview is capped at 36 pt and uses 11 pt for an invalid size, so a 72 pt choice
    // previews at 36.
    f.setPointSizeF(std::min(size > 0 ? size : 11.0, 36.0));
    const int style = style_ ? style_->currentRow() : 0;
    f.setBold(style >= 2);
    f.setItalic(style == 1 || style == 3);
    f.setUnderline(underline_ && underline_->currentIndex() > 0);
    // Either strikethrough kind previews as a plain strike-out, and any underline kind previews as
    // a single underline.
    f.setStrikeOut(!effects_.isEmpty() && (effects_[0]->isChecked() || effects_[1]->isChecked()));
    if (effects_.size() > 5) {
        if (effects_[4]->isChecked())
            f.setCapitalization(QFont::SmallCaps);
        if (effects_[5]->isChecked())
            f.setCapitalization(QFont::AllUppercase);
    }
    preview_->setFont(f);
    preview_->setText(labelOf(familyName().isEmpty() ? openingFamily_ : familyName()));
    preview_->setStyleSheet(QStringLiteral("background: white; border: 1px solid #ccc; color: #%1;")
                                .arg(colourHex_.isEmpty() ? QStringLiteral("000000") : colourHex_));
}

Json FontDialog::changes() const
{
    Json out = Json::object();
    const int style = style_->currentRow();
    // Style is written only when the row changed, and then both bold and italic are written
    // together.
    if (style != openingStyle_) {
        out["bold"] = style >= 2;
        out["italic"] = style == 1 || style == 3;
    }
    const QString family = familyName();
    // A family is written only when the typed text is a listed font that differs from the opening
    // one.
    if (!family.isEmpty() && family != openingFamily_)
        out["fontFamily"] = themeFontFamily(family).toStdString();
    const double size = sizeValue();
    // The opening size goes through the same rounding, so an unchanged "11" writes nothing. An
    // invalid size (-1) also writes nothing.
    if (size > 0 && size != roundFontSize(opening_.fontSize.value_or(11)))
        out["fontSize"] = size;
    const QString openingColour = opening_.color.value_or(QString()).toUpper();
    const QString shownOpening =
        openingColour == QLatin1String("000000") || openingColour == QLatin1String("020618") ? QString() : openingColour;
    // The colour is compared with what the dialog first showed. Automatic is written as "000000".
    if (colourHex_ != shownOpening)
        out["color"] = (colourHex_.isEmpty() ? QStringLiteral("000000") : colourHex_).toStdString();
    const QString openingKind = opening_.underline ? opening_.underlineStyle.value_or(QStringLiteral("single"))
                                                   : QStringLiteral("(none)");
    // If the kind or the colour changed, "(none)" clears every underline member, while any other
    // kind writes the kind and the colour, with null for Automatic.
    if (underline_->currentText() != openingKind || underlineHex_ != opening_.underlineColor.value_or(QString())) {
        if (underline_->currentIndex() == 0) {
            out["underline"] = false;
            out["underlineStyle"] = nullptr;
            out["underlineColor"] = nullptr;
            out["underlineThickness"] = nullptr;
            out["underlineWordsOnly"] = false;
        } else {
            out["underline"] = true;
            out["underlineStyle"] = underline_->currentText().toStdString();
            out["underlineColor"] = underlineHex_.isEmpty() ? Json(nullptr) : Json(underlineHex_.toStdString());
        }
    }
    // Checked effects are applied (their partner switched off); unchecked ones are left alone.
    const char* members[] = {"strike", "doubleStrike", "superscript", "subscript", "smallCaps", "allCaps", "hidden"};
    // For i below 6 the partner is i - 1 when i is odd and i + 1 when it is even. For example,
    // Subscript (3) writes superscript false. Hidden (6) has no partner.
    for (int i = 0; i < 7; ++i)
        if (effects_[i]->isChecked()) {
            out[members[i]] = true;
            if (i < 6)
                out[members[i % 2 ? i - 1 : i + 1]] = false;
        }
    // Outline also writes the current colour, repeating the value any colour entry above already
    // holds.
    if (outline_->isChecked()) {
        out["outline"] = true;
        out["color"] = (colourHex_.isEmpty() ? QStringLiteral("000000") : colourHex_).toStdString();
    }
    if (emboss_->isChecked())
        out["emboss"] = true;
    const int scale = scale_->currentData().toInt();
    // Scale, spacing, position and kerning are compared with their defaults, not with the opening
    // run. A run that opened at 120% therefore reports charScale again.
    if (scale != 100)
        out["charScale"] = std::clamp(scale, 1, 600);
    // Condensed makes the amount negative, and the result is rounded to tenths of a point.
    const double spacing = spacing_->currentIndex() == 0 ? 0 : spacingBy_->value() * (spacing_->currentIndex() == 2 ? -1 : 1);
    if (spacing != 0)
        out["charSpacing"] = std::round(std::clamp(spacing, -100.0, 100.0) * 10) / 10;
    const double position = position_->currentIndex() == 0 ? 0 : positionBy_->value() * (position_->currentIndex() == 2 ? -1 : 1);
    // Position is rounded to half points: Raised by 2.3 gives round(4.6) / 2 = 2.5.
    if (position != 0)
        out["charPosition"] = std::round(std::clamp(position, -100.0, 100.0) * 2) / 2;
    // Kerning is written only when checked. Clearing the box writes nothing.
    if (kerning_->isChecked()) {
        out["kerningEnabled"] = true;
        out["kerningMin"] = kerningMin_->value();
    }
    return out;
}

} // namespace lekhora::word
