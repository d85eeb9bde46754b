/*
 * Reads one paragraph block's attributes into a snapshot of opening values, builds both tabs from
 * that snapshot, and later compares the widgets' current values against it. Stored lengths arrive
 * as strings with a unit and are turned into inches for indents and points for spacing. changes()
 * writes back only the members whose values moved, with indents and spacing as point strings and
 * the special indent amount in inches. The preview label is rebuilt from the widgets on every edit
 * that affects it.
 */
#include "efficiency/word/ui/paragraphdialog.h"

#include "efficiency/word/measurement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace lekhora::word {

using efficiency::jsonString;

// Parses a number followed by pt, in or px, with optional spaces around it and an optional minus
// sign; anything else, including a null or empty value, gives 0. For example "36pt" is 36 / 72 =
// 0.5 and "48px" is 48 / 96 = 0.5.
double inchesOf(const Json& value)
{
    static const QRegularExpression length(QStringLiteral("^\\s*(-?\\d+(?:\\.\\d+)?)\\s*(pt|in|px)\\s*$"));
    const QRegularExpressionMatch m = length.match(jsonString(value));
    if (!m.hasMatch())
        return 0;
    const double n = m.captured(1).toDouble();
    const QString unit = m.captured(2);
    return unit == QLatin1String("in") ? n : unit == QLatin1String("pt") ? n / 72 : n / 96;
}

namespace {

// A spacing value in points: the fallback only when the value is null or an empty string,
// otherwise the parsed length times 72. So "12pt" gives 12, while a string in an unknown unit
// gives 0 rather than the fallback.
double pointsOf(const Json& value, double fallback)
{
    const double inches = inchesOf(value);
    if (value.is_null() || jsonString(value).isEmpty())
        return fallback;
    return inches * 72;
}

// Builds an unparented spin box; it gets its parent when a layout takes it.
QDoubleSpinBox* spin(double low, double high, double step, int decimals, const QString& suffix)
{
    auto* s = new QDoubleSpinBox;
    s->setRange(low, high);
    s->setSingleStep(step);
    s->setDecimals(decimals);
    s->setSuffix(suffix);
    return s;
}

// Returns the same widget, so a greyed-out control and its tooltip fit inline in an addRow or
// addWidget call.
QWidget* disabled(QWidget* w, const QString& tip)
{
    w->setEnabled(false);
    w->setToolTip(tip);
    return w;
}

} // namespace

ParagraphDialog::ParagraphDialog(const Block& paragraph, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Paragraph"));
    setModal(true);
    // List items keep their line-number setting: the checkbox is disabled for them and changes()
    // never reports lineNumbers.
    listItem_ = paragraph.type == QLatin1String("list-item");
    const Json& a = paragraph.attrs;
    opening_.alignment = paragraph.alignment;
    opening_.left = inchesOf(a.value("marginLeft", Json(nullptr)));
    opening_.right = inchesOf(a.value("marginRight", Json(nullptr)));
    const QString mode = jsonString(a.value("specialIndentMode", Json("none")));
    // The index follows the Special box's order, (none), First line, Hanging, so it can be set
    // straight as the box's current index.
    opening_.special = mode == QLatin1String("firstLine") ? 1 : mode == QLatin1String("hanging") ? 2 : 0;
    // Without a stored amount, the By field keeps the 0.5 inch default from Values.
    if (a.contains("specialIndentAmount") && !a["specialIndentAmount"].is_null())
        opening_.by = inchesOf(a["specialIndentAmount"]);
    opening_.before = pointsOf(a.value("marginTop", Json(nullptr)), 0);
    // Missing spacing reads as 0 pt before and 8 pt after, the same numbers Values starts with.
    opening_.after = pointsOf(a.value("marginBottom", Json(nullptr)), 8);
    bool ok = false;
    const double line = jsonString(a.value("lineHeight", Json(""))).toDouble(&ok);
    // A line height that is not a positive number, such as an empty string or "0", reads as 1.15.
    opening_.line = ok && line > 0 ? line : 1.15;
    // Hyphenation counts as on only for the exact string "auto", and line numbers count as
    // suppressed unless lineNumbers is the boolean true.
    opening_.noHyphenate = jsonString(a.value("hyphens", Json(""))) != QLatin1String("auto");
    opening_.suppressNumbers = a.value("lineNumbers", Json(false)) != true;

    auto* column = new QVBoxLayout(this);
    auto* tabs = new QTabWidget;
    column->addWidget(tabs);
    auto* indents = new QWidget;
    auto* indentsColumn = new QVBoxLayout(indents);

    auto* general = new QGroupBox(QStringLiteral("General"));
    auto* generalForm = new QFormLayout(general);
    alignment_ = new QComboBox;
    alignment_->addItem(QStringLiteral("Left"), QStringLiteral("left"));
    alignment_->addItem(QStringLiteral("Centered"), QStringLiteral("center"));
    alignment_->addItem(QStringLiteral("Right"), QStringLiteral("right"));
    alignment_->addItem(QStringLiteral("Justified"), QStringLiteral("justify"));
    // findData gives -1 for an alignment not in the list, such as an empty one, and the max turns
    // that into Left.
    alignment_->setCurrentIndex(std::max(0, alignment_->findData(opening_.alignment)));
    generalForm->addRow(QStringLiteral("Ali&gnment:"), alignment_);
    auto* outline = new QComboBox;
    outline->addItem(QStringLiteral("Body Text"));
    generalForm->addRow(QStringLiteral("&Outline level:"),
                        disabled(outline, QStringLiteral("Outline levels are not used in this exam editor.")));
    generalForm->addRow(disabled(new QCheckBox(QStringLiteral("Collapsed by default")),
                                 QStringLiteral("Outline levels are not used in this exam editor.")));
    indentsColumn->addWidget(general);

    auto* indentation = new QGroupBox(QStringLiteral("Indentation"));
    auto* indentForm = new QFormLayout(indentation);
    // The boxes accept up to 25 inches, but current() clamps indents and the By amount to 10.
    left_ = spin(0, 25, 0.1, 2, QStringLiteral("\""));
    left_->setValue(opening_.left);
    right_ = spin(0, 25, 0.1, 2, QStringLiteral("\""));
    right_->setValue(opening_.right);
    special_ = new QComboBox;
    special_->addItems({QStringLiteral("(none)"), QStringLiteral("First line"), QStringLiteral("Hanging")});
    special_->setCurrentIndex(opening_.special);
    by_ = spin(0, 25, 0.1, 2, QStringLiteral("\""));
    by_->setValue(opening_.by);
    // The By amount only applies with a special indent, so the field is enabled exactly when the
    // Special box is not at (none).
    by_->setEnabled(opening_.special != 0);
    connect(special_, &QComboBox::currentIndexChanged, this, [this](int i) { by_->setEnabled(i != 0); });
    indentForm->addRow(QStringLiteral("&Left:"), left_);
    indentForm->addRow(QStringLiteral("&Right:"), right_);
    auto* specialRow = new QHBoxLayout;
    specialRow->addWidget(special_);
    specialRow->addWidget(new QLabel(QStringLiteral("B&y:")));
    specialRow->addWidget(by_);
    indentForm->addRow(QStringLiteral("&Special:"), specialRow);
    indentForm->addRow(disabled(new QCheckBox(QStringLiteral("&Mirror indents")),
                                QStringLiteral("Mirror indents are not used in this exam editor.")));
    indentsColumn->addWidget(indentation);

    auto* spacing = new QGroupBox(QStringLiteral("Spacing"));
    auto* spacingForm = new QFormLayout(spacing);
    before_ = spin(0, 500, 6, 1, QStringLiteral(" pt"));
    before_->setValue(opening_.before);
    after_ = spin(0, 500, 6, 1, QStringLiteral(" pt"));
    after_->setValue(opening_.after);
    lineSpacing_ = new QComboBox;
    lineSpacing_->addItems({QStringLiteral("Single"), QStringLiteral("1.5 lines"), QStringLiteral("Double"), QStringLiteral("Multiple")});
    at_ = spin(0.5, 10, 0.1, 2, QString());
    at_->setValue(opening_.line);
    // Only the exact values 1, 1.5 and 2 pick a named spacing; 1.15, for example, opens as
    // Multiple with the At field enabled.
    const auto indexFor = [](double v) { return v == 1 ? 0 : v == 1.5 ? 1 : v == 2 ? 2 : 3; };
    lineSpacing_->setCurrentIndex(indexFor(opening_.line));
    at_->setEnabled(lineSpacing_->currentIndex() == 3);
    connect(lineSpacing_, &QComboBox::currentIndexChanged, this, [this](int i) {
        const double fixed[] = {1, 1.5, 2};
        // Choosing a named spacing writes its factor into At. Choosing Multiple while At still
        // holds one of those factors moves it to 1.08, so Multiple never opens on a named value.
        // The explicit updatePreview covers the case where At's value does not change.
        if (i < 3)
            at_->setValue(fixed[i]);
        else if (at_->value() == 1 || at_->value() == 1.5 || at_->value() == 2)
            at_->setValue(1.08);
        at_->setEnabled(i == 3);
        updatePreview();
    });
    spacingForm->addRow(QStringLiteral("&Before:"), before_);
    spacingForm->addRow(QStringLiteral("Aft&er:"), after_);
    auto* lineRow = new QHBoxLayout;
    lineRow->addWidget(lineSpacing_);
    lineRow->addWidget(new QLabel(QStringLiteral("&At:")));
    lineRow->addWidget(at_);
    spacingForm->addRow(QStringLiteral("Li&ne spacing:"), lineRow);
    spacingForm->addRow(disabled(new QCheckBox(QStringLiteral("Don't add space between paragraphs of the same style")),
                                 QStringLiteral("Paragraph styles are not used in this exam editor.")));
    indentsColumn->addWidget(spacing);
    auto* previewBox = new QGroupBox(QStringLiteral("Preview"));
    auto* previewColumn = new QVBoxLayout(previewBox);
    preview_ = new QLabel;
    preview_->setWordWrap(true);
    preview_->setMinimumHeight(70);
    preview_->setStyleSheet(QStringLiteral("background: white; border: 1px solid #ccc; font-size: 8px;"));
    previewColumn->addWidget(preview_);
    indentsColumn->addWidget(previewBox);
    // Every value the preview draws from triggers a redraw; the Special box and the Line and Page
    // Breaks checkboxes do not affect it.
    for (QDoubleSpinBox* s : {left_, right_, by_, before_, after_, at_})
        connect(s, &QDoubleSpinBox::valueChanged, this, &ParagraphDialog::updatePreview);
    connect(alignment_, &QComboBox::currentIndexChanged, this, &ParagraphDialog::updatePreview);
    tabs->addTab(indents, QStringLiteral("Indents and Spacing"));

    auto* breaks = new QWidget;
    auto* breaksColumn = new QVBoxLayout(breaks);
    auto* pagination = new QGroupBox(QStringLiteral("Pagination"));
    auto* paginationColumn = new QVBoxLayout(pagination);
    for (const char* label : {"Widow/Orphan control", "Keep with next", "Keep lines together", "Page break before"})
        paginationColumn->addWidget(disabled(new QCheckBox(QString::fromLatin1(label)),
                                             QStringLiteral("Pagination is not used in this exam editor.")));
    breaksColumn->addWidget(pagination);
    auto* exceptions = new QGroupBox(QStringLiteral("Formatting exceptions"));
    auto* exceptionsColumn = new QVBoxLayout(exceptions);
    suppress_ = new QCheckBox(QStringLiteral("Suppress line numbers"));
    suppress_->setChecked(opening_.suppressNumbers);
    suppress_->setEnabled(!listItem_);
    noHyphenate_ = new QCheckBox(QStringLiteral("Don't hyphenate"));
    noHyphenate_->setChecked(opening_.noHyphenate);
    exceptionsColumn->addWidget(suppress_);
    exceptionsColumn->addWidget(noHyphenate_);
    breaksColumn->addWidget(exceptions);
    breaksColumn->addStretch(1);
    tabs->addTab(breaks, QStringLiteral("Line and Page Breaks"));

    auto* buttons = new QDialogButtonBox;
    // Tabs… and Set As Default are shown greyed out with tooltips; only OK and Cancel close the
    // dialog.
    buttons->addButton(QStringLiteral("Tabs…"), QDialogButtonBox::ResetRole)->setEnabled(false);
    buttons->buttons().last()->setToolTip(QStringLiteral("Tab stops are not used in this exam editor."));
    auto* setDefault = buttons->addButton(QStringLiteral("Set As Default"), QDialogButtonBox::ResetRole);
    setDefault->setEnabled(false);
    setDefault->setToolTip(QStringLiteral("Not available in this exam editor."));
    buttons->addButton(QDialogButtonBox::Ok);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    // Draws the preview once with the opening values, before any edit has fired a change signal.
    updatePreview();
}

// Reads the widgets as they stand, clamping indents and the By amount to 0–10 inches and spacing
// to 0–500 points. The line factor is At's value whatever the named choice, since choosing a named
// spacing writes its factor there.
ParagraphDialog::Values ParagraphDialog::current() const
{
    Values v;
    v.alignment = alignment_->currentData().toString();
    v.left = std::clamp(left_->value(), 0.0, 10.0);
    v.right = std::clamp(right_->value(), 0.0, 10.0);
    v.special = special_->currentIndex();
    v.by = std::clamp(by_->value(), 0.0, 10.0);
    v.before = std::clamp(before_->value(), 0.0, 500.0);
    v.after = std::clamp(after_->value(), 0.0, 500.0);
    v.line = at_->value();
    v.noHyphenate = noHyphenate_->isChecked();
    v.suppressNumbers = suppress_->isChecked();
    return v;
}

void ParagraphDialog::updatePreview()
{
    // current() reads alignment_ and noHyphenate_, and noHyphenate_ is created after suppress_, so
    // this guard stops any signal that fires while the constructor is still building widgets from
    // reaching a null pointer.
    if (!preview_ || !alignment_ || !noHyphenate_)
        return;
    const Values v = current();
    preview_->setAlignment(v.alignment == QLatin1String("center")  ? Qt::AlignHCenter
                           : v.alignment == QLatin1String("right") ? Qt::AlignRight
                           : v.alignment == QLatin1String("justify") ? Qt::AlignJustify
                                                                   : Qt::AlignLeft);
    // Indents become 12 pixels per inch and spacing one pixel per 6 points: a 0.5 inch left indent
    // gives a 6 pixel margin, and 12 pt before gives 2 pixels.
    preview_->setContentsMargins(int(v.left * 12), int(v.before / 6), int(v.right * 12), int(v.after / 6));
    preview_->setText(QStringLiteral("Previous paragraph previous paragraph previous paragraph.\n"
                                     "Sample text sample text sample text sample text sample text.\n"
                                     "Following paragraph following paragraph following paragraph."));
}

// Builds an object holding only the members whose values differ from the opening snapshot; with no
// edits it is empty.
Json ParagraphDialog::changes() const
{
    const Values v = current();
    Json out = Json::object();
    // Spin box values are compared with a small tolerance, so rounding on the way in and out does
    // not count as a change.
    const auto differs = [](double a, double b) { return std::abs(a - b) > 1e-9; };
    if (v.alignment != opening_.alignment)
        out["alignment"] = v.alignment.toStdString();
    // Indents are stored in points: a left indent of 0.5 inch is written as 36, formatted by
    // sixDecimals, with a pt suffix.
    if (differs(v.left, opening_.left))
        out["marginLeft"] = QString(sixDecimals(v.left * 72) + QStringLiteral("pt")).toStdString();
    if (differs(v.right, opening_.right))
        out["marginRight"] = QString(sixDecimals(v.right * 72) + QStringLiteral("pt")).toStdString();
    if (differs(v.before, opening_.before))
        out["marginTop"] = QString(sixDecimals(v.before) + QStringLiteral("pt")).toStdString();
    if (differs(v.after, opening_.after))
        out["marginBottom"] = QString(sixDecimals(v.after) + QStringLiteral("pt")).toStdString();
    if (differs(v.line, opening_.line))
        out["lineHeight"] = sixDecimals(v.line).toStdString();
    // The special indent is rewritten when its kind changes, or when its amount changes while a
    // kind is set; an amount edited under (none) is ignored.
    if (v.special != opening_.special || (v.special != 0 && differs(v.by, opening_.by))) {
        // Turning the special indent off sets both members to null; otherwise the amount goes out
        // in inches, unlike the margins.
        if (v.special == 0) {
            out["specialIndentMode"] = nullptr;
            out["specialIndentAmount"] = nullptr;
        } else {
            out["specialIndentMode"] = v.special == 1 ? "firstLine" : "hanging";
            out["specialIndentAmount"] = QString(sixDecimals(v.by) + QStringLiteral("in")).toStdString();
        }
    }
    if (v.noHyphenate != opening_.noHyphenate)
        out["hyphens"] = v.noHyphenate ? Json(nullptr) : Json("auto");
    // lineNumbers is written as true when numbers are not suppressed, and is never written for a
    // list item.
    if (v.suppressNumbers != opening_.suppressNumbers && !listItem_)
        out["lineNumbers"] = !v.suppressNumbers;
    return out;
}

} // namespace lekhora::word
