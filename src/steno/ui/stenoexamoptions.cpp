/*
 * Shows and stores one board's three Listen & Type exam choices. choices_ is loaded from the
 * store, or from the board's defaults when the store is null, and is written back on every toggle.
 * onToggled copies all three box states into choices_, saves them and calls refresh. refresh, also
 * run by setLanguage, redraws the box texts, the board-time box's enabled state and the rule lines
 * from examRuleLines. Signals are blocked while refresh sets the boxes, so its own setChecked
 * calls do not re-enter onToggled.
 */
#include "steno/ui/stenoexamoptions.h"

#include "shell/ui/theme.h"
#include "widgets/layouts.h"
#include "widgets/sidecard.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace lekhora::steno::ui {

StenoExamOptionsPanel::StenoExamOptionsPanel(storage::KeyValueStore* store, const StenoBoard& board, QWidget* parent)
    : QWidget(parent), store_(store), board_(board)
{
    setObjectName(QStringLiteral("examOptionsPanel"));
    // A null store means the board's default choices are used and nothing is saved later.
    choices_ = store_ ? readExamChoices(*store_, board_) : defaultExamChoices(board_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("examOptionsFrame"));
    // The rules are scoped by object name, so only this frame and the labels and boxes inside it
    // take these colours.
    frame->setStyleSheet(QStringLiteral("#examOptionsFrame { background: white; border: 1px solid %1; border-radius: 12px; }"
                                        "#examOptionsFrame QLabel, #examOptionsFrame QCheckBox { background: transparent; "
                                        "border: none; color: %2; }")
                             .arg(QLatin1String(shell::theme::kLine), QLatin1String(shell::theme::kText)));
    outer->addWidget(frame);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(6);
    layout->addWidget(widgets::makeCardTitle(QStringLiteral("Exam options for Listen & Type"), frame));

    boardTime_ = new QCheckBox(frame);
    boardTime_->setObjectName(QStringLiteral("boardTime"));
    playOnce_ = new QCheckBox(QStringLiteral("Play the dictation once (no replay, no pause)"), frame);
    playOnce_->setObjectName(QStringLiteral("playOnce"));
    readingTime_ = new QCheckBox(frame);
    readingTime_->setObjectName(QStringLiteral("readingTime"));
    // All three boxes share one slot, and that slot reads every box, whichever one changed.
    for (QCheckBox* box : {boardTime_, playOnce_, readingTime_}) {
        layout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &StenoExamOptionsPanel::onToggled);
    }
    auto* lines = new QWidget(frame);
    linesLayout_ = new QVBoxLayout(lines);
    linesLayout_->setContentsMargins(0, 4, 0, 0);
    linesLayout_->setSpacing(4);
    layout->addWidget(lines);
    refresh();
}

void StenoExamOptionsPanel::setLanguage(const QString& language)
{
    language_ = language;
    refresh();
}

void StenoExamOptionsPanel::onToggled()
{
    choices_.boardTime = boardTime_->isChecked();
    choices_.playOnce = playOnce_->isChecked();
    choices_.readingTime = readingTime_->isChecked();
    // Without a store, the choices live only as long as this panel.
    if (store_)
        writeExamChoices(*store_, board_, choices_);
    refresh();
}

void StenoExamOptionsPanel::refresh()
{
    const std::optional<int> minutes = boardTranscriptionMinutes(board_, language_);
    {
        // Without these blockers, each setChecked below would emit toggled, run onToggled, save
        // again and call refresh recursively.
        const QSignalBlocker a(boardTime_), b(playOnce_), c(readingTime_);
        boardTime_->setText(minutes ? QStringLiteral("Transcribe in the board's time (%1 minutes)").arg(*minutes)
                                    : QStringLiteral("Transcribe in the board's time (not known for this board)"));
        boardTime_->setEnabled(minutes.has_value());
        // When the board's minutes are unknown, the box shows unchecked; choices_.boardTime is not
        // changed here, but the next onToggled reads this unchecked box and stores false.
        boardTime_->setChecked(choices_.boardTime && minutes.has_value());
        playOnce_->setChecked(choices_.playOnce);
        readingTime_->setText(QStringLiteral("Reading time of %1 minutes before the transcription")
                                  .arg(board_.readingMinutes > 0 ? board_.readingMinutes : kDefaultReadingMinutes));
        readingTime_->setChecked(choices_.readingTime);
    }
    lines_ = examRuleLines(board_, language_, choices_);
    // The rule lines are rebuilt from scratch on each refresh, after choices_ and language_ are up
    // to date.
    widgets::clearLayout(linesLayout_);
    for (const QString& line : std::as_const(lines_)) {
        auto* label = new QLabel(QStringLiteral("• ") + line, linesLayout_->parentWidget());
        label->setObjectName(QStringLiteral("examRuleLine"));
        // Plain text, so characters in a rule line are never read as rich-text markup.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        linesLayout_->addWidget(label);
        // Needed because labels added to an already visible parent stay hidden until they are
        // shown.
        label->show();
    }
}

} // namespace lekhora::steno::ui
