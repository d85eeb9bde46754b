/*
 * Builds one checkable button per question in a sideways-scrolling strip, plus a marks label, a
 * show/hide toggle and a scroll area holding the question as rich text. setCurrent is the single
 * place that brings the buttons, the marks and the text into line with the chosen question.
 * fitBody then sizes the text area, after each question change and on each resize. The buttons,
 * the toggle and both scroll areas take no focus.
 */
#include "efficiency/word/ui/questionbar.h"

#include "efficiency/papers/jsontext.h"
#include "efficiency/word/wordtestflow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lekhora::word {

namespace {

QString marksText(double marks) { return efficiency::numberText(marks); }

} // namespace

QuestionBar::QuestionBar(const std::vector<efficiency::Question>& questions, QWidget* parent)
    : QWidget(parent), questions_(questions)
{
    setObjectName(QStringLiteral("questionBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "#questionBar { background: #eef4fb; border-bottom: 1px solid #c9d8ec; }"
        "QPushButton[question=\"true\"] { padding: 2px 8px; min-height: 0; border: 1px solid #b6c8e0;"
        " border-radius: 4px; background: white; color: #1e3a5f; }"
        "QPushButton[question=\"true\"]:checked { background: #2b579a; color: white; border-color: #2b579a; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 4);
    column->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    // The question buttons scroll sideways when the window is narrow; marks and the toggle stay.
    auto* strip = new QWidget;
    auto* buttonRow = new QHBoxLayout(strip);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(4);
    auto* stripScroll = new QScrollArea(this);
    stripScroll->setWidget(strip);
    stripScroll->setWidgetResizable(true);
    stripScroll->setFrameShape(QFrame::NoFrame);
    stripScroll->setFocusPolicy(Qt::NoFocus);
    stripScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stripScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    stripScroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    for (size_t i = 0; i < questions_.size(); ++i) {
        const efficiency::Question& q = questions_[i];
        auto* b = new QPushButton(QStringLiteral("Q") + QString::number(q.questionNumber), this);
        b->setProperty("question", true);
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);   // the document keeps the focus
        b->setToolTip(QStringLiteral("Question %1 · %2 marks").arg(q.questionNumber).arg(marksText(q.marks)));
        b->setAccessibleName(QStringLiteral("Question %1, %2 marks").arg(q.questionNumber).arg(marksText(q.marks)));
        // Each button captures its own index, so clicking it shows that question.
        connect(b, &QPushButton::clicked, this, [this, i] { setCurrent(int(i)); });
        buttons_.push_back(b);
        buttonRow->addWidget(b);
    }
    buttonRow->addStretch(1);
    // The strip's height is fixed at the buttons' height plus 14 pixels, since it only ever
    // scrolls sideways.
    stripScroll->setFixedHeight(strip->sizeHint().height() + 14);
    row->addWidget(stripScroll, 1);
    marks_ = new QLabel(this);
    marks_->setObjectName(QStringLiteral("questionMarks"));
    marks_->setStyleSheet(QStringLiteral("background: #fde68a; color: #78350f; border-radius: 8px; padding: 1px 8px;"));
    row->addWidget(marks_);
    toggle_ = new QPushButton(this);
    toggle_->setFocusPolicy(Qt::NoFocus);
    connect(toggle_, &QPushButton::clicked, this, [this] { setExpanded(!expanded_); });
    row->addWidget(toggle_);
    column->addLayout(row);
    body_ = new QLabel;
    body_->setObjectName(QStringLiteral("questionText"));
    body_->setWordWrap(true);
    body_->setTextFormat(Qt::RichText);
    body_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    body_->setContentsMargins(4, 2, 4, 2);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(body_);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setMaximumHeight(180);
    scroll_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    scroll_->setFocusPolicy(Qt::NoFocus);
    column->addWidget(scroll_);
    // Starts on the first question with its text shown.
    setCurrent(0);
    setExpanded(true);
}

void QuestionBar::setCurrent(int index)
{
    // With no questions nothing is shown: current_ stays 0 and the marks and text stay empty.
    if (questions_.empty())
        return;
    // Out-of-range indices are clamped: 7 with five questions shows the fifth question, and -1
    // shows the first.
    current_ = std::clamp(index, 0, int(questions_.size()) - 1);
    // The buttons are not in an exclusive group, so checking the current one and unchecking the
    // rest is done here.
    for (size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setChecked(int(i) == current_);
    const efficiency::Question& q = questions_[size_t(current_)];
    marks_->setText(marksText(q.marks) + QStringLiteral(" marks"));
    QString html;
    // Section, intro, letters and parts are escaped as plain text; only instructionHtml's output
    // goes in as markup.
    if (q.section && !q.section->isEmpty())
        html += QStringLiteral("<p style=\"color:#475569\"><b>") + q.section->toHtmlEscaped() + QStringLiteral("</b></p>");
    const InstructionParts parts = splitInstruction(q.instruction);
    const QString head = QStringLiteral("<b>Q") + QString::number(q.questionNumber) + QStringLiteral(".</b> ");
    if (parts.split) {
        html += QStringLiteral("<p>") + head + parts.intro.toHtmlEscaped() + QStringLiteral("</p><ul style=\"list-style:none\">");
        for (int i = 0; i < parts.parts.size(); ++i)
            html += QStringLiteral("<li>") + parts.letters[i].toHtmlEscaped() + QStringLiteral(") ")
                    + parts.parts[i].toHtmlEscaped() + QStringLiteral("</li>");
        html += QStringLiteral("</ul>");
    } else {
        const QString body = instructionHtml(q.instruction);
        // When the rendered instruction opens with a paragraph, the question number goes inside
        // it: the first three characters, "<p>", are dropped and put back before the number, so
        // number and text share a line.
        html += body.startsWith(QLatin1String("<p>")) ? QString(QStringLiteral("<p>") + head + body.mid(3)) : QString(head + body);
    }
    body_->setText(html);
    fitBody();
}

void QuestionBar::fitBody()
{
    // As tall as the question, at most a third of the window (and 180 pixels).
    const int width = std::max(200, scroll_->viewport()->width());
    // A third of the window height, kept between 60 and 180 pixels: a 900 pixel window gives 180,
    // and a 150 pixel window gives 60.
    const int limit = std::min(180, std::max(60, window()->height() / 3));
    // A short question gets its wrapped height plus 6 pixels; a longer one stops at the limit and
    // scrolls.
    scroll_->setFixedHeight(std::min(limit, body_->heightForWidth(width) + 6));
}

void QuestionBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Both the wrap width and the window height can change on resize, so the text area is
    // refitted.
    fitBody();
}

void QuestionBar::setExpanded(bool on)
{
    expanded_ = on;
    // Only the question text hides; the buttons, marks and toggle stay.
    scroll_->setVisible(on);
    toggle_->setText(on ? QStringLiteral("Hide Questions") : QStringLiteral("Show Questions"));
    toggle_->setToolTip(on ? QStringLiteral("Hide the question") : QStringLiteral("Show the question"));
}

// Returns the HTML last built by setCurrent, not the rendered plain text.
QString QuestionBar::shownText() const { return body_->text(); }

} // namespace lekhora::word
