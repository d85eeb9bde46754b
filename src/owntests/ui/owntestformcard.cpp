/*
 * A form card for writing a new own test or editing a stored one, for typing or stenography
 * depending on its kind. While a new test is written, the fields are kept as a draft in the
 * preferences store: each change restarts a 700 ms single-shot timer whose timeout writes the
 * draft, and the destructor writes it at once if a write is pending. Editing loads a stored record
 * into the fields with restoring_ set so those changes start no draft write; the unsaved draft is
 * put away first and comes back when editing stops. A chosen audio file is checked by its header
 * on a pool thread and kept only when it looks like a recording.
 */
#include "owntests/ui/owntestformcard.h"

#include "host/ui/fonts.h"
#include "owntests/owntestdraft.h"
#include "owntests/ui/owntestparts.h"
#include "shell/audiocontent.h"
#include "shell/ui/theme.h"
#include "typing/language.h"
#include "typing/wordstatistics.h"
#include "typing/wordtoken.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QThreadPool>
#include <QVBoxLayout>

namespace lekhora::owntests::ui {

namespace {

// The draft is written this long after the last change, and at once when the form closes.
constexpr int kDraftDelayMs = 700;
// The passage box shows this many lines.
constexpr int kPassageLines = 9;
// Kruti Dev passages are drawn at this pixel size, whatever the card's own font size is.
constexpr int kKrutiDevPixelSize = 20;

QString audioFilter()
{
    // The filter only narrows what the dialog lists; chooseAudioFile still checks each file by its
    // content.
    return QStringLiteral("Audio files (*.mp3 *.m4a *.mp4 *.aac *.wav *.ogg *.oga *.opus *.webm *.flac)");
}

QLabel* fieldLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    // The buddy gives the label's & shortcut its target; a null buddy, as for the encoding
    // heading, leaves the label as plain text.
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(QLatin1String(shell::theme::kText)));
    label->setBuddy(buddy);
    return label;
}

QString mutedStyle() { return QStringLiteral("color: %1;").arg(QLatin1String(shell::theme::kMuted)); }

} // namespace

OwnTestFormCard::OwnTestFormCard(OwnTestKind kind, storage::KeyValueStore* preferences, QWidget* parent)
    : QFrame(parent), kind_(kind), preferences_(preferences)
{
    setObjectName(QStringLiteral("ownTestForm"));
    setStyleSheet(cardStyleSheet(objectName()));
    // The file dialog is held as a function that chooseAudio calls; an empty path (the dialog
    // cancelled) changes nothing.
    chooseAudio_ = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Choose the dictation audio"), QString(), audioFilter());
    };

    // Only steno cards create the audio row, so audioName_ and audioClear_ are made here only for
    // them; setAudioFile touches them only when audioName_ is set.
    const bool steno = kind_ == OwnTestKind::Steno;
    const shell::Section section = accentSection(kind_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 18, 18);
    column->setSpacing(8);
    heading_ = cardHeading(QStringLiteral("Add a test"), this);
    column->addWidget(heading_);

    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("ownTestName"));
    name_->setMaxLength(kMaxNameLength);
    name_->setPlaceholderText(QStringLiteral("e.g. Chapter 12 passage"));
    column->addWidget(fieldLabel(QStringLiteral("&Name"), name_, this));
    column->addWidget(name_);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    language_ = new QComboBox(this);
    language_->setObjectName(QStringLiteral("ownTestLanguage"));
    language_->addItems({typing::kEnglish, typing::kHindi});
    minutes_ = new QLineEdit(QStringLiteral("10"), this);
    minutes_->setObjectName(QStringLiteral("ownTestMinutes"));
    minutes_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    minutes_->setToolTip(QStringLiteral("1 to 120 minutes"));
    // The speed field starts at 80 WPM for dictation and 30 WPM for typing.
    speed_ = new QLineEdit(steno ? QStringLiteral("80") : QStringLiteral("30"), this);
    speed_->setObjectName(QStringLiteral("ownTestSpeed"));
    speed_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    speed_->setToolTip(QStringLiteral("Leave empty to use the usual speed for the language"));
    grid->addWidget(fieldLabel(QStringLiteral("&Language"), language_, this), 0, 0);
    grid->addWidget(fieldLabel(QStringLiteral("&Time (minutes)"), minutes_, this), 0, 1);
    grid->addWidget(fieldLabel(steno ? QStringLiteral("Dictation &speed (WPM)") : QStringLiteral("Target &speed (WPM)"),
                               speed_, this),
                    0, 2);
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    grid->addWidget(language_, 1, 0);
    grid->addWidget(minutes_, 1, 1);
    grid->addWidget(speed_, 1, 2);
    column->addLayout(grid);

    encodingRow_ = new QWidget(this);
    encodingRow_->setObjectName(QStringLiteral("ownTestEncoding"));
    auto* encodingLayout = new QVBoxLayout(encodingRow_);
    encodingLayout->setContentsMargins(0, 4, 0, 0);
    encodingLayout->setSpacing(2);
    encodingLayout->addWidget(fieldLabel(QStringLiteral("The Hindi passage is typed in"), nullptr, encodingRow_));
    auto* choices = new QHBoxLayout;
    krutiDev_ = new QRadioButton(QStringLiteral("Kruti Dev 010"), encodingRow_);
    krutiDev_->setObjectName(QStringLiteral("encodingKrutiDev"));
    unicode_ = new QRadioButton(QStringLiteral("Normal Hindi (Unicode / Mangal)"), encodingRow_);
    unicode_->setObjectName(QStringLiteral("encodingUnicode"));
    auto* group = new QButtonGroup(encodingRow_);
    group->addButton(krutiDev_);
    group->addButton(unicode_);
    // Kruti Dev is checked at first, so a Hindi passage counts as Kruti Dev until a draft or the
    // user says otherwise.
    krutiDev_->setChecked(true);
    choices->addWidget(krutiDev_);
    choices->addWidget(unicode_);
    choices->addStretch(1);
    encodingLayout->addLayout(choices);
    column->addWidget(encodingRow_);

    passage_ = new QPlainTextEdit(this);
    passage_->setObjectName(QStringLiteral("ownTestPassage"));
    passage_->setPlaceholderText(QStringLiteral("Paste the passage here…"));
    passage_->setTabChangesFocus(true);
    column->addWidget(fieldLabel(QStringLiteral("&Passage"), passage_, this));
    column->addWidget(passage_);

    QPushButton* chooseAudio = nullptr;
    if (steno) {
        auto* audioRow = new QHBoxLayout;
        chooseAudio = new QPushButton(QStringLiteral("Choose file…"), this);
        chooseAudio->setObjectName(QStringLiteral("chooseAudio"));
        chooseAudio->setToolTip(QStringLiteral("An audio file of the passage being dictated (60 MB at most)"));
        connect(chooseAudio, &QPushButton::clicked, this, &OwnTestFormCard::chooseAudio);
        audioName_ = plainLabel(QStringLiteral("No file chosen"), this);
        audioName_->setObjectName(QStringLiteral("audioFileName"));
        audioName_->setStyleSheet(mutedStyle());
        audioClear_ = shell::theme::makeLinkButton(QStringLiteral("Remove"), section, this);
        audioClear_->setObjectName(QStringLiteral("clearAudio"));
        audioClear_->setToolTip(QStringLiteral("Save the test without audio"));
        audioClear_->setVisible(false);
        connect(audioClear_, &QPushButton::clicked, this, [this] { setAudioFile(QString()); });
        column->addWidget(fieldLabel(QStringLiteral("Dictation audio (MP3 / M4A / WAV, optional)"), chooseAudio, this));
        audioRow->addWidget(chooseAudio);
        audioRow->addWidget(audioName_, 1);
        audioRow->addWidget(audioClear_);
        column->addLayout(audioRow);
    }

    live_ = new QLabel(this);
    live_->setObjectName(QStringLiteral("liveLine"));
    live_->setStyleSheet(mutedStyle());
    column->addWidget(live_);
    message_ = plainLabel(QString(), this);
    message_->setObjectName(QStringLiteral("formMessage"));
    message_->setWordWrap(true);
    message_->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(QLatin1String(shell::theme::kError)));
    message_->setVisible(false);
    column->addWidget(message_);
    save_ = shell::theme::makePrimaryButton(QStringLiteral("＋ Save test"), section, this);
    save_->setObjectName(QStringLiteral("saveTest"));
    save_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    save_->setToolTip(QStringLiteral("Keep this test on this computer"));
    connect(save_, &QPushButton::clicked, this, &OwnTestFormCard::saveRequested);
    cancelEdit_ = shell::theme::makeLinkButton(QStringLiteral("Cancel"), section, this);
    cancelEdit_->setObjectName(QStringLiteral("cancelEdit"));
    cancelEdit_->setToolTip(QStringLiteral("Leave the test as it was"));
    cancelEdit_->setVisible(false);
    connect(cancelEdit_, &QPushButton::clicked, this, &OwnTestFormCard::stopEditing);
    auto* saveRow = new QHBoxLayout;
    saveRow->addWidget(save_);
    saveRow->addWidget(cancelEdit_);
    saveRow->addStretch(1);
    column->addLayout(saveRow);
    column->addStretch(1);

    // The encoding buttons stay in the tab order even for English; the row is hidden then, and Qt
    // skips hidden widgets when moving focus.
    setTabOrder(name_, language_);
    setTabOrder(language_, minutes_);
    setTabOrder(minutes_, speed_);
    setTabOrder(speed_, krutiDev_);
    setTabOrder(krutiDev_, unicode_);
    setTabOrder(unicode_, passage_);
    if (chooseAudio) {
        setTabOrder(passage_, chooseAudio);
        setTabOrder(chooseAudio, audioClear_);
        setTabOrder(audioClear_, save_);
    } else {
        setTabOrder(passage_, save_);
    }
    // Focusing the card puts the cursor in the name field.
    setFocusProxy(name_);

    // The draft is loaded before the signals below are connected, so loading it starts no handler;
    // the font and live line are then brought in line with the restored values.
    restoreDraft();
    languageOrEncodingChanged();
    updateLiveLine();

    connect(language_, &QComboBox::currentIndexChanged, this, &OwnTestFormCard::languageOrEncodingChanged);
    connect(krutiDev_, &QRadioButton::toggled, this, &OwnTestFormCard::languageOrEncodingChanged);
    connect(passage_, &QPlainTextEdit::textChanged, this, &OwnTestFormCard::updateLiveLine);
    connect(name_, &QLineEdit::returnPressed, this, &OwnTestFormCard::saveRequested);

    // Each change restarts the timer, so the draft is written once, 700 ms after the last change.
    draftTimer_.setSingleShot(true);
    draftTimer_.setInterval(kDraftDelayMs);
    connect(&draftTimer_, &QTimer::timeout, this, &OwnTestFormCard::storeDraft);
    connect(name_, &QLineEdit::textChanged, this, &OwnTestFormCard::formChanged);
    connect(minutes_, &QLineEdit::textChanged, this, &OwnTestFormCard::formChanged);
    connect(speed_, &QLineEdit::textChanged, this, &OwnTestFormCard::formChanged);
    connect(language_, &QComboBox::currentIndexChanged, this, &OwnTestFormCard::formChanged);
    connect(krutiDev_, &QRadioButton::toggled, this, &OwnTestFormCard::formChanged);
    connect(passage_, &QPlainTextEdit::textChanged, this, &OwnTestFormCard::formChanged);
}

OwnTestFormCard::~OwnTestFormCard()
{
    // Writes a pending draft at once so a change made in the last 700 ms is not lost; with no
    // write pending, the stored draft already matches the fields.
    if (draftTimer_.isActive())
        storeDraft();
}

void OwnTestFormCard::restoreDraft()
{
    if (!preferences_)
        return;
    const std::optional<OwnTestDraft> draft = readOwnTestDraft(*preferences_, kind_);
    if (!draft)
        return;
    // restoring_ keeps formChanged from scheduling a write of the very draft being loaded.
    restoring_ = true;
    const OwnTestForm& f = draft->form;
    name_->setText(f.name);
    language_->setCurrentText(f.language);
    minutes_->setText(f.minutes);
    speed_->setText(f.speed);
    (f.encoding == kEncodingUnicode ? unicode_ : krutiDev_)->setChecked(true);
    passage_->setPlainText(f.passage);
    // Only steno cards bring back the chosen audio path.
    if (kind_ == OwnTestKind::Steno)
        setAudioFile(draft->audioFile);
    restoring_ = false;
}

void OwnTestFormCard::formChanged()
{
    // No draft is scheduled while loading fields, during a save, or while editing a stored test,
    // so edits to a stored test never overwrite the new-test draft.
    if (!restoring_ && !saving_ && editingId_.isEmpty())
        draftTimer_.start();
}

void OwnTestFormCard::storeDraft()
{
    // Stopping first makes a direct call (on close or before editing) cancel the pending write, so
    // the draft is not written twice.
    draftTimer_.stop();
    if (!preferences_)
        return;
    OwnTestDraft draft;
    draft.form = fieldValues();
    draft.audioFile = audioFile_;
    writeOwnTestDraft(*preferences_, kind_, draft);
}

OwnTestForm OwnTestFormCard::values() const
{
    OwnTestForm f = fieldValues();
    // Only values() reads the audio file's size from disk; the draft keeps just the path, through
    // fieldValues.
    if (!audioFile_.isEmpty())
        f.audioBytes = QFileInfo(audioFile_).size();
    return f;
}

OwnTestForm OwnTestFormCard::fieldValues() const
{
    OwnTestForm f;
    f.name = name_->text();
    f.language = language_->currentText();
    f.minutes = minutes_->text();
    f.speed = speed_->text();
    f.encoding = unicode_->isChecked() ? kEncodingUnicode : kEncodingKrutiDev;
    f.passage = passage_->toPlainText();
    return f;
}

// A hidden message reads as empty even when its text was left in place.
QString OwnTestFormCard::message() const { return message_->isVisible() ? message_->text() : QString(); }

QString OwnTestFormCard::liveLine() const { return live_->text(); }

void OwnTestFormCard::languageOrEncodingChanged()
{
    const bool hindi = language_->currentText() == typing::kHindi;
    encodingRow_->setVisible(hindi);
    QFont font = this->font();
    // The Kruti Dev font is used only for a Hindi passage in Kruti Dev; otherwise the passage uses
    // the card's font.
    if (hindi && krutiDev_->isChecked()) {
        font = QFont(host::kKrutiDevFamily);
        font.setPixelSize(kKrutiDevPixelSize);
    }
    passage_->setFont(font);
    // The English placeholder is painted in the viewport's font: keep it readable while the
    // passage itself is drawn in Kruti Dev.
    passage_->viewport()->setFont(this->font());
    const QFontMetrics metrics(passage_->font());
    // The height follows the passage font: nine lines plus both frame edges and 8 px, so switching
    // to the 20 px Kruti Dev font makes the box taller.
    passage_->setFixedHeight(metrics.lineSpacing() * kPassageLines + 2 * passage_->frameWidth() + 8);
}

void OwnTestFormCard::updateLiveLine()
{
    const QString passage = passage_->toPlainText();
    // Gives for example "120 words · Word Length 5.32"; the word length is left out when
    // wordStatistics finds nothing to measure.
    QString line = QString::number(typing::countWords(passage)) + QStringLiteral(" words");
    if (const std::optional<typing::WordStatistics> s = typing::wordStatistics(passage))
        line += QStringLiteral(" · Word Length ") + QString::number(s->averageLength, 'f', 2);
    live_->setText(line);
}

void OwnTestFormCard::showMessage(const QString& text)
{
    message_->setText(text);
    message_->setVisible(!text.isEmpty());
}

void OwnTestFormCard::setSaving(bool saving)
{
    saving_ = saving;
    save_->setEnabled(!saving);
    save_->setText(saving             ? QStringLiteral("Saving…")
                   : isEditing()      ? QStringLiteral("Save changes")
                                      : QStringLiteral("＋ Save test"));
}

void OwnTestFormCard::startEditing(const TestRecord& test)
{
    // Only leaving new-test mode stores the draft; switching from one edited test to another keeps
    // the draft saved before the first edit.
    if (editingId_.isEmpty()) {
        // What was being written for a new test comes back after editing.
        storeDraft();
        draftBeforeEditing_ = fieldValues();
    }
    editingId_ = test.id;
    restoring_ = true;
    name_->setText(test.title);
    language_->setCurrentText(test.language);
    // Whole minutes only: a stored 90 seconds shows as 1 and would save as 60.
    minutes_->setText(QString::number(test.durationSeconds / 60));
    // A test with no speed of its own shows an empty field, which stands for the usual speed.
    speed_->setText(test.wpm ? QString::number(*test.wpm) : QString());
    (test.encoding == kEncodingUnicode ? unicode_ : krutiDev_)->setChecked(true);
    passage_->setPlainText(test.passage);
    // The stored recording is not loaded as a file, so the audio row starts empty when editing.
    setAudioFile(QString());
    restoring_ = false;
    // No draft write may follow loading a stored test into the fields.
    draftTimer_.stop();
    heading_->setText(QStringLiteral("Edit test"));
    cancelEdit_->setVisible(true);
    showMessage(QString());
    setSaving(false);
    name_->setFocus(Qt::OtherFocusReason);
}

void OwnTestFormCard::stopEditing()
{
    if (editingId_.isEmpty())
        return;
    editingId_.clear();
    restoring_ = true;
    // The name and passage from before editing come back even without a preferences store;
    // restoreDraft below then lays the stored draft over every field when one exists.
    const OwnTestForm f = draftBeforeEditing_.value_or(OwnTestForm{});
    name_->setText(f.name);
    passage_->setPlainText(f.passage);
    setAudioFile(QString());
    restoring_ = false;
    draftBeforeEditing_.reset();
    heading_->setText(QStringLiteral("Add a test"));
    cancelEdit_->setVisible(false);
    showMessage(QString());
    setSaving(false);
    // This runs after editingId_ is cleared, so changes made from here on are kept as the new-test
    // draft again.
    restoreDraft();
}

void OwnTestFormCard::clearSaved()
{
    // After saving an edited test, clearing just leaves edit mode, which brings back the new-test
    // draft.
    if (isEditing()) {
        stopEditing();
        return;
    }
    // After saving a new test, the name, passage and audio are emptied while language, time, speed
    // and encoding stay for the next test, and the stored draft is removed.
    restoring_ = true;
    name_->clear();
    passage_->clear();
    setAudioFile(QString());
    restoring_ = false;
    draftTimer_.stop();
    if (preferences_)
        clearOwnTestDraft(*preferences_, kind_);
    name_->setFocus(Qt::OtherFocusReason);
}

void OwnTestFormCard::chooseAudio()
{
    const QString path = chooseAudio_ ? chooseAudio_() : QString();
    if (!path.isEmpty())
        chooseAudioFile(path);
}

void OwnTestFormCard::chooseAudioFile(const QString& path, std::function<void()> done)
{
    // Whatever its name says, the file must start like a recording: its header is read away from
    // the interface thread.
    probing_ = true;
    // The QPointer lets the result be dropped if the card is destroyed while the file is read;
    // done is still called then.
    QThreadPool::globalInstance()->start([form = QPointer<OwnTestFormCard>(this), path, done = std::move(done)] {
        QFile file(path);
        QByteArray head;
        if (file.open(QIODevice::ReadOnly))
            head = file.read(shell::kAudioHeaderBytes);
        // A file that cannot be opened gives an empty header, which counts as not audio.
        const bool audio = !shell::audioTypeOfContent(head).isEmpty();
        // Widgets may only be touched on the interface thread, so the result is queued to the
        // application object; since that object is the context rather than the form, the lambda
        // still runs after the form is gone.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [form, path, audio, done] {
                if (form) {
                    form->probing_ = false;
                    if (audio) {
                        form->showMessage(QString());
                        form->setAudioFile(path);
                    } else {
                        form->showMessage(kNotAudioMessage);
                    }
                }
                if (done)
                    done();
            },
            Qt::QueuedConnection);
    });
}

void OwnTestFormCard::setAudioFile(const QString& path)
{
    // formChanged runs only when the path really changes, so setting the same file again schedules
    // no draft write.
    const bool changed = audioFile_ != path;
    audioFile_ = path;
    if (changed)
        formChanged();
    if (audioName_) {
        // Only the file's name is shown; the full path stays in audioFile_ for saving and for the
        // draft.
        audioName_->setText(path.isEmpty() ? QStringLiteral("No file chosen") : QFileInfo(path).fileName());
        audioClear_->setVisible(!path.isEmpty());
    }
}

} // namespace lekhora::owntests::ui
