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
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#passageBankLine { background: #ffffff; border: 1px solid #e2e8f0; border-radius: 12px; }"
                                 "#passageBankLine QLabel, #passageBankLine QCheckBox { background: transparent; }"));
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
    line_->setStyleSheet(QStringLiteral("color: #0f172a;"));
    line_->setWordWrap(true);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("passageTitle"));
    title_->setStyleSheet(QStringLiteral("color: #475569;"));
    title_->setWordWrap(true);
    text->addWidget(line_);
    text->addWidget(title_);
    row->addLayout(text, 1);

    another_ = new QPushButton(QStringLiteral("Another passage"), this);
    another_->setObjectName(QStringLiteral("anotherPassage"));
    another_->setCursor(Qt::PointingHandCursor);
    another_->setToolTip(QStringLiteral("Take the next passage of the bank for this test"));
    another_->setStyleSheet(QStringLiteral("QPushButton { padding: 6px 12px; border: 1px solid #cbd5e1; border-radius: 8px;"
                                           " background: #ffffff; color: #0f172a; }"
                                           "QPushButton:hover { background: #f1f5f9; }"
                                           "QPushButton:focus { border: 2px solid #0f172a; }"));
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
    const bool bank = !line.isEmpty();
    line_->setText(bank ? line : QStringLiteral("Built-in sample passage"));
    title_->setText(title);
    title_->setVisible(bank && !title.isEmpty());
    another_->setVisible(bank);
    const QSignalBlocker quiet(bank_);
    bank_->setChecked(bank);
}

} // namespace lekhora::typing::ui
