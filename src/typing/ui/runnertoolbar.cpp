/*
 * Builds the bar shown above the passage during a test: a time label and nine buttons laid into a
 * wrapping ToolFlowLayout, with each click passed on as one of the toolbar's own signals. The
 * setters change only text, tooltips, check states, visibility or enabled state, and keep no state
 * of the test. After each toggle signal, the receiver must call the matching setter for the
 * button's label to follow. The constructor ends by calling three setters so the hide, full-screen
 * and printout buttons get their first labels.
 */
#include "typing/ui/runnertoolbar.h"

#include "shell/ui/theme.h"
#include "typing/ui/toolflowlayout.h"

#include <QLabel>
#include <QPushButton>

#include <initializer_list>

namespace lekhora::typing::ui {
namespace {

// The common look of every tool except Submit, which is styled on its own with the accent colour.
QPushButton* toolButton(const QString& text, const QString& tip, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setToolTip(tip);
    b->setCursor(Qt::PointingHandCursor);
    // Tab focus only, so a mouse click on a tool leaves keyboard focus where it was.
    b->setFocusPolicy(Qt::TabFocus);
    b->setStyleSheet(shell::theme::sheet(QStringLiteral("QPushButton { padding: 5px 9px; border: 1px solid @border; border-radius: 7px;"
                                    " background: @surface; color: @text; }"
                                    "QPushButton:hover { background: @subtle; }"
                                    "QPushButton:checked { background: @sky100; border-color: @sky400; font-weight: 600; }"
                                    "QPushButton:focus { border: 2px solid @blue500; }"
                                    "QPushButton:disabled { color: @border; }")));
    return b;
}

} // namespace

RunnerToolbar::RunnerToolbar(const QString& accentColour, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("runnerToolbar"));
    // A QFrame subclass paints its stylesheet background and rounded border only with this
    // attribute set.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(shell::theme::sheet(QStringLiteral("#runnerToolbar { background: @surface; border: 1px solid @line; border-radius: 12px; }"
                                 "#runnerToolbar QLabel { background: transparent; }")));
    // One flow of tools that wraps onto more rows in a narrow window, so every button (Submit
    // above all) stays on screen at any width the window allows.
    auto* flow = new ToolFlowLayout(this, 6);
    // Horizontal margins of 10 and vertical margins of 8 around the whole flow of tools.
    flow->setContentsMargins(10, 8, 10, 8);

    time_ = new QLabel(QStringLiteral("00:00"), this);
    time_->setObjectName(QStringLiteral("toolbarTime"));
    time_->setToolTip(QStringLiteral("Time left"));
    // A monospace font keeps the digits from shifting as the time ticks down; its size is 1.35
    // times the label's own, so a 10 pt label becomes 13.5 pt.
    QFont tf(QStringLiteral("monospace"));
    tf.setStyleHint(QFont::Monospace);
    tf.setBold(true);
    tf.setPointSizeF(time_->font().pointSizeF() * 1.35);
    time_->setFont(tf);
    time_->setStyleSheet(shell::theme::sheet(QStringLiteral("color: @text; padding: 0 6px;")));
    smaller_ = toolButton(QStringLiteral("-A"), QStringLiteral("Smaller text"), this);
    bigger_ = toolButton(QStringLiteral("+A"), QStringLiteral("Bigger text"), this);
    defaultFont_ = toolButton(QStringLiteral("Default"), QStringLiteral("The input system's own font"), this);
    courier_ = toolButton(QStringLiteral("Courier"), QStringLiteral("Courier New, as in most English typing exams"), this);
    // Only the two font buttons are checkable, and setCourier keeps one of them checked.
    defaultFont_->setCheckable(true);
    courier_->setCheckable(true);
    // Created without text: setTypingHidden and setPrintoutMode, called at the end of the
    // constructor, give the hide and printout buttons their labels and tooltips.
    hide_ = toolButton(QString(), QString(), this);
    fullScreen_ = toolButton(QString(), QStringLiteral("Fill the screen with the test (Escape leaves full screen)"), this);
    download_ = toolButton(QStringLiteral("⬇ Download Test"), QStringLiteral("Download this test page (save as PDF) or print it"), this);
    printout_ = toolButton(QString(), QString(), this);
    submit_ = new QPushButton(QStringLiteral("Submit"), this);
    submit_->setObjectName(QStringLiteral("submitTest"));
    submit_->setCursor(Qt::PointingHandCursor);
    submit_->setToolTip(QStringLiteral("Finish the test now and see the result"));
    // The accent colour fills both %1 slots, border and background, so Submit reads as one solid
    // button.
    submit_->setStyleSheet(shell::theme::sheet(QStringLiteral("QPushButton { padding: 5px 14px; border: 1px solid %1; border-radius: 7px;"
                                          " background: %1; color: white; font-weight: 700; }"
                                          "QPushButton:focus { border: 2px solid @text; }")
                               .arg(accentColour)));
    // Fixed object names let each button be found by name with findChild, whatever its current
    // label says.
    const std::pair<QPushButton*, const char*> names[] = {
        {smaller_, "typingSmaller"}, {bigger_, "typingBigger"}, {defaultFont_, "fontDefault"}, {courier_, "fontCourier"},
        {hide_, "hideTyping"}, {fullScreen_, "fullScreen"}, {download_, "downloadTest"}, {printout_, "printoutMode"}};
    for (const auto& [button, name] : names)
        button->setObjectName(QLatin1String(name));

    // This is the on-screen order, left to right and wrapping; Submit comes last, so it ends the
    // last row.
    for (QWidget* w : std::initializer_list<QWidget*>{time_, smaller_, bigger_, defaultFont_, courier_, hide_, fullScreen_,
                                                     download_, printout_, submit_})
        flow->addWidget(w);

    // Only the step direction is sent, -1 or +1; the size change itself is left to whoever
    // receives the signal.
    connect(smaller_, &QPushButton::clicked, this, [this] { Q_EMIT typingSizeStep(-1); });
    connect(bigger_, &QPushButton::clicked, this, [this] { Q_EMIT typingSizeStep(+1); });
    // These are the two values the englishFontChosen signal carries.
    connect(defaultFont_, &QPushButton::clicked, this, [this] { Q_EMIT englishFontChosen(QStringLiteral("default")); });
    connect(courier_, &QPushButton::clicked, this, [this] { Q_EMIT englishFontChosen(QStringLiteral("courier")); });
    // The toggles are forwarded unchanged: the toolbar never flips its own labels, so the receiver
    // must call the matching setter.
    connect(hide_, &QPushButton::clicked, this, &RunnerToolbar::hideToggled);
    connect(fullScreen_, &QPushButton::clicked, this, &RunnerToolbar::fullScreenToggled);
    connect(download_, &QPushButton::clicked, this, &RunnerToolbar::downloadRequested);
    connect(printout_, &QPushButton::clicked, this, &RunnerToolbar::printoutToggled);
    connect(submit_, &QPushButton::clicked, this, &RunnerToolbar::submitRequested);

    // The first labels: typing shown, not full screen, and Printout Mode off but enabled.
    setTypingHidden(false);
    setFullScreen(false);
    setPrintoutMode(false, true);
}

void RunnerToolbar::setTimeLeft(const QString& text)
{
    // setText is skipped when the text is unchanged, so a timer can call this on every tick.
    if (time_->text() != text)
        time_->setText(text);
}

void RunnerToolbar::setLatinScript(bool latin)
{
    // For non-Latin scripts both font buttons are hidden. Hidden widgets count as empty items,
    // which the flow layout skips, so the remaining tools close up.
    defaultFont_->setVisible(latin);
    courier_->setVisible(latin);
}

void RunnerToolbar::setCourier(bool courier)
{
    // A click toggles only the clicked button, because the two are in no exclusive group. They
    // stay one-checked only if this is called after each englishFontChosen.
    courier_->setChecked(courier);
    defaultFont_->setChecked(!courier);
}

void RunnerToolbar::setTypingHidden(bool hidden)
{
    hide_->setText(hidden ? QStringLiteral("🙈 Show Typing") : QStringLiteral("👁 Hide Typing"));
    hide_->setToolTip(hidden ? QStringLiteral("Show what you are typing") : QStringLiteral("Hide what you are typing"));
}

void RunnerToolbar::setFullScreen(bool on)
{
    fullScreen_->setText(QStringLiteral("⛶ ") + (on ? QStringLiteral("Exit Full Screen") : QStringLiteral("Full Screen")));
}

void RunnerToolbar::setPrintoutMode(bool on, bool canStart)
{
    printout_->setText(QStringLiteral("📄 ") + (on ? QStringLiteral("Exit Printout Mode") : QStringLiteral("Printout Mode")));
    printout_->setToolTip(on ? QStringLiteral("Show the passage on screen again")
                             : QStringLiteral("Type from a printed copy: the on-screen passage is hidden"));
    // The button stays usable while the mode is on, so it can always be left. When the mode is off
    // it is enabled only while the test can still start: on=false with canStart=false disables it.
    printout_->setEnabled(on || canStart);
}

} // namespace lekhora::typing::ui
