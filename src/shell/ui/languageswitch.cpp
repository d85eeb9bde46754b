/*
 * Builds a two-segment English/Hindi toggle from two checkable buttons in an exclusive group,
 * styled from one template coloured with the caller's tone. A click on a segment emits chosen with
 * that segment's language. showLanguage only changes the checked state, and since chosen is tied
 * to clicked rather than toggled, it emits nothing.
 */
#include "shell/ui/languageswitch.h"

#include "shell/ui/theme.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

namespace lekhora::shell {

namespace {

QPushButton* makeSegment(const QString& text, const QString& tone, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setCheckable(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumWidth(96);
    // theme::sheet fills the @ placeholders. %1 is the tone, used for the checked fill, its border
    // and the focus ring.
    b->setStyleSheet(shell::theme::sheet(QStringLiteral("QPushButton { color: @ink; background: white; border: 1px solid @border; "
                                    "padding: 6px 18px; font-weight: 600; }"
                                    "QPushButton:checked { color: white; background: %1; border-color: %1; }"
                                    "QPushButton:focus { border: 2px solid %1; }"
                                    "QPushButton:hover:!checked { background: @subtle; }")
                         .arg(tone)));
    return b;
}

} // namespace

LanguageSwitch::LanguageSwitch(const QString& tone, const QString& englishToolTip, const QString& hindiToolTip,
                               QWidget* parent)
    : QWidget(parent)
{
    const QString english = QStringLiteral("English");
    const QString hindi = QStringLiteral("Hindi");
    english_ = makeSegment(english, tone, this);
    english_->setObjectName(QStringLiteral("languageEnglish"));
    english_->setToolTip(englishToolTip);
    hindi_ = makeSegment(hindi, tone, this);
    hindi_->setObjectName(QStringLiteral("languageHindi"));
    hindi_->setToolTip(hindiToolTip);
    auto* group = new QButtonGroup(this);
    // In an exclusive group, checking one button unchecks the other, so once English is checked
    // below exactly one segment is chosen.
    group->setExclusive(true);
    group->addButton(english_);
    group->addButton(hindi_);
    // English is the starting choice. Setting it programmatically emits no clicked, so chosen does
    // not fire.
    english_->setChecked(true);
    connect(english_, &QPushButton::clicked, this, [this, english] { Q_EMIT chosen(english); });
    connect(hindi_, &QPushButton::clicked, this, [this, hindi] { Q_EMIT chosen(hindi); });

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(english_);
    row->addWidget(hindi_);
    row->addStretch(1);
}

void LanguageSwitch::showLanguage(const QString& language)
{
    (language == QLatin1String("Hindi") ? hindi_ : english_)->setChecked(true);
}

} // namespace lekhora::shell
