/*
 * Builds an overlay that dims the whole parent screen and shows a centred card asking whether to
 * type from a printed copy. open() sizes the overlay to the parent and shows it, and the event
 * filter installed in the constructor keeps it that size while it is visible. Cancel, Escape and a
 * click outside the card only hide it. Start hides it first and then emits confirmed(), so a
 * connected slot runs with the overlay already gone.
 */
#include "shell/ui/theme.h"
#include "typing/ui/printoutdialog.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace lekhora::typing::ui {

PrintoutDialog::PrintoutDialog(QWidget* screen)
    : QWidget(screen)
{
    setObjectName(QStringLiteral("printoutDialog"));
    // Qt does not clear the background here, so the translucent fill in paintEvent lets the screen
    // beneath show through.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    // Stays hidden until open() is called.
    hide();
    // Watching the parent lets eventFilter follow its resizes. With no parent nothing is watched,
    // and open() keeps the current geometry.
    if (screen)
        screen->installEventFilter(this);

    auto* outer = new QVBoxLayout(this);
    // Keeps the card in the middle of the full-size layer, so the space around it is the dim area
    // that a click closes.
    outer->setAlignment(Qt::AlignCenter);
    card_ = new QFrame(this);
    card_->setObjectName(QStringLiteral("printoutCard"));
    // Asks Qt to paint the style sheet's background, border and radius on the card.
    card_->setAttribute(Qt::WA_StyledBackground, true);
    card_->setStyleSheet(shell::theme::sheet(QStringLiteral("#printoutCard { background: @surface; border: 1px solid @line; border-radius: 14px; }"
                                        "#printoutCard QLabel { background: transparent; }")));
    // Caps the card's width, so a wide screen leaves dim space on both sides of it.
    card_->setMaximumWidth(480);
    card_->setAccessibleName(QStringLiteral("Type from a printed copy?"));
    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(22, 18, 22, 18);
    column->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("Type from a printed copy?"), card_);
    title->setObjectName(QStringLiteral("printoutTitle"));
    QFont tf = title->font();
    tf.setBold(true);
    // Makes the title a quarter larger than the label's default font.
    tf.setPointSizeF(tf.pointSizeF() * 1.25);
    title->setFont(tf);
    column->addWidget(title);
    auto* body = new QLabel(card_);
    body->setObjectName(QStringLiteral("printoutText"));
    body->setWordWrap(true);
    // Rich text, so the <b> tag in the body is shown bold.
    body->setTextFormat(Qt::RichText);
    body->setText(QStringLiteral("Use <b>⬇ Download Test</b> first to print this exact passage (or save it as a PDF and "
                                 "print that). Keep the printout in front of you: the on-screen passage will be hidden "
                                 "and you will type into the typing box. Your result is worked out exactly as normal."));
    body->setStyleSheet(shell::theme::sheet(QStringLiteral("color: @text;")));
    column->addWidget(body);
    auto* warning = new QLabel(QStringLiteral("Make sure the printout is of this same test, or it will score incorrectly."), card_);
    warning->setObjectName(QStringLiteral("printoutWarning"));
    warning->setWordWrap(true);
    warning->setStyleSheet(shell::theme::sheet(QStringLiteral("color: @amber700; background: @amber50; border: 1px solid @amber200;"
                                          " border-radius: 8px; padding: 8px;")));
    column->addWidget(warning);
    auto* buttons = new QHBoxLayout;
    // The stretch pushes both buttons to the right edge.
    buttons->addStretch(1);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), card_);
    cancel_->setCursor(Qt::PointingHandCursor);
    cancel_->setStyleSheet(shell::theme::sheet(QStringLiteral("QPushButton { padding: 7px 14px; border: 1px solid @border; border-radius: 8px;"
                                          " background: @surface; color: @text; }"
                                          "QPushButton:focus { border: 2px solid @blue500; }")));
    start_ = new QPushButton(QStringLiteral("Start Printout Mode"), card_);
    start_->setCursor(Qt::PointingHandCursor);
    start_->setStyleSheet(shell::theme::sheet(QStringLiteral("QPushButton { padding: 7px 14px; border: 1px solid @orange600; border-radius: 8px;"
                                         " background: @orange600; color: white; font-weight: 600; }"
                                         "QPushButton:hover { background: @orange700; }"
                                         "QPushButton:focus { border: 2px solid @orange800; }")));
    buttons->addWidget(cancel_);
    buttons->addWidget(start_);
    column->addLayout(buttons);
    outer->addWidget(card_);

    // Cancel only hides the overlay and never emits confirmed().
    connect(cancel_, &QPushButton::clicked, this, &QWidget::hide);
    connect(start_, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT confirmed();
    });
}

void PrintoutDialog::open()
{
    // The parent's rect() starts at 0,0, which is exactly this child's geometry when it covers the
    // parent.
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    show();
    // Puts it above its sibling widgets so nothing on the screen draws over it.
    raise();
    start_->setFocus();
}

void PrintoutDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // One translucent fill over the whole widget dims the screen; the card and its children paint
    // on top of it.
    p.fillRect(rect(), QColor(15, 23, 42, 110));
}

void PrintoutDialog::mousePressEvent(QMouseEvent* event)
{
    // position() is in this widget's coordinates, which are the same coordinates card_->geometry()
    // uses, so the test finds presses on the dim layer.
    if (!card_->geometry().contains(event->position().toPoint()))
        hide();
    // Accepted in both cases, so the press never reaches the screen underneath.
    event->accept();
}

void PrintoutDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool PrintoutDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only the parent's resizes matter, and only while the overlay is shown; open() sizes it again
    // each time it is opened.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        setGeometry(parentWidget()->rect());
    // Returns the base result and so does not consume the event: the parent still handles its own
    // resize.
    return QWidget::eventFilter(watched, event);
}

} // namespace lekhora::typing::ui
