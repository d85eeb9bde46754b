/*
 * Builds the two side-column cards shown during a run: a time-left card and a three-figure live
 * statistics card. Both make their numbers with bigValue and their captions with smallName, and
 * send every update through setIfChanged. The text getters read back exactly what the labels
 * currently show.
 */
#include "typing/ui/runnersidecards.h"

#include "shell/ui/theme.h"
#include "widgets/sidecard.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace lekhora::typing::ui {
namespace {

// Makes a bold, centred value label whose point size is the inherited size times scale, so a 10 pt
// default becomes 20 pt at 2.0 or 15 pt at 1.5. The colour is written straight into the style
// sheet, and the text starts as "0".
QLabel* bigValue(const QString& name, const QString& colour, qreal scale, QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("0"), parent);
    label->setObjectName(name);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * scale);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    return label;
}

QLabel* smallName(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(shell::theme::sheet(QStringLiteral("color: @muted;")));
    return label;
}

// Calls setText only when the text differs, so a timer or statistics refresh that yields the same
// string leaves the label untouched.
void setIfChanged(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

} // namespace

TimeLeftCard::TimeLeftCard(const QString& accentColour, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("timeLeftCard"));
    widgets::styleSideCard(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(2);
    column->addWidget(smallName(QStringLiteral("Time left"), this));
    time_ = bigValue(QStringLiteral("timeLeftValue"), accentColour, 2.0, this);
    // Replaces bigValue's "0" placeholder so the card reads as a clock before the first
    // setTimeLeft.
    time_->setText(QStringLiteral("00:00"));
    column->addWidget(time_);
}

void TimeLeftCard::setTimeLeft(const QString& text)
{
    setIfChanged(time_, text);
}

QString TimeLeftCard::timeText() const
{
    return time_->text();
}

LiveFiguresCard::LiveFiguresCard(const QString& accentColour, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("runnerFigures"));
    widgets::styleSideCard(this);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    wpm_ = bigValue(QStringLiteral("wpmValue"), accentColour, 1.5, this);
    accuracy_ = bigValue(QStringLiteral("accuracyValue"), accentColour, 1.5, this);
    errors_ = bigValue(QStringLiteral("errorsValue"), accentColour, 1.5, this);
    grid->addWidget(wpm_, 0, 0);
    grid->addWidget(accuracy_, 0, 1);
    grid->addWidget(errors_, 0, 2);
    grid->addWidget(smallName(QStringLiteral("WPM"), this), 1, 0);
    grid->addWidget(smallName(QStringLiteral("Accuracy"), this), 1, 1);
    grid->addWidget(smallName(QStringLiteral("Errors"), this), 1, 2);
    // Fills all three labels from a default-constructed ItemStatistics, so the card shows those
    // defaults (accuracy with its percent sign) instead of bigValue's bare "0" placeholders.
    setFigures({});
}

void LiveFiguresCard::setFigures(const keyboard::ItemStatistics& figures)
{
    setIfChanged(wpm_, QString::number(figures.wpm));
    // Only accuracy gets a suffix: an accuracy of 97 shows as "97%".
    setIfChanged(accuracy_, QString::number(figures.accuracy) + QLatin1Char('%'));
    setIfChanged(errors_, QString::number(figures.errors));
}

QString LiveFiguresCard::wpmText() const { return wpm_->text(); }
QString LiveFiguresCard::accuracyText() const { return accuracy_->text(); }
QString LiveFiguresCard::errorsText() const { return errors_->text(); }

} // namespace lekhora::typing::ui
