#include "efficiency/papers/ui/papercard.h"

#include "shell/section.h"
#include "shell/ui/theme.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace lekhora::efficiency {

PaperCard::PaperCard(const QString& title, const QString& detail, const QString& route, QWidget* parent)
    : QFrame(parent), route_(route)
{
    setObjectName(QStringLiteral("paperCard"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(title + QStringLiteral(", ") + detail);
    setToolTip(QStringLiteral("Open ") + title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(4);
    auto* titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("paperTitle"));
    QFont f = titleLabel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.08);
    titleLabel->setFont(f);
    auto* detailLabel = new QLabel(detail, this);
    detailLabel->setObjectName(QStringLiteral("paperDetail"));
    for (QLabel* l : {titleLabel, detailLabel}) {
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    }
    detailLabel->setStyleSheet(detailLabel->styleSheet() + QStringLiteral(" color: %1;").arg(QLatin1String(shell::theme::kMuted)));
    titleLabel->setStyleSheet(titleLabel->styleSheet() + QStringLiteral(" color: %1;").arg(QLatin1String(shell::theme::kText)));
    layout->addWidget(titleLabel);
    layout->addWidget(detailLabel);
    applyStyle();
}

void PaperCard::applyStyle()
{
    const shell::SectionInfo& info = shell::sectionInfo(shell::Section::Efficiency);
    const bool lit = hovered_ || hasFocus();
    setStyleSheet(QStringLiteral("QFrame#paperCard { background: %1; border: %2px solid %3; border-radius: 10px; }")
                      .arg(lit ? info.soft : QString::fromLatin1(shell::theme::kSurface))
                      .arg(hasFocus() ? 2 : 1)
                      .arg(lit ? info.accent : QString::fromLatin1(shell::theme::kLine)));
}

void PaperCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT activated(route_);
    QFrame::mouseReleaseEvent(event);
}

void PaperCard::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        Q_EMIT activated(route_);
        return;
    }
    QFrame::keyPressEvent(event);
}

void PaperCard::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    applyStyle();
    QFrame::enterEvent(event);
}

void PaperCard::leaveEvent(QEvent* event)
{
    hovered_ = false;
    applyStyle();
    QFrame::leaveEvent(event);
}

void PaperCard::focusInEvent(QFocusEvent* event)
{
    applyStyle();
    QFrame::focusInEvent(event);
}

void PaperCard::focusOutEvent(QFocusEvent* event)
{
    applyStyle();
    QFrame::focusOutEvent(event);
}

} // namespace lekhora::efficiency
