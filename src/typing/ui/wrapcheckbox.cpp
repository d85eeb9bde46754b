/*
 * Pairs a plain QCheckBox with a word-wrapping QLabel in one row, so long text wraps while the box
 * stays at the top. The box holds the state, and its toggled signal is forwarded as this widget's
 * own. An event filter turns a left-button release on the label into a toggle of the box.
 * Disabling the widget switches the label to a faint theme colour.
 */
#include "typing/ui/wrapcheckbox.h"

#include "shell/ui/theme.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace lekhora::typing::ui {

WrapCheckBox::WrapCheckBox(const QString& text, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    box_ = new QCheckBox(this);
    box_->setCursor(Qt::PointingHandCursor);
    label_ = new QLabel(this);
    label_->setWordWrap(true);
    label_->setCursor(Qt::PointingHandCursor);
    label_->installEventFilter(this);
    // The buddy links the label to the box, so keyboard focus and mnemonics on the label go to the
    // box.
    label_->setBuddy(box_);
    row->addWidget(box_, 0, Qt::AlignTop);
    row->addWidget(label_, 1);
    connect(box_, &QCheckBox::toggled, this, &WrapCheckBox::toggled);
    setText(text);
}

void WrapCheckBox::setText(const QString& text)
{
    label_->setText(text);
    // The box has no text of its own, so it carries the label's text as its accessible name.
    box_->setAccessibleName(text.trimmed());
}

QString WrapCheckBox::text() const
{
    return label_->text();
}

void WrapCheckBox::setChecked(bool on)
{
    // Signals are blocked, so setting the state from code never emits toggled. Only user clicks on
    // the box or label do.
    const QSignalBlocker blocker(box_);
    box_->setChecked(on);
}

bool WrapCheckBox::isChecked() const
{
    return box_->isChecked();
}

bool WrapCheckBox::eventFilter(QObject* watched, QEvent* event)
{
    // A disabled widget ignores label clicks, so the state cannot change through the label.
    if (watched == label_ && event->type() == QEvent::MouseButtonRelease && isEnabled()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            box_->toggle();
            // The release is consumed here, so the label does not also handle it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WrapCheckBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        label_->setStyleSheet(shell::theme::sheet(isEnabled() ? QString() : QStringLiteral("color: @faint;")));
    QWidget::changeEvent(event);
}

} // namespace lekhora::typing::ui
