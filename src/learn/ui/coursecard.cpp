#include "learn/ui/coursecard.h"

#include "shell/section.h"
#include "shell/ui/theme.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace lekhora::learn::ui {

CourseCard::CourseCard(const QString& course, const QString& heading, const QString& text, QWidget* parent)
    : QFrame(parent)
    , course_(course)
{
    setObjectName(QStringLiteral("courseCard-") + course);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(heading);
    setAccessibleDescription(text);
    setToolTip(QStringLiteral("Open the %1 course").arg(heading));
    setMinimumHeight(150);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(22, 20, 22, 18);
    column->setSpacing(8);
    auto* title = new QLabel(heading, this);
    title->setObjectName(QStringLiteral("courseHeading"));
    QFont f = title->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    title->setFont(f);
    auto* body = new QLabel(text, this);
    body->setObjectName(QStringLiteral("courseText"));
    body->setWordWrap(true);
    auto* open = new QLabel(QStringLiteral("Start →"), this);
    open->setObjectName(QStringLiteral("courseOpen"));
    column->addWidget(title);
    column->addWidget(body, 1);
    column->addWidget(open);
    for (QLabel* l : {title, body, open})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    applyStyle();
}

void CourseCard::applyStyle()
{
    const shell::SectionInfo& s = shell::sectionInfo(shell::Section::Learn);
    const bool lit = hovered_ || hasFocus();
    setStyleSheet(QStringLiteral("#%1 { background: %2; border: %3px solid %4; border-radius: 14px; }"
                                 "#%1 QLabel { background: transparent; border: none; }"
                                 "#%1 #courseHeading { color: %5; }"
                                 "#%1 #courseText { color: %6; }"
                                 "#%1 #courseOpen { color: %7; font-weight: 600; }")
                      .arg(objectName(), lit ? s.soft : QString::fromLatin1(shell::theme::kSurface),
                           lit ? QStringLiteral("2") : QStringLiteral("1"), lit ? s.accent : s.border, s.ink,
                           QString::fromLatin1(shell::theme::kMuted), s.accent));
}

void CourseCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT activated();
    else
        QFrame::mouseReleaseEvent(event);
}

void CourseCard::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Q_EMIT activated();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

void CourseCard::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    applyStyle();
    QFrame::enterEvent(event);
}

void CourseCard::leaveEvent(QEvent* event)
{
    hovered_ = false;
    applyStyle();
    QFrame::leaveEvent(event);
}

void CourseCard::focusInEvent(QFocusEvent* event)
{
    applyStyle();
    QFrame::focusInEvent(event);
}

void CourseCard::focusOutEvent(QFocusEvent* event)
{
    applyStyle();
    QFrame::focusOutEvent(event);
}

} // namespace lekhora::learn::ui
