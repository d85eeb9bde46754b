/*
 * Builds the stenography dictation screen for one Preset: a stack holding a test page and, once
 * the test is finished, a result report. The test page pairs five sub-pages (intro, dictation,
 * countdown, transcription, reading) with a side column of controls. A DictationSession holds the
 * test's state: the screen forwards clicks and typing to it, switches sub-pages on phaseChanged,
 * saves attempts on submitted, and redraws everything from it in refresh on each changed signal.
 * The platform, taken from services or else made and owned here, supplies the clock, tickers,
 * player, speech engine and recorder. At construction the screen loads feed audio and the stored
 * recording and checks for a speech voice, all answered through callbacks. A RecordingTake, shown
 * through an optional RecordPanel, records the passage and saves it in the results store.
 */
#include "steno/ui/dictationscreen.h"

#include "host/diagnosticlog.h"
#include "host/windowservices.h"
#include "keyboard/ui/keysoundplayer.h"
#include "keyboard/ui/typingbox.h"
#include "widgets/typingsettingscard.h"
#include "shell/section.h"
#include "shell/ui/theme.h"
#include "steno/dictationplatform.h"
#include "steno/examoptions.h"
#include "steno/voicechoice.h"
#include "steno/feedaudio.h"
#include "steno/recordingtake.h"
#include "steno/voicecheck.h"
#include "steno/ui/dictationsidecolumn.h"
#include "steno/ui/dictationwidgets.h"
#include "steno/ui/qtdictationplatform.h"
#include "steno/ui/recordpanel.h"
#include "storage/resultsdatabase.h"
#include "typing/ui/presetlookup.h"
#include "typing/report.h"
#include "typing/ui/reportwidget.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace lekhora::steno::ui {

namespace {

// The values double as indexes into main_, so this order must match the order buildTestPage adds
// the sub-pages.
enum MainPage { IntroPage, DictationPage, CountdownPage, TranscriptionPage, ReadingPage };

// Zero-padded minutes and seconds, e.g. 125 gives "02:05"; minutes do not wrap into hours, so 3600
// gives "60:00".
QString minutesAndSeconds(int seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// Returns nullptr after replacing the route with home when presetId names no Preset or the Preset
// has no input system; the screen is only built for a Preset with at least one.
QWidget* DictationScreen::create(const shell::ScreenContext& context)
{
    const std::optional<typing::Preset> preset = typing::ui::findPreset(context.services, context.param(QStringLiteral("presetId")));
    if (!preset || preset->inputSystems.empty()) {
        context.router.navigate(QStringLiteral("/"), true);
        return nullptr;
    }
    return new DictationScreen(context, *preset);
}

DictationScreen::DictationScreen(const shell::ScreenContext& context, const typing::Preset& preset, QWidget* parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("dictationScreen"));
    // Without a DictationPlatform in the services, the screen makes and owns a
    // QtDictationPlatform; platform_ points at whichever is used, and everything below takes its
    // parts from it.
    platform_ = context_.services.get<DictationPlatform>();
    if (!platform_) {
        ownPlatform_ = std::make_unique<QtDictationPlatform>();
        platform_ = ownPlatform_.get();
    }
    // The pauses' timer first: the screen's one-second beat is the last timer made.
    std::unique_ptr<Ticker> pacing = platform_->createTicker();
    session_ = std::make_unique<DictationSession>(preset, platform_->clock(), platform_->createTicker(),
                                                  platform_->createPlayer(), platform_->speech());
    session_->setPacingTimer(std::move(pacing));
    // Exam options go to the session before the pages are built, because buildIntroPage reads them
    // to write the exam rules line.
    applyExamOptions();
    take_ = std::make_unique<RecordingTake>(platform_->createRecorder());
    // Read before buildTestPage because the side column is built from preferences_; without a
    // preferences store the defaults stay.
    if (context_.services.preferences)
        preferences_ = storage::readTypingPreferences(*context_.services.preferences);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget(this);
    outer->addWidget(pages_);
    testPage_ = buildTestPage();
    pages_->addWidget(testPage_);

    // Every change in the session or the take redraws through refresh; phase changes also switch
    // the shown sub-page.
    connect(session_.get(), &DictationSession::changed, this, &DictationScreen::refresh);
    connect(session_.get(), &DictationSession::phaseChanged, this, &DictationScreen::onPhaseChanged);
    connect(session_.get(), &DictationSession::submitted, this, &DictationScreen::onSubmitted);
    connect(take_.get(), &RecordingTake::changed, this, &DictationScreen::refresh);
    connect(take_.get(), &RecordingTake::saveRequested, this, &DictationScreen::saveTake);

    // Sound output is checked here and again on Start and Play, since output devices can change
    // while the screen is open.
    session_->setSoundOutput(platform_->hasAudioOutput());
    applyPreferences();
    // Called directly so the intro page is shown and Start focused before the session has emitted
    // any phase change.
    onPhaseChanged(DictationPhase::Intro);
    // Both start answers that arrive later: the audio and recording through loadAudio, the voice
    // list through checkVoice.
    loadAudio();
    checkVoice();
}

// Detaches the window filter, stops any record preview, resets the take and leaves the session;
// full screen is left only when this screen asked for it and the window is still full screen.
DictationScreen::~DictationScreen()
{
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
    if (recordPanel_)
        recordPanel_->stopPreview();
    take_->reset();
    session_->leave();
    if (askedFullScreen_ && context_.services.window && context_.services.window->isFullscreen())
        context_.services.window->setFullscreen(false);
}

// ---- building ---------------------------------------------------------------------------

QWidget* DictationScreen::buildTestPage()
{
    auto* scroll = new QScrollArea(pages_);
    // Kept so setRecorderShown can scroll the record panel into view.
    scroll_ = scroll;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 18, 24, 24);
    column->setSpacing(10);

    const typing::Preset& preset = session_->preset();
    back_ = shell::theme::makeLinkButton(QStringLiteral("← Back"), shell::Section::Steno, page);
    back_->setObjectName(QStringLiteral("backLink"));
    back_->setToolTip(QStringLiteral("Back to Stenography"));
    // The link is only visible on the intro; refresh hides it in every other phase.
    connect(back_, &QPushButton::clicked, this, [this] { context_.router.navigate(QStringLiteral("/stenography")); });
    column->addWidget(back_, 0, Qt::AlignLeft);
    title_ = shell::theme::makeTitle(preset.title + QStringLiteral(" — Dictation"), page);
    title_->setObjectName(QStringLiteral("pageTitle"));
    title_->setWordWrap(true);
    column->addWidget(title_);
    if (!preset.subtitle.isEmpty()) {
        QLabel* subtitle = shell::theme::makeSubtitle(preset.subtitle, page);
        subtitle->setObjectName(QStringLiteral("pageSubtitle"));
        column->addWidget(subtitle);
    }
    column->addSpacing(4);

    auto* body = new QHBoxLayout;
    body->setSpacing(18);
    // Sub-pages are added in MainPage order, which setCurrentIndex relies on.
    main_ = new QStackedWidget(page);
    main_->setObjectName(QStringLiteral("dictationMain"));
    main_->addWidget(buildIntroPage(main_));
    main_->addWidget(buildDictationPage(main_));
    main_->addWidget(buildCountdownPage(main_));
    main_->addWidget(buildTranscriptionPage(main_));
    main_->addWidget(buildReadingPage(main_));
    body->addWidget(main_, 1, Qt::AlignTop);
    // The side column owns the pace, voice, playback, record, full-screen and submit controls that
    // wireSideColumn connects.
    side_ = new DictationSideColumn(preferences_, page);
    wireSideColumn();
    body->addWidget(side_, 0, Qt::AlignTop);
    column->addLayout(body, 1);
    scroll->setWidget(page);
    return scroll;
}

QWidget* DictationScreen::buildIntroPage(QWidget* parent)
{
    const typing::Preset& preset = session_->preset();
    const shell::SectionInfo& s = shell::sectionInfo(shell::Section::Steno);
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* figures = new QHBoxLayout;
    figures->setSpacing(10);
    // An accuracy requirement of zero or less shows "N/A"; typing time is given in minutes, so a
    // durationSeconds of 600 passes 10 to figureNumber.
    const QString accuracy = preset.accuracyRequirement > 0 ? figureNumber(preset.accuracyRequirement) + QStringLiteral("%")
                                                            : QStringLiteral("N/A");
    const std::pair<QString, QString> items[] = {
        {QStringLiteral("Dictation speed"), figureNumber(preset.speedRequirement) + QStringLiteral(" WPM")},
        {QStringLiteral("Typing time"), figureNumber(preset.durationSeconds / 60.0) + QStringLiteral(" min")},
        {QStringLiteral("Accuracy"), accuracy},
    };
    for (const auto& [name, value] : items) {
        QFrame* box = makeDictationCard(QStringLiteral("figure"), page);
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(14, 10, 14, 10);
        boxLayout->setSpacing(2);
        QLabel* caption = makeDictationLabel(name, QStringLiteral("figureName"), box);
        caption->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(shell::theme::kMuted)));
        QLabel* shown = makeDictationFigure(value, QStringLiteral("figureValue"), 1.35, box);
        shown->setStyleSheet(QStringLiteral("color: %1;").arg(s.ink));
        boxLayout->addWidget(caption);
        boxLayout->addWidget(shown);
        figures->addWidget(box, 1);
        // Value labels are kept with their caption in the figureName property so figures() can
        // rebuild each "name: value" line.
        figureValues_ << shown;
        shown->setProperty("figureName", name);
    }
    column->addLayout(figures);

    QFrame* panel = makeDictationCard(QStringLiteral("introPanel"), page);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(16, 14, 16, 14);
    panelLayout->setSpacing(8);
    panelLayout->addWidget(makeDictationLabel(QStringLiteral("You'll listen to the passage read aloud, then type what you heard "
                                                    "from memory -- the passage is never shown on screen."),
                                     QStringLiteral("introText"), panel));
    auto* statusHolder = new QWidget(panel);
    // The holder is the parent that refresh searches for "statusLine" labels, adding and deleting
    // them to match the session's status lines.
    statusLayout_ = new QVBoxLayout(statusHolder);
    statusLayout_->setContentsMargins(0, 0, 0, 0);
    statusLayout_->setSpacing(4);
    panelLayout->addWidget(statusHolder);
    examLine_ = makeDictationLabel(QString(), QStringLiteral("examLine"), panel);
    examLine_->setStyleSheet(QStringLiteral("font-weight: 600;"));
    panelLayout->addWidget(examLine_);
    {
        // Each exam rule in effect adds a phrase; readingSeconds is divided as an integer, so 300
        // seconds reads "5 minutes".
        const DictationExamOptions& exam = session_->examOptions();
        QStringList parts;
        if (exam.transcriptionSeconds > 0)
            parts << QStringLiteral("the board's transcription time");
        if (exam.playOnce)
            parts << QStringLiteral("the dictation is played once (no replay, no pause)");
        if (exam.readingSeconds > 0)
            parts << QString::number(exam.readingSeconds / 60) + QStringLiteral(" minutes of reading time before typing");
        examLine_->setText(parts.isEmpty() ? QString() : QStringLiteral("Exam rules: ") + parts.join(QStringLiteral("; ")) + QLatin1Char('.'));
        // With no rule in effect the line is hidden, and examLine() then returns an empty string.
        examLine_->setVisible(!parts.isEmpty());
    }
    start_ = shell::theme::makePrimaryButton(QStringLiteral("Start Dictation →"), shell::Section::Steno, panel);
    start_->setObjectName(QStringLiteral("startDictation"));
    start_->setToolTip(QStringLiteral("Hear the passage; it is not shown on screen"));
    start_->setDefault(true);
    // Sound output is checked again just before starting, because devices may have changed since
    // construction.
    connect(start_, &QPushButton::clicked, this, [this] {
        session_->setSoundOutput(platform_->hasAudioOutput());
        session_->startDictation();
    });
    panelLayout->addWidget(start_, 0, Qt::AlignLeft);
    column->addWidget(panel);

    auto* recordHolder = new QWidget(page);
    // The slot where setRecorderShown inserts and removes the RecordPanel, below the intro panel.
    recordSlot_ = new QVBoxLayout(recordHolder);
    recordSlot_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(recordHolder);
    column->addStretch(1);
    return page;
}

QWidget* DictationScreen::buildDictationPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    QFrame* panel = makeDictationCard(QStringLiteral("listenPanel"), page);
    panel->setMinimumHeight(240);
    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(24, 28, 24, 28);
    inner->setSpacing(10);
    inner->addStretch(1);
    QLabel* sign = makeDictationFigure(QStringLiteral("🔊"), QStringLiteral("speakerSign"), 3.0, panel);
    sign->setAlignment(Qt::AlignCenter);
    inner->addWidget(sign);
    QLabel* line = makeDictationFigure(QStringLiteral("Listen carefully -- the passage is hidden."), QStringLiteral("listenLine"), 1.15,
                           panel);
    line->setAlignment(Qt::AlignCenter);
    inner->addWidget(line);
    playStatus_ = makeDictationLabel(QString(), QStringLiteral("playStatus"), panel);
    playStatus_->setAlignment(Qt::AlignCenter);
    playStatus_->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(shell::theme::kMuted)));
    inner->addWidget(playStatus_);
    inner->addStretch(1);
    column->addWidget(panel);
    column->addStretch(1);
    return page;
}

QWidget* DictationScreen::buildCountdownPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    // The "3" is only a starting value; refresh overwrites it with the session's countdownText.
    countdown_ = makeDictationFigure(QStringLiteral("3"), QStringLiteral("countdown"), 6.0, page);
    countdown_->setAlignment(Qt::AlignCenter);
    countdown_->setMinimumHeight(240);
    countdown_->setStyleSheet(QStringLiteral("color: %1;").arg(shell::sectionInfo(shell::Section::Steno).accent));
    column->addWidget(countdown_);
    column->addStretch(1);
    return page;
}

QWidget* DictationScreen::buildTranscriptionPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    QLabel* line = makeDictationFigure(QStringLiteral("Type what you heard -- from memory."), QStringLiteral("typeLine"), 1.1, page);
    column->addWidget(line);
    typingBox_ = new keyboard::ui::TypingBox(page);
    typingBox_->setObjectName(QStringLiteral("typingBox"));
    typingBox_->setPlaceholderText(QStringLiteral("Start typing here…"));
    typingBox_->setToolTip(QStringLiteral("Type the dictated passage; pasting is not allowed"));
    typingBox_->setMinimumHeight(260);
    typingBox_->setStyleSheet(shell::theme::sheet(QStringLiteral("#typingBox { background: @surface; border: 1px solid @border; "
                                             "border-radius: 10px; }"
                                             "#typingBox:focus { border: 2px solid %1; }")
                                  .arg(shell::sectionInfo(shell::Section::Steno).accent)));
    // Every proposed edit goes to the session, which decides whether it is accepted and whether it
    // earns a key click; the click waits in pendingClick_ until textEdited reaches onTyped.
    typingBox_->setAcceptRule([this](const QString&, const QString& proposed) {
        const DictationSession::TypingOutcome outcome = session_->propose(proposed, preferences_.keyboardSound);
        pendingClick_ = outcome.click;
        return outcome.accepted;
    });
    connect(typingBox_, &keyboard::ui::TypingBox::textEdited, this, &DictationScreen::onTyped);
    column->addWidget(typingBox_, 1);
    return page;
}

QWidget* DictationScreen::buildReadingPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    QFrame* panel = makeDictationCard(QStringLiteral("readingPanel"), page);
    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(24, 24, 24, 24);
    inner->setSpacing(10);
    QLabel* title = makeDictationFigure(QStringLiteral("Reading time"), QStringLiteral("readingTitle"), 1.3, panel);
    title->setAlignment(Qt::AlignCenter);
    inner->addWidget(title);
    // Filled by refresh with the session's reading time left, as minutes and seconds.
    readingClock_ = makeDictationFigure(QString(), QStringLiteral("readingClock"), 3.0, panel);
    readingClock_->setAlignment(Qt::AlignCenter);
    readingClock_->setStyleSheet(QStringLiteral("color: %1;").arg(shell::sectionInfo(shell::Section::Steno).accent));
    inner->addWidget(readingClock_);
    QLabel* hint = makeDictationLabel(QStringLiteral("Read through your shorthand notes. The transcription starts when "
                                                     "the reading time is over."),
                                      QStringLiteral("readingHint"), panel);
    hint->setAlignment(Qt::AlignCenter);
    inner->addWidget(hint);
    endReading_ = makeOutlinedButton(QStringLiteral("Start Transcription Now"), panel);
    endReading_->setObjectName(QStringLiteral("endReading"));
    endReading_->setToolTip(QStringLiteral("End the reading time and start typing after the countdown"));
    connect(endReading_, &QPushButton::clicked, this, [this] { session_->endReading(); });
    inner->addWidget(endReading_, 0, Qt::AlignCenter);
    column->addWidget(panel);
    column->addStretch(1);
    return page;
}

void DictationScreen::applyExamOptions()
{
    // Only a Preset whose id maps to a stenography board gets board exam options, read from the
    // stored exam choices; without a board or a preferences store the session keeps its own
    // options.
    const StenoBoard* board = boardOfStenoPresetId(session_->preset().id);
    if (!board || !context_.services.preferences)
        return;
    session_->setExamOptions(dictationExamOptions(*board, typing::languageName(session_->preset().language),
                                                  readExamChoices(*context_.services.preferences, *board)));
}

// Lists only voices for the Preset's language code and marks the preferred one; index stays -1
// when that voice is not in the list, yet the session still receives it.
void DictationScreen::showVoices(const QList<SpeechVoice>& all)
{
    const QString code = speechLanguageCode(typing::languageName(session_->preset().language));
    voiceList_ = voicesForLanguage(all, code);
    const std::optional<SpeechVoice> chosen = preferredVoice(context_.services.preferences, code, all);
    QStringList labels;
    int index = -1;
    for (int i = 0; i < voiceList_.size(); ++i) {
        labels << voiceLabel(voiceList_.at(i), voiceList_);
        if (chosen && voiceList_.at(i) == *chosen)
            index = i;
    }
    side_->setVoices(labels, index);
    session_->setVoice(chosen);
}

// Ignores indexes outside voiceList_, such as -1 from a cleared combo box; a valid pick goes to
// the session and is remembered per language code.
void DictationScreen::chooseVoice(int index)
{
    if (index < 0 || index >= voiceList_.size())
        return;
    session_->setVoice(voiceList_.at(index));
    if (context_.services.preferences)
        rememberVoice(*context_.services.preferences, speechLanguageCode(typing::languageName(session_->preset().language)),
                      voiceList_.at(index));
}

// A sample is spoken only on the intro with a voice chosen, at the rate planDictation computes for
// that sample at the current target WPM.
void DictationScreen::testVoice()
{
    SpeechEngine* speech = platform_->speech();
    if (!speech || !session_->voice() || session_->phase() != DictationPhase::Intro)
        return;
    const QString sample = voiceSampleText(speechLanguageCode(typing::languageName(session_->preset().language)));
    speech->speak(sample, *session_->voice(), planDictation(sample, session_->targetWpm()).rate);
}

void DictationScreen::wireSideColumn()
{
    // Each WPM item stores its number as item data; index -1, from a cleared list, is ignored.
    connect(side_->wpmChoice(), &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            session_->setTargetWpm(side_->wpmChoice()->itemData(index).toInt());
    });
    connect(side_->voiceChoice(), &QComboBox::currentIndexChanged, this, &DictationScreen::chooseVoice);
    connect(side_->testVoiceButton(), &QPushButton::clicked, this, &DictationScreen::testVoice);
    // The slider's integer value is turned into a playback speed by the side column's own mapping.
    connect(side_->speedSlider(), &QSlider::valueChanged, this,
            [this](int value) { session_->setPlaybackSpeed(DictationSideColumn::speedForSliderValue(value)); });
    // Toggles the record panel; setRecorderShown ignores a request for the state it already has.
    connect(side_->recordToggle(), &QPushButton::clicked, this, [this] { setRecorderShown(!recorderShown_); });
    connect(side_->playButton(), &QPushButton::clicked, this, [this] {
        // Speakers may have been plugged in (or out) since the screen opened.
        session_->setSoundOutput(platform_->hasAudioOutput());
        session_->play();
    });
    connect(side_->stopButton(), &QPushButton::clicked, this, [this] { session_->stop(); });
    // Ready and Submit only ask the session; the phase change it emits drives the page switch.
    connect(side_->readyButton(), &QPushButton::clicked, this, [this] { session_->readyToType(); });
    connect(side_->fullScreenButton(), &QPushButton::clicked, this, &DictationScreen::toggleFullScreen);
    connect(side_->submitButton(), &QPushButton::clicked, this, [this] { session_->submit(); });
    connect(side_->settingsCard(), &widgets::TypingSettingsCard::preferencesChanged, this,
            &DictationScreen::onPreferencesChanged);
}

// ---- what can be dictated ----------------------------------------------------------------

void DictationScreen::loadAudio()
{
    // A feed Preset's audio is marked Loading, then Offline or Ready from the download's answer;
    // with no downloader it is taken as Ready at once.
    if (session_->isFeedPreset()) {
        session_->setAudioStatus(AudioStatus::Loading);
        if (const FeedAudio* feed = context_.services.get<FeedAudio>(); feed && feed->download) {
            feed->download(session_->preset().id, this, [this](FeedAudioResult result) {
                session_->setAudioStatus(result == FeedAudioResult::Offline ? AudioStatus::Offline : AudioStatus::Ready);
                // For a feed with a downloader, the stored recording is loaded only after the
                // download answers; in every other case it is loaded straight away below.
                loadRecording();
            });
            return;
        }
        session_->setAudioStatus(AudioStatus::Ready);
    }
    loadRecording();
}

void DictationScreen::loadRecording()
{
    // Without a results store the session never receives a recording.
    if (!context_.services.results)
        return;
    context_.services.results->loadRecording(
        session_->preset().id, this, [this](const host::Result<std::optional<storage::StoredRecording>>& answer) {
            if (!answer.ok()) {
                // A failed load is only logged; the session keeps whatever recording it already
                // had.
                host::logDiagnostic(QStringLiteral("Failed to load recording"), answer.error());
                return;
            }
            session_->setRecording(answer.value());
        });
}

void DictationScreen::checkVoice()
{
    SpeechEngine* speech = platform_->speech();
    VoiceCheck::start(speech, speechLanguageCode(typing::languageName(session_->preset().language)), this,
                      [this, speech](const std::optional<SpeechVoice>& voice) {
                          // With an engine and a voice the full list is shown, which also sets the
                          // session's voice; otherwise the session gets the answer as is, which
                          // may be none.
                          if (speech && voice)
                              showVoices(speech->voices());
                          else
                              session_->setVoice(voice);
                      });
    // A speech engine that lists its voices only after the check has given up still counts.
    if (speech)
        connect(speech, &SpeechEngine::voicesChanged, this, [this, speech] {
            // Acts only after the check has finished without a voice, and shows the list only when
            // chooseVoice finds one for the language.
            if (!session_->voiceAvailable() && session_->voiceChecked())
                if (steno::chooseVoice(speech->voices(), speechLanguageCode(typing::languageName(session_->preset().language))))
                    showVoices(speech->voices());
        });
}

void DictationScreen::saveTake(const QByteArray& audio, const QString& mimeType)
{
    // Without a results store the take is told at once that saving failed.
    if (!context_.services.results) {
        take_->saveFailed();
        return;
    }
    context_.services.results->saveRecording(session_->preset().id, audio, mimeType, this,
                                             [this](const host::Result<void>& answer) {
                                                 if (!answer.ok()) {
                                                     host::logDiagnostic(QStringLiteral("Failed to save recording"),
                                                                         answer.error());
                                                     take_->saveFailed();
                                                     return;
                                                 }
                                                 // After a successful save the take is marked saved,
                                                 // the panel closes, and the recording is reloaded so
                                                 // the session gets the new one.
                                                 take_->saved();
                                                 setRecorderShown(false);
                                                 loadRecording();
                                             });
}

void DictationScreen::setRecorderShown(bool shown)
{
    if (shown == recorderShown_)
        return;
    recorderShown_ = shown;
    if (shown) {
        QStringList families = session_->inputSystem().fontStack;
        // Devanagari and Kruti Dev input systems give the panel a fixed list of Devanagari fonts;
        // any other system uses its own font stack.
        if (session_->inputSystem().script == QLatin1String("Devanagari") || typing::isKrutiDev(session_->inputSystem()))
            families = {QStringLiteral("Nirmala UI"), QStringLiteral("Mangal"), QStringLiteral("Noto Sans Devanagari"),
                        QStringLiteral("Lohit Devanagari")};
        recordPanel_ = new RecordPanel(*take_, platform_->createPlayer(), session_->preset().passage, families,
                                       recordSlot_->parentWidget());
        recordSlot_->addWidget(recordPanel_);
        recordPanel_->show();
        // Bring the panel into view once it has been laid out below the intro.
        QTimer::singleShot(0, recordPanel_, [this] {
            // The check covers the panel being closed before the queued call runs.
            if (recordPanel_)
                scroll_->ensureWidgetVisible(recordPanel_, 0, 24);
        });
    } else {
        // The take is reset before the panel goes; the panel is removed from the layout and
        // deleted later, and recordPanel_ is cleared at once so refresh and the destructor see no
        // panel.
        take_->reset();
        recordSlot_->removeWidget(recordPanel_);
        recordPanel_->stopPreview();
        recordPanel_->deleteLater();
        recordPanel_ = nullptr;
    }
    refresh();
}

// ---- phases ------------------------------------------------------------------------------

void DictationScreen::onPhaseChanged(DictationPhase phase)
{
    switch (phase) {
    case DictationPhase::Intro:
        // Coming back to the intro from a report removes and deletes the report page and shows the
        // test page again.
        if (report_) {
            pages_->setCurrentWidget(testPage_);
            pages_->removeWidget(report_);
            report_->deleteLater();
            report_ = nullptr;
        }
        // The typing box is emptied for a fresh attempt.
        typingBox_->resetText();
        main_->setCurrentIndex(IntroPage);
        start_->setFocus();
        break;
    case DictationPhase::Dictation:
        // The record panel is closed once dictation starts.
        if (recorderShown_)
            setRecorderShown(false);
        main_->setCurrentIndex(DictationPage);
        side_->readyButton()->setFocus();
        break;
    case DictationPhase::Countdown:
        main_->setCurrentIndex(CountdownPage);
        break;
    case DictationPhase::Transcription:
        // The box is refilled with the session's typed text rather than cleared.
        typingBox_->resetText(session_->typed());
        main_->setCurrentIndex(TranscriptionPage);
        typingBox_->setFocus();
        break;
    case DictationPhase::Finished:
        showReport();
        break;
    case DictationPhase::Reading:
        main_->setCurrentIndex(ReadingPage);
        endReading_->setFocus();
        break;
    }
    // Runs for every phase: the main stack fits the new sub-page, the side column shows the
    // controls of the phase, and everything is redrawn.
    fitToCurrentPage(main_);
    side_->showPhase(phase);
    refresh();
}

void DictationScreen::onSubmitted(const storage::Attempt& attempt)
{
    // A failed save is written to the diagnostic log by the store; the report shows regardless.
    // Nothing transcribed is no attempt: the report says so and the history stays as it was.
    if (session_->result() && !session_->result()->attempted)
        return;
    // Without a results store the attempt is not saved, but the report is still shown through the
    // phase change.
    if (context_.services.results)
        context_.services.results->saveAttempt(attempt, this);
}

void DictationScreen::showReport()
{
    // Nothing is shown until the session has a result.
    if (!session_->result())
        return;
    typing::ReportInput input;
    input.preset = session_->preset();
    input.inputSystem = session_->inputSystem();
    input.passageShown = session_->passageShown();
    input.typed = session_->typed();
    input.score = *session_->result();
    input.backspaces = session_->backspaces();
    input.mode = typing::ReportMode::Exam;
    typing::ui::ReportActions actions;
    actions.returnAddress = QStringLiteral("/stenography");
    actions.returnLabel = QStringLiteral("Return to Stenography");
    // Queued with a zero-delay timer so the session's reset runs after the report's click has
    // returned.
    actions.tryAgain = [this] { QTimer::singleShot(0, this, &DictationScreen::tryAgain); };
    // Captures the router rather than the screen for opening other addresses.
    actions.openAddress = [router = &context_.router](const QString& address) { router->navigate(address); };
    actions.section = shell::Section::Steno;
    report_ = typing::ui::showResultReport(input, actions, pages_);
    pages_->addWidget(report_);
    pages_->setCurrentWidget(report_);
}

void DictationScreen::tryAgain()
{
    session_->tryAgain();
}

void DictationScreen::onTyped()
{
    // The click plays only when the last accepted proposal asked for one; the flag is cleared so
    // each edit decides afresh.
    if (pendingClick_)
        keyboard::ui::keySoundPlayer(context_.services).keyClickSound();
    pendingClick_ = false;
}

void DictationScreen::toggleFullScreen()
{
    host::WindowServices* window = context_.services.window;
    if (!window)
        return;
    if (window->isFullscreen()) {
        window->setFullscreen(false);
    } else {
        // Remembers that this screen entered full screen, so the destructor can leave it; the flag
        // stays set after leaving.
        askedFullScreen_ = true;
        window->setFullscreen(true);
    }
    refresh();
}

// ---- preferences and drawing ---------------------------------------------------------------

void DictationScreen::onPreferencesChanged(const storage::TypingPreferences& preferences)
{
    preferences_ = preferences;
    // Written to the store when there is one; applied to the box and the card either way.
    if (context_.services.preferences)
        storage::writeTypingPreferences(*context_.services.preferences, preferences_);
    applyPreferences();
}

void DictationScreen::applyPreferences()
{
    // The stored size is rounded and clamped to the settings card's range, so 17.6 becomes 18 when
    // 18 is within that range.
    const int size = std::clamp(int(std::lround(preferences_.fontSize)), widgets::TypingSettingsCard::kMinFontSize,
                                widgets::TypingSettingsCard::kMaxFontSize);
    QFont font = typingBox_->font();
    const QStringList& families = session_->inputSystem().fontStack;
    // The input system's font stack replaces the families only when it is not empty; otherwise the
    // box's own families stay.
    if (!families.isEmpty())
        font.setFamilies(families);
    font.setPixelSize(size);
    typingBox_->setFont(font);
    side_->settingsCard()->setPreferences(preferences_);
}

bool DictationScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Window state changes of the top-level window redraw the side column, so its full-screen
    // state follows changes made outside this screen.
    if (watched == watchedWindow_ && event->type() == QEvent::WindowStateChange)
        refresh();
    return QWidget::eventFilter(watched, event);
}

void DictationScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The top-level window is known only once shown; if the screen now sits in another window, the
    // filter moves there.
    QWidget* top = window();
    if (top != watchedWindow_) {
        if (watchedWindow_)
            watchedWindow_->removeEventFilter(this);
        watchedWindow_ = top;
        watchedWindow_->installEventFilter(this);
    }
    refresh();
}

void DictationScreen::refresh()
{
    const DictationSession& s = *session_;
    const DictationPhase phase = s.phase();
    // Everything is redrawn from the session and the take on each call, so it can run after any
    // signal in any phase.
    back_->setVisible(phase == DictationPhase::Intro);

    // Intro.
    const QStringList lines = s.statusLines();
    QList<QLabel*> shown = statusLayout_->parentWidget()->findChildren<QLabel*>(QStringLiteral("statusLine"));
    // Extra status labels are deleted and missing ones created, so their count always matches the
    // session's status lines.
    while (shown.size() > lines.size())
        delete shown.takeLast();
    for (int i = 0; i < lines.size(); ++i) {
        if (i >= shown.size()) {
            QLabel* label = makeDictationLabel(QString(), QStringLiteral("statusLine"), statusLayout_->parentWidget());
            statusLayout_->addWidget(label);
            label->show();
            shown << label;
        }
        shown[i]->setText(lines[i]);
        // A line starting with "✓" is drawn green, one starting with "No " or "Could not" red, any
        // other muted.
        const bool good = lines[i].startsWith(QStringLiteral("✓"));
        const bool trouble = lines[i].startsWith(QStringLiteral("No ")) || lines[i].startsWith(QStringLiteral("Could not"));
        shown[i]->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;")
                                    .arg(good      ? QString::fromLatin1(shell::palette::kEmerald700)
                                         : trouble ? QString::fromLatin1(shell::palette::kRed700)
                                                   : QLatin1String(shell::theme::kMuted)));
    }
    // Start stays disabled while the take is recording, whatever the session allows.
    start_->setEnabled(s.canStart() && take_->state() != RecordingTake::State::Recording);

    // Dictation.
    QString status = s.playStatusText();
    // A playback error replaces the status text only while nothing is playing.
    if (!s.playbackError().isEmpty() && !s.playing())
        status = s.playbackError();
    playStatus_->setText(status);

    // Countdown and transcription.
    countdown_->setText(s.countdownText());
    readingClock_->setText(minutesAndSeconds(s.readingLeft()));
    // The side column is told whether the window is full screen, which is false when there are no
    // window services.
    const bool full = context_.services.window && context_.services.window->isFullscreen();
    side_->refresh(s, recorderShown_, full);
}

QString DictationScreen::title() const
{
    return title_->text();
}

QStringList DictationScreen::statusLines() const
{
    QStringList out;
    for (QLabel* l : statusLayout_->parentWidget()->findChildren<QLabel*>(QStringLiteral("statusLine")))
        out << l->text();
    return out;
}

QStringList DictationScreen::figures() const
{
    QStringList out;
    for (QLabel* l : figureValues_)
        out << l->property("figureName").toString() + QStringLiteral(": ") + l->text();
    return out;
}

QString DictationScreen::playStatus() const
{
    return playStatus_->text();
}

QString DictationScreen::countdownText() const
{
    return countdown_->text();
}

QString DictationScreen::examLine() const
{
    // Visibility is judged relative to the screen, so a hidden exam line reads as empty even
    // before the screen is shown.
    return examLine_->isVisibleTo(this) ? examLine_->text() : QString();
}

QString DictationScreen::readingText() const
{
    return readingClock_->text();
}

// Pass-throughs to the side column, which owns these controls and texts.
QComboBox* DictationScreen::wpmChoice() const { return side_->wpmChoice(); }
QComboBox* DictationScreen::voiceChoice() const { return side_->voiceChoice(); }
QPushButton* DictationScreen::testVoiceButton() const { return side_->testVoiceButton(); }
QString DictationScreen::paceText() const { return side_->paceText(); }

// The side column's parts.
QSlider* DictationScreen::speedSlider() const { return side_->speedSlider(); }
QString DictationScreen::speedText() const { return side_->speedText(); }
QPushButton* DictationScreen::recordToggle() const { return side_->recordToggle(); }
QPushButton* DictationScreen::playButton() const { return side_->playButton(); }
QPushButton* DictationScreen::stopButton() const { return side_->stopButton(); }
QPushButton* DictationScreen::readyButton() const { return side_->readyButton(); }
QString DictationScreen::timeLeftText() const { return side_->timeLeftText(); }
QString DictationScreen::wpmText() const { return side_->wpmText(); }
QPushButton* DictationScreen::fullScreenButton() const { return side_->fullScreenButton(); }
QPushButton* DictationScreen::submitButton() const { return side_->submitButton(); }
widgets::TypingSettingsCard* DictationScreen::settingsCard() const { return side_->settingsCard(); }

} // namespace lekhora::steno::ui
