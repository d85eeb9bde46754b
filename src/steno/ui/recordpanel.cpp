/*
 * Builds the record panel's widgets once, then shows, hides and enables them in `refresh` from the
 * RecordingTake's state and `previewing_`. `refresh` runs at construction, on every `changed` from
 * the take, when the preview ends or fails, and after each Listen/Pause toggle. The buttons
 * forward to the take; Save and Discard stop the preview first. The preview player is optional,
 * and when present `refresh` hands it each new take's audio once.
 */
#include "steno/ui/recordpanel.h"

#include "shell/section.h"
#include "shell/ui/theme.h"
#include "steno/mediaplayer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lekhora::steno::ui {

// `take_` is held by reference, so the take must outlive the panel; the preview player is owned.
RecordPanel::RecordPanel(RecordingTake& take, std::unique_ptr<MediaPlayer> preview, const QString& passage,
                         const QStringList& fontFamilies, QWidget* parent)
    : QFrame(parent), take_(take), preview_(std::move(preview))
{
    setObjectName(QStringLiteral("recordPanel"));
    // The panel's background and border colours come from the Steno section's palette.
    const shell::SectionInfo& s = shell::sectionInfo(shell::Section::Steno);
    setStyleSheet(QStringLiteral("#recordPanel { background: %1; border: 1px solid %2; border-radius: 12px; }"
                                 "#recordPanel QLabel { background: transparent; border: none; }")
                      .arg(s.soft, s.border));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);

    auto* title = new QLabel(QStringLiteral("Record your own dictation"), this);
    title->setObjectName(QStringLiteral("recordTitle"));
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);
    column->addWidget(title);
    auto* hint = new QLabel(QStringLiteral("Read the passage below aloud at your target dictation speed while recording."),
                            this);
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(shell::theme::kMuted)));
    column->addWidget(hint);

    passage_ = new QPlainTextEdit(passage, this);
    passage_->setObjectName(QStringLiteral("recordPassage"));
    passage_->setReadOnly(true);
    passage_->setMaximumHeight(150);
    passage_->setTabChangesFocus(true);
    passage_->setToolTip(QStringLiteral("The passage to read aloud"));
    QFont pf = passage_->font();
    // The given families come first and the widget's own family last, as a fallback.
    QStringList families = fontFamilies;
    families.append(pf.family());
    pf.setFamilies(families);
    pf.setPixelSize(16);
    passage_->setFont(pf);
    passage_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; border: 1px solid %1; border-radius: 8px; "
                                           "padding: 4px; }")
                                .arg(s.border));
    column->addWidget(passage_);

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("recordMessage"));
    message_->setWordWrap(true);
    message_->setStyleSheet(shell::theme::sheet(QStringLiteral("color: @error; font-weight: 600;")));
    column->addWidget(message_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    start_ = shell::theme::makePrimaryButton(QStringLiteral("Start Recording"), shell::Section::Steno, this);
    start_->setObjectName(QStringLiteral("startRecording"));
    start_->setToolTip(QStringLiteral("Record from the microphone"));
    stop_ = shell::theme::makePrimaryButton(QStringLiteral("Stop Recording"), shell::Section::Steno, this);
    stop_->setObjectName(QStringLiteral("stopRecording"));
    stop_->setToolTip(QStringLiteral("Stop and listen to the take"));
    buttons->addWidget(start_);
    buttons->addWidget(stop_);

    previewRow_ = new QWidget(this);
    auto* previewLayout = new QHBoxLayout(previewRow_);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->setSpacing(8);
    listen_ = shell::theme::makeLinkButton(QStringLiteral("▶ Listen"), shell::Section::Steno, previewRow_);
    listen_->setObjectName(QStringLiteral("previewTake"));
    listen_->setToolTip(QStringLiteral("Listen to the take before keeping it"));
    save_ = shell::theme::makePrimaryButton(QStringLiteral("Save Recording"), shell::Section::Steno, previewRow_);
    save_->setObjectName(QStringLiteral("saveRecording"));
    save_->setToolTip(QStringLiteral("Keep this take as the dictation of this test"));
    // A single "&" in button text marks a shortcut letter, so "&&" shows one ampersand; the
    // accessible name carries the plain text.
    discard_ = shell::theme::makeLinkButton(QStringLiteral("Discard && Retry"), shell::Section::Steno, previewRow_);
    discard_->setObjectName(QStringLiteral("discardRecording"));
    discard_->setAccessibleName(QStringLiteral("Discard & Retry"));
    discard_->setToolTip(QStringLiteral("Drop this take and record again"));
    previewLayout->addWidget(listen_);
    previewLayout->addWidget(save_);
    previewLayout->addWidget(discard_);
    buttons->addWidget(previewRow_);
    buttons->addStretch(1);
    column->addLayout(buttons);

    connect(start_, &QPushButton::clicked, this, [this] { take_.startRecording(); });
    connect(stop_, &QPushButton::clicked, this, [this] { take_.stopRecording(); });
    connect(listen_, &QPushButton::clicked, this, &RecordPanel::togglePreview);
    connect(save_, &QPushButton::clicked, this, [this] {
        stopPreview();
        take_.save();
    });
    connect(discard_, &QPushButton::clicked, this, [this] {
        stopPreview();
        take_.discard();
    });
    // Every change of the take, state or message, redraws the panel.
    connect(&take_, &RecordingTake::changed, this, &RecordPanel::refresh);
    if (preview_) {
        // An ended or failed preview returns the button to "Listen".
        connect(preview_.get(), &MediaPlayer::ended, this, [this] {
            previewing_ = false;
            refresh();
        });
        connect(preview_.get(), &MediaPlayer::failed, this, [this] {
            previewing_ = false;
            refresh();
        });
    }
    // The first refresh sets visibility from the take's state before the panel is shown.
    refresh();
}

RecordPanel::~RecordPanel()
{
    // Stops playback if the panel is destroyed while previewing.
    stopPreview();
}

QString RecordPanel::message() const
{
    return message_->text();
}

QString RecordPanel::passageText() const
{
    return passage_->toPlainText();
}

void RecordPanel::stopPreview()
{
    // `stop` is called only while playing; the Listen label is reset in either case.
    if (preview_ && previewing_)
        preview_->stop();
    previewing_ = false;
    if (listen_)
        listen_->setText(QStringLiteral("▶ Listen"));
}

// Listen plays and Pause pauses; without a preview player the button is hidden and this does
// nothing.
void RecordPanel::togglePreview()
{
    if (!preview_)
        return;
    if (previewing_) {
        preview_->pause();
        previewing_ = false;
    } else {
        preview_->play();
        previewing_ = true;
    }
    refresh();
}

void RecordPanel::refresh()
{
    // Ready shows Start, Recording shows Stop, and Preview or Saving shows the preview row; Save
    // and Discard are enabled only in Preview, so they stay visible but disabled while saving.
    const RecordingTake::State state = take_.state();
    message_->setText(take_.message());
    message_->setVisible(!take_.message().isEmpty());
    start_->setVisible(state == RecordingTake::State::Ready);
    stop_->setVisible(state == RecordingTake::State::Recording);
    const bool preview = state == RecordingTake::State::Preview || state == RecordingTake::State::Saving;
    previewRow_->setVisible(preview);
    save_->setEnabled(state == RecordingTake::State::Preview);
    discard_->setEnabled(state == RecordingTake::State::Preview);
    listen_->setVisible(preview_ != nullptr);
    listen_->setText(previewing_ ? QStringLiteral("❚❚ Pause") : QStringLiteral("▶ Listen"));
    // Audio is loaded only when the player is idle, the take has audio and it differs from
    // `loaded_`, so a refresh during playback never reloads the player, and each take is loaded
    // once.
    if (preview && preview_ && !previewing_ && !take_.audio().isEmpty() && loaded_ != take_.audio()) {
        loaded_ = take_.audio();
        preview_->setAudio(loaded_, take_.mimeType());
    }
    // Leaving the preview states, for example after saving or discarding, stops any playback still
    // running.
    if (!preview && previewing_)
        stopPreview();
}

} // namespace lekhora::steno::ui
