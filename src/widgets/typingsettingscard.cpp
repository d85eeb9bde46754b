/*
 * Builds the settings card as one column: a title, a font-size row with A- and A+ around the
 * current size, and four check boxes, some of them hidden by the options. Each control edits a
 * copy of the held preferences through apply, which emits preferencesChanged only when the copy
 * differs. refresh then shows the held record on the controls with their signals blocked, so
 * setting a control from code never loops back into apply.
 */
#include "widgets/typingsettingscard.h"

#include "shell/section.h"
#include "shell/ui/theme.h"
#include "widgets/sidecard.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lekhora::widgets {

TypingSettingsCard::TypingSettingsCard(const storage::TypingPreferences& preferences, Options options, QWidget* parent)
    : QFrame(parent)
    , preferences_(preferences)
{
    setObjectName(QStringLiteral("typingSettings"));
    styleSideCard(this);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(16, 14, 16, 14);
    column_->setSpacing(8);
    column_->addWidget(makeCardTitle(QStringLiteral("Settings"), this));

    auto* sizeRow = new QHBoxLayout;
    sizeRow->setSpacing(6);
    auto* sizeLabel = new QLabel(QStringLiteral("Font size"), this);
    smaller_ = new QPushButton(QStringLiteral("A-"), this);
    smaller_->setObjectName(QStringLiteral("fontSmaller"));
    smaller_->setToolTip(QStringLiteral("Smaller text"));
    smaller_->setAccessibleName(QStringLiteral("Smaller text"));
    size_ = new QLabel(this);
    size_->setObjectName(QStringLiteral("fontSizeValue"));
    size_->setMinimumWidth(26);
    size_->setAlignment(Qt::AlignCenter);
    bigger_ = new QPushButton(QStringLiteral("A+"), this);
    bigger_->setObjectName(QStringLiteral("fontBigger"));
    bigger_->setToolTip(QStringLiteral("Bigger text"));
    bigger_->setAccessibleName(QStringLiteral("Bigger text"));
    // Both buttons share one style sheet, and the focus border takes the Learn section's accent
    // colour.
    for (QPushButton* b : {smaller_, bigger_}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setFixedWidth(38);
        b->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 6px; padding: 3px 0;"
                                        " background: %2; font-weight: 600; }"
                                        "QPushButton:hover { background: %3; }"
                                        "QPushButton:focus { border-color: %4; }"
                                        "QPushButton:disabled { color: %5; }")
                             .arg(QLatin1String(shell::theme::kBorder), QLatin1String(shell::theme::kSurface),
                                  QLatin1String(shell::theme::kSubtle), shell::sectionInfo(shell::Section::Learn).accent,
                                  QLatin1String(shell::theme::kFaint)));
    }
    sizeRow->addWidget(sizeLabel, 1);
    sizeRow->addWidget(smaller_);
    sizeRow->addWidget(size_);
    sizeRow->addWidget(bigger_);
    column_->addLayout(sizeRow);
    connect(smaller_, &QPushButton::clicked, this, [this] { changeFontSize(-2); });
    // Each click moves the size by 2, so starting from 12 the steps run 14, 16 and on up to 40.
    connect(bigger_, &QPushButton::clicked, this, [this] { changeFontSize(+2); });

    // Hidden boxes are still built and added to the column, so the getters never return null and
    // refresh can set every box.
    auto addBox = [this](const QString& text, const QString& tip, const QString& name, bool visible) {
        auto* box = new QCheckBox(text, this);
        box->setObjectName(name);
        box->setToolTip(tip);
        box->setCursor(Qt::PointingHandCursor);
        box->setVisible(visible);
        column_->addWidget(box);
        return box;
    };
    autoScroll_ = addBox(QStringLiteral("Auto scroll"), QStringLiteral("Keep the next character in view"),
                         QStringLiteral("autoScroll"), options.showAutoScroll);
    keyboardSound_ = addBox(QStringLiteral("Keyboard sound"), QStringLiteral("A soft click for each correct key"),
                            QStringLiteral("keyboardSound"), true);
    errorSound_ = addBox(QStringLiteral("Sound on mistake"), QStringLiteral("A low tone for each wrong key"),
                         QStringLiteral("errorSound"), options.showErrorSound);
    keyboard_ = addBox(QStringLiteral("Virtual keyboard"),
                       QStringLiteral("Show the keyboard with the next key lit in its finger's colour"),
                       QStringLiteral("showKeyboard"), options.showKeyboard);
    connect(autoScroll_, &QCheckBox::toggled, this, [this](bool on) { apply([on](auto& p) { p.autoScroll = on; }); });
    connect(keyboardSound_, &QCheckBox::toggled, this, [this](bool on) { apply([on](auto& p) { p.keyboardSound = on; }); });
    connect(errorSound_, &QCheckBox::toggled, this, [this](bool on) { apply([on](auto& p) { p.errorSound = on; }); });
    connect(keyboard_, &QCheckBox::toggled, this, [this](bool on) { apply([on](auto& p) { p.showKeyboard = on; }); });
    // refresh puts the given preferences on the controls, and its signal blockers keep this from
    // emitting preferencesChanged.
    refresh();
}

// Replaces the record without emitting preferencesChanged, since refresh blocks the boxes'
// signals.
void TypingSettingsCard::setPreferences(const storage::TypingPreferences& preferences)
{
    preferences_ = preferences;
    refresh();
}

void TypingSettingsCard::addExtraContent(QWidget* widget)
{
    // The card becomes the widget's parent, so the widget is deleted along with the card.
    widget->setParent(this);
    column_->addWidget(widget);
}

void TypingSettingsCard::changeFontSize(int delta)
{
    // A stored size that is not a whole number is rounded first. Example: 15.6 becomes 16 and A+
    // gives 18; at 40, A+ clamps back to 40.
    const int current = static_cast<int>(std::lround(preferences_.fontSize));
    const int next = std::clamp(current + delta, kMinFontSize, kMaxFontSize);
    // A stored value that is not whole differs from next even at a limit, so it is replaced by the
    // rounded, clamped size.
    if (next == preferences_.fontSize)
        return;
    apply([next](auto& p) { p.fontSize = next; });
}

void TypingSettingsCard::apply(const std::function<void(storage::TypingPreferences&)>& change)
{
    // The change works on a copy, so an edit that changes nothing emits no signal.
    storage::TypingPreferences next = preferences_;
    change(next);
    if (next == preferences_)
        return;
    preferences_ = next;
    // refresh runs before the signal, so the controls already show the new record when receivers
    // react.
    refresh();
    Q_EMIT preferencesChanged(preferences_);
}

void TypingSettingsCard::refresh()
{
    const int size = static_cast<int>(std::lround(preferences_.fontSize));
    size_->setText(QString::number(size));
    // Each button turns off at its limit: at 12, A- is disabled, and at 40, A+ is.
    smaller_->setEnabled(size > kMinFontSize);
    bigger_->setEnabled(size < kMaxFontSize);
    // Blocking the boxes' signals keeps setChecked from calling apply again.
    const QSignalBlocker b1(autoScroll_), b2(keyboardSound_), b3(errorSound_), b4(keyboard_);
    autoScroll_->setChecked(preferences_.autoScroll);
    keyboardSound_->setChecked(preferences_.keyboardSound);
    errorSound_->setChecked(preferences_.errorSound);
    keyboard_->setChecked(preferences_.showKeyboard);
}

} // namespace lekhora::widgets
