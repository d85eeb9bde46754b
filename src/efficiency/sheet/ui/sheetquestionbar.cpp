/*
 * Shows a paper's questions as a strip of checkable "Q" buttons, a marks label, a show/hide toggle
 * and a word-wrapped instruction label. The buttons sit in an exclusive group whose ids are
 * indexes into questions_, so a click goes straight to setCurrentIndex. The toggle flips
 * expanded_. Every change ends in update(), which rebuilds all the visible state from current_ and
 * expanded_ alone, so the widgets never need to be patched one by one. instructionLines breaks an
 * instruction's lettered parts onto their own lines for the label.
 */
#include "efficiency/sheet/ui/sheetquestionbar.h"

#include "efficiency/papers/jsontext.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lekhora::sheet::ui {

// Needs both "(a)" and "(b)" before splitting, so a lone "(a)" or one stray bracketed letter is
// left alone. Example: "Prepare: (a) totals (b) averages" becomes "Prepare:\n(a) totals\n(b)
// averages".
QString instructionLines(const QString& instruction)
{
    // Matches any leading whitespace, a bracketed single lower-case letter (captured) and one
    // whitespace character after it. The match is replaced by a newline, the captured part and one
    // space. It is static, so the pattern is compiled only once.
    static const QRegularExpression part(QStringLiteral("\\s*(\\([a-z]\\))\\s"));
    if (!instruction.contains(QLatin1String("(a)")) || !instruction.contains(QLatin1String("(b)")))
        return instruction;
    QString out = instruction;
    out.replace(part, QStringLiteral("\n\\1 "));
    // Trimming removes the newline that the replacement puts at the very start when the
    // instruction itself opens with "(a)".
    return out.trimmed();
}

// Keeps its own copy of the paper's questions, so later changes to the paper do not reach the bar.
SheetQuestionBar::SheetQuestionBar(const efficiency::Paper& paper, QWidget* parent)
    : QWidget(parent), questions_(paper.questions)
{
    setObjectName(QStringLiteral("questionBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#questionBar { background: #eef6f0; border-bottom: 1px solid #c8dccd; }"
                                 "#questionBar QPushButton#questionButton { padding: 2px 8px; border: 1px solid #b7cfbd;"
                                 " border-radius: 3px; background: white; }"
                                 "#questionBar QPushButton#questionButton:checked { background: #217346; color: white; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 4);
    column->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    // The question buttons scroll sideways in a narrow window; marks and the toggle stay in view.
    auto* strip = new QScrollArea(this);
    strip->setObjectName(QStringLiteral("questionStrip"));
    strip->setFrameShape(QFrame::NoFrame);
    strip->setWidgetResizable(true);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    strip->setStyleSheet(QStringLiteral("#questionStrip, #questionStrip > QWidget > QWidget { background: transparent; }"));
    auto* stripBody = new QWidget(strip);
    auto* buttonRow = new QHBoxLayout(stripBody);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(4);
    strip->setWidget(stripBody);
    row->addWidget(strip, 1);
    buttons_ = new QButtonGroup(this);
    buttons_->setExclusive(true);
    // Each button's group id is its position in questions_, which is the index that idClicked
    // hands to setCurrentIndex.
    for (int i = 0; i < int(questions_.size()); ++i) {
        const efficiency::Question& q = questions_[size_t(i)];
        auto* b = new QPushButton(QStringLiteral("Q") + QString::number(q.questionNumber), this);
        b->setObjectName(QStringLiteral("questionButton"));
        b->setCheckable(true);
        // The buttons never take keyboard focus, so clicking them leaves the focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        // The tooltip carries the number, the marks, the section when there is one, and the full
        // instruction on a new line.
        QString tip = QStringLiteral("Question %1 (%2 marks)").arg(q.questionNumber).arg(efficiency::numberText(q.marks));
        if (q.section)
            tip += QStringLiteral(" · ") + *q.section;
        b->setToolTip(tip + u'\n' + q.instruction);
        buttons_->addButton(b, i);
        buttonRow->addWidget(b);
    }
    buttonRow->addStretch(1);
    // The strip's height is fixed from the buttons' own height, so the row does not grow or shrink
    // as buttons are hidden or shown.
    strip->setFixedHeight(stripBody->sizeHint().height() + 14);
    marks_ = new QLabel(this);
    marks_->setObjectName(QStringLiteral("questionMarks"));
    // Sizes the label to fit a typical marks text, so the row does not reflow as the text changes
    // between questions.
    marks_->setMinimumWidth(marks_->fontMetrics().horizontalAdvance(QStringLiteral("2.50 marks")) + 6);
    row->addWidget(marks_);
    toggle_ = new QPushButton(this);
    toggle_->setObjectName(QStringLiteral("questionToggle"));
    toggle_->setFocusPolicy(Qt::NoFocus);
    // The width fits the longer of the toggle's two labels plus padding, so the button keeps its
    // size when the label switches.
    toggle_->setMinimumWidth(toggle_->fontMetrics().horizontalAdvance(QStringLiteral("Show Questions")) + 24);
    row->addWidget(toggle_);
    column->addLayout(row);
    instruction_ = new QLabel(this);
    instruction_->setObjectName(QStringLiteral("questionInstruction"));
    instruction_->setWordWrap(true);
    instruction_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(instruction_);
    connect(buttons_, &QButtonGroup::idClicked, this, &SheetQuestionBar::setCurrentIndex);
    connect(toggle_, &QPushButton::clicked, this, [this] { setExpanded(!expanded_); });
    // Sets the first state: the toggle's label, and Q1 checked with its marks and instruction when
    // there are questions.
    update();
}

void SheetQuestionBar::setCurrentIndex(int index)
{
    // Out-of-range indexes are ignored, and with no questions every index is out of range, so
    // current_ stays valid for update().
    if (index < 0 || index >= int(questions_.size()))
        return;
    current_ = index;
    update();
}

void SheetQuestionBar::setExpanded(bool on)
{
    expanded_ = on;
    update();
}

// Collapsing hides the question buttons, the marks and the instruction, while the toggle itself
// always stays visible.
void SheetQuestionBar::update()
{
    toggle_->setText(expanded_ ? QStringLiteral("Hide Questions") : QStringLiteral("Show Questions"));
    for (QAbstractButton* b : buttons_->buttons())
        b->setVisible(expanded_);
    // With no questions, update stops here, before it would index questions_[0] and look up a
    // button that does not exist.
    if (questions_.empty()) {
        marks_->clear();
        instruction_->hide();
        return;
    }
    const efficiency::Question& q = questions_[size_t(current_)];
    // Checking the button here keeps the group in step when the index is set from code, and the
    // exclusive group unchecks the button that was checked before.
    buttons_->button(current_)->setChecked(true);
    marks_->setText(efficiency::numberText(q.marks) + QStringLiteral(" marks"));
    marks_->setVisible(expanded_);
    instruction_->setText(instructionLines(q.instruction));
    instruction_->setVisible(expanded_);
}

} // namespace lekhora::sheet::ui
