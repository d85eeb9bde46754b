/*
 * Builds a framed start-panel line with a bold passage line and a muted title on the left, an
 * "Another passage" button on the right, and a passage-bank checkbox below. Clicks on the button
 * and toggles of the checkbox go straight out as signals. setPassage sets the texts, the
 * visibility of the title and the button, and the checkbox from whether a bank line is given,
 * without emitting bankChosen.
 */
#include "shell/ui/theme.h"
#include "typing/ui/passagebankline.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace lekhora::typing::ui {

PassageBankLine::PassageBankLine(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("passageBankLine"));
    // Without this attribute, the style sheet would not paint the frame's background and rounded
    // border.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(shell::theme::sheet(QStringLiteral("#passageBankLine { background: @surface; border: 1px solid @line; border-radius: 12px; }"
                                 "#passageBankLine QLabel, #passageBankLine QCheckBox { background: transparent; }")));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(6);

    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    line_ = new QLabel(this);
    line_->setObjectName(QStringLiteral("passageLine"));
    QFont f = line_->font();
    f.setBold(true);
    line_->setFont(f);
    line_->setStyleSheet(shell::theme::sheet(QStringLiteral("color: @text;")));
    line_->setWordWrap(true);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("passageTitle"));
    title_->setStyleSheet(shell::theme::sheet(QStringLiteral("color: @muted;")));
    title_->setWordWrap(true);
    text->addWidget(line_);
    text->addWidget(title_);
    // The text column takes all spare width, so the button keeps its own size at the right.
    row->addLayout(text, 1);

    another_ = new QPushButton(QStringLiteral("Another passage"), this);
    another_->setObjectName(QStringLiteral("anotherPassage"));
    another_->setCursor(Qt::PointingHandCursor);
    another_->setToolTip(QStringLiteral("Take the next passage of the bank for this test"));
    another_->setStyleSheet(shell::theme::sheet(QStringLiteral("QPushButton { padding: 6px 12px; border: 1px solid @border; border-radius: 8px;"
                                           " background: @surface; color: @text; }"
                                           "QPushButton:hover { background: @subtle; }"
                                           "QPushButton:focus { border: 2px solid @text; }")));
    connect(another_, &QPushButton::clicked, this, &PassageBankLine::anotherRequested);
    row->addWidget(another_, 0, Qt::AlignTop);
    column->addLayout(row);

    bank_ = new QCheckBox(QStringLiteral("Practise with the passage bank (a different passage each test)"), this);
    bank_->setObjectName(QStringLiteral("passageBankChoice"));
    bank_->setToolTip(QStringLiteral("Off: every test shows the built-in sample passage"));
    connect(bank_, &QCheckBox::toggled, this, &PassageBankLine::bankChosen);
    column->addWidget(bank_);
}

void PassageBankLine::setPassage(const QString& line, const QString& title)
{
    // An empty line means the built-in sample: setPassage("", "t") shows "Built-in sample
    // passage", hides both the title and the button, and unchecks the box.
    const bool bank = !line.isEmpty();
    line_->setText(bank ? line : QStringLiteral("Built-in sample passage"));
    title_->setText(title);
    // The title shows only for a bank passage that has a non-empty title.
    title_->setVisible(bank && !title.isEmpty());
    another_->setVisible(bank);
    // The blocker keeps setChecked from emitting bankChosen, so reflecting the current state is
    // not reported as the student's choice; it unblocks when the function returns.
    const QSignalBlocker quiet(bank_);
    bank_->setChecked(bank);
}

} // namespace lekhora::typing::ui
