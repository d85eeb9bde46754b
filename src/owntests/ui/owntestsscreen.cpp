#include "owntests/ui/owntestsscreen.h"

#include "shell/audiocontent.h"

#include "host/diagnosticlog.h"
#include "host/ui/fonts.h"
#include "owntests/owntestdraft.h"
#include "owntests/owntestsstore.h"
#include "shell/ui/theme.h"
#include "storage/resultsdatabase.h"
#include "typing/rounding.h"
#include "typing/wordstatistics.h"
#include "typing/wordtoken.h"
#include "widgets/layouts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QThreadPool>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace lekhora::owntests::ui {

namespace {

constexpr int kTwoColumnWidth = 900;
// The draft is written this long after the last change, and at once when the screen closes.
constexpr int kDraftDelayMs = 700;
constexpr int kMaxContentWidth = 1100;

shell::Section accentSection(OwnTestKind kind)
{
    return kind == OwnTestKind::Steno ? shell::Section::Steno : shell::Section::Exam;
}

QLabel* fieldLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(QLatin1String(shell::theme::kText)));
    label->setBuddy(buddy);
    return label;
}

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QFrame* card(const QString& name, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid %2; border-radius: 12px; }"
                                        "#%1 QLabel { background: transparent; border: none; }")
                             .arg(name, QLatin1String(shell::theme::kLine)));
    return frame;
}

const QString kNotAudioMessage =
    QStringLiteral("That file is not a recording this program can play. Choose an MP3, M4A, WAV, OGG or WEBM recording.");

QString audioFilter()
{
    return QStringLiteral("Audio files (*.mp3 *.m4a *.mp4 *.aac *.wav *.ogg *.oga *.opus *.webm *.flac)");
}

} // namespace

OwnTestsScreen::OwnTestsScreen(const shell::ScreenContext& context, QWidget* parent)
    : QWidget(parent), context_(context), kind_(ownTestKindFromQuery(context.queryValue(QStringLiteral("kind"))))
{
    setObjectName(QStringLiteral("ownTestsScreen"));
    if (context_.services.preferences)
        tests_ = readOwnTests(*context_.services.preferences);

    confirm_ = [this](const QString& question) {
        return QMessageBox::question(this, QStringLiteral("Delete test"), question,
                                     QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel)
               == QMessageBox::Ok;
    };
    chooseAudio_ = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Choose the dictation audio"), QString(), audioFilter());
    };

    const bool steno = kind_ == OwnTestKind::Steno;
    const shell::theme::ScrollPage page = shell::theme::makeScrollPage(
        this, accentSection(kind_), kMaxContentWidth,
        steno ? QStringLiteral("Back to Stenography") : QStringLiteral("Back to the exam boards"), 10);
    QWidget* content = page.content;
    QVBoxLayout* column = page.column;
    connect(page.back, &QPushButton::clicked, this, [this, steno] {
        context_.router.navigate(steno ? QStringLiteral("/stenography") : QStringLiteral("/exams"));
    });
    column->addWidget(shell::theme::makeTitle(steno ? QStringLiteral("Your own dictation") : QStringLiteral("Your own test"), content));
    column->addWidget(shell::theme::makeSubtitle(
        (steno ? QStringLiteral("Add a passage and its dictation audio from your class, then practise transcription.")
               : QStringLiteral("Paste a passage from your class, a book or a past paper, and practise it with the real exam screen."))
            + QStringLiteral(" Saved on this computer only."),
        content));
    column->addSpacing(6);

    columns_ = new QBoxLayout(QBoxLayout::LeftToRight);
    columns_->setSpacing(20);
    columns_->addWidget(buildForm(content), 3);
    columns_->addWidget(buildList(content), 2);
    column->addLayout(columns_);

    setFocusProxy(name_);
    restoreDraft();
    languageOrEncodingChanged();
    updateLiveLine();
    rebuildList();

    draftTimer_.setSingleShot(true);
    draftTimer_.setInterval(kDraftDelayMs);
    connect(&draftTimer_, &QTimer::timeout, this, &OwnTestsScreen::storeDraft);
    connect(name_, &QLineEdit::textChanged, this, &OwnTestsScreen::formChanged);
    connect(minutes_, &QLineEdit::textChanged, this, &OwnTestsScreen::formChanged);
    connect(speed_, &QLineEdit::textChanged, this, &OwnTestsScreen::formChanged);
    connect(language_, &QComboBox::currentIndexChanged, this, &OwnTestsScreen::formChanged);
    connect(krutiDev_, &QRadioButton::toggled, this, &OwnTestsScreen::formChanged);
    connect(passage_, &QPlainTextEdit::textChanged, this, &OwnTestsScreen::formChanged);
}

OwnTestsScreen::~OwnTestsScreen()
{
    if (draftTimer_.isActive())
        storeDraft();
}

void OwnTestsScreen::restoreDraft()
{
    if (!context_.services.preferences)
        return;
    const std::optional<OwnTestDraft> draft = readOwnTestDraft(*context_.services.preferences, kind_);
    if (!draft)
        return;
    restoring_ = true;
    const OwnTestForm& f = draft->form;
    name_->setText(f.name);
    language_->setCurrentText(f.language);
    minutes_->setText(f.minutes);
    speed_->setText(f.speed);
    (f.encoding == kEncodingUnicode ? unicode_ : krutiDev_)->setChecked(true);
    passage_->setPlainText(f.passage);
    if (kind_ == OwnTestKind::Steno)
        setAudioFile(draft->audioFile);
    restoring_ = false;
}

void OwnTestsScreen::formChanged()
{
    if (!restoring_ && !saving_)
        draftTimer_.start();
}

void OwnTestsScreen::storeDraft()
{
    draftTimer_.stop();
    if (!context_.services.preferences)
        return;
    OwnTestDraft draft;
    draft.form = fieldValues();
    draft.audioFile = audioFile_;
    writeOwnTestDraft(*context_.services.preferences, kind_, draft);
}

QWidget* OwnTestsScreen::buildForm(QWidget* parent)
{
    const bool steno = kind_ == OwnTestKind::Steno;
    const shell::Section section = accentSection(kind_);
    QFrame* form = card(QStringLiteral("ownTestForm"), parent);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(18, 16, 18, 18);
    column->setSpacing(8);
    auto* heading = new QLabel(QStringLiteral("Add a test"), form);
    QFont hf = heading->font();
    hf.setBold(true);
    hf.setPointSizeF(hf.pointSizeF() * 1.2);
    heading->setFont(hf);
    column->addWidget(heading);

    name_ = new QLineEdit(form);
    name_->setObjectName(QStringLiteral("ownTestName"));
    name_->setMaxLength(kMaxNameLength);
    name_->setPlaceholderText(QStringLiteral("e.g. Chapter 12 passage"));
    column->addWidget(fieldLabel(QStringLiteral("&Name"), name_, form));
    column->addWidget(name_);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    language_ = new QComboBox(form);
    language_->setObjectName(QStringLiteral("ownTestLanguage"));
    language_->addItems({kEnglish, kHindi});
    minutes_ = new QLineEdit(QStringLiteral("10"), form);
    minutes_->setObjectName(QStringLiteral("ownTestMinutes"));
    minutes_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    minutes_->setToolTip(QStringLiteral("1 to 120 minutes"));
    speed_ = new QLineEdit(steno ? QStringLiteral("80") : QStringLiteral("30"), form);
    speed_->setObjectName(QStringLiteral("ownTestSpeed"));
    speed_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    speed_->setToolTip(QStringLiteral("Leave empty to use the usual speed for the language"));
    grid->addWidget(fieldLabel(QStringLiteral("&Language"), language_, form), 0, 0);
    grid->addWidget(fieldLabel(QStringLiteral("&Time (minutes)"), minutes_, form), 0, 1);
    grid->addWidget(fieldLabel(steno ? QStringLiteral("Dictation &speed (WPM)") : QStringLiteral("Target &speed (WPM)"),
                               speed_, form),
                    0, 2);
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);
    grid->addWidget(language_, 1, 0);
    grid->addWidget(minutes_, 1, 1);
    grid->addWidget(speed_, 1, 2);
    column->addLayout(grid);

    encodingRow_ = new QWidget(form);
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
    krutiDev_->setChecked(true);
    choices->addWidget(krutiDev_);
    choices->addWidget(unicode_);
    choices->addStretch(1);
    encodingLayout->addLayout(choices);
    column->addWidget(encodingRow_);

    passage_ = new QPlainTextEdit(form);
    passage_->setObjectName(QStringLiteral("ownTestPassage"));
    passage_->setPlaceholderText(QStringLiteral("Paste the passage here…"));
    passage_->setTabChangesFocus(true);
    column->addWidget(fieldLabel(QStringLiteral("&Passage"), passage_, form));
    column->addWidget(passage_);

    QPushButton* chooseAudio = nullptr;
    if (steno) {
        auto* audioRow = new QHBoxLayout;
        chooseAudio = new QPushButton(QStringLiteral("Choose file…"), form);
        chooseAudio->setObjectName(QStringLiteral("chooseAudio"));
        chooseAudio->setToolTip(QStringLiteral("An audio file of the passage being dictated (60 MB at most)"));
        connect(chooseAudio, &QPushButton::clicked, this, &OwnTestsScreen::chooseAudio);
        audioName_ = plainLabel(QStringLiteral("No file chosen"), form);
        audioName_->setObjectName(QStringLiteral("audioFileName"));
        audioName_->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(shell::theme::kMuted)));
        audioClear_ = shell::theme::makeLinkButton(QStringLiteral("Remove"), section, form);
        audioClear_->setObjectName(QStringLiteral("clearAudio"));
        audioClear_->setToolTip(QStringLiteral("Save the test without audio"));
        audioClear_->setVisible(false);
        connect(audioClear_, &QPushButton::clicked, this, [this] { setAudioFile(QString()); });
        column->addWidget(fieldLabel(QStringLiteral("Dictation audio (MP3 / M4A / WAV, optional)"), chooseAudio, form));
        audioRow->addWidget(chooseAudio);
        audioRow->addWidget(audioName_, 1);
        audioRow->addWidget(audioClear_);
        column->addLayout(audioRow);
    }

    live_ = new QLabel(form);
    live_->setObjectName(QStringLiteral("liveLine"));
    live_->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(shell::theme::kMuted)));
    column->addWidget(live_);
    message_ = plainLabel(QString(), form);
    message_->setObjectName(QStringLiteral("formMessage"));
    message_->setWordWrap(true);
    message_->setStyleSheet(QStringLiteral("color: #b91c1c; font-weight: 600;"));
    message_->setVisible(false);
    column->addWidget(message_);
    save_ = shell::theme::makePrimaryButton(QStringLiteral("＋ Save test"), section, form);
    save_->setObjectName(QStringLiteral("saveTest"));
    save_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    save_->setToolTip(QStringLiteral("Keep this test on this computer"));
    connect(save_, &QPushButton::clicked, this, &OwnTestsScreen::save);
    column->addWidget(save_);
    column->addStretch(1);

    connect(language_, &QComboBox::currentIndexChanged, this, &OwnTestsScreen::languageOrEncodingChanged);
    connect(krutiDev_, &QRadioButton::toggled, this, &OwnTestsScreen::languageOrEncodingChanged);
    connect(passage_, &QPlainTextEdit::textChanged, this, &OwnTestsScreen::updateLiveLine);
    connect(name_, &QLineEdit::returnPressed, this, &OwnTestsScreen::save);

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
    return form;
}

QWidget* OwnTestsScreen::buildList(QWidget* parent)
{
    QFrame* side = card(QStringLiteral("ownTestList"), parent);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(18, 16, 18, 18);
    column->setSpacing(10);
    listTitle_ = new QLabel(side);
    listTitle_->setObjectName(QStringLiteral("listTitle"));
    QFont f = listTitle_->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    listTitle_->setFont(f);
    column->addWidget(listTitle_);
    listLayout_ = new QVBoxLayout;
    listLayout_->setSpacing(10);
    column->addLayout(listLayout_);
    column->addStretch(1);
    return side;
}

void OwnTestsScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    columns_->setDirection(event->size().width() >= kTwoColumnWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

std::vector<TestRecord> OwnTestsScreen::testsOfKind() const
{
    std::vector<TestRecord> out;
    for (const TestRecord& t : tests_)
        if (isOfKind(t, kind_))
            out.push_back(t);
    return out;
}

OwnTestForm OwnTestsScreen::form() const
{
    OwnTestForm f = fieldValues();
    if (!audioFile_.isEmpty())
        f.audioBytes = QFileInfo(audioFile_).size();
    return f;
}

OwnTestForm OwnTestsScreen::fieldValues() const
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

QString OwnTestsScreen::message() const { return message_->isVisible() ? message_->text() : QString(); }

QString OwnTestsScreen::liveLine() const { return live_->text(); }

QString OwnTestsScreen::listTitle() const { return listTitle_->text(); }

void OwnTestsScreen::languageOrEncodingChanged()
{
    const bool hindi = language_->currentText() == kHindi;
    encodingRow_->setVisible(hindi);
    QFont font = this->font();
    if (hindi && krutiDev_->isChecked()) {
        font = QFont(host::kKrutiDevFamily);
        font.setPixelSize(20);
    }
    passage_->setFont(font);
    // The English placeholder is painted in the viewport's font: keep it readable while the
    // passage itself is drawn in Kruti Dev.
    passage_->viewport()->setFont(this->font());
    const QFontMetrics metrics(passage_->font());
    passage_->setFixedHeight(metrics.lineSpacing() * 9 + 2 * passage_->frameWidth() + 8);
}

void OwnTestsScreen::updateLiveLine()
{
    const QString passage = passage_->toPlainText();
    QString line = QString::number(typing::countWords(passage)) + QStringLiteral(" words");
    if (const std::optional<typing::WordStatistics> s = typing::wordStatistics(passage))
        line += QStringLiteral(" · Word Length ") + QString::number(s->averageLength, 'f', 2);
    live_->setText(line);
}

void OwnTestsScreen::showMessage(const QString& text)
{
    message_->setText(text);
    message_->setVisible(!text.isEmpty());
}

void OwnTestsScreen::setSaving(bool saving)
{
    saving_ = saving;
    save_->setEnabled(!saving);
    save_->setText(saving ? QStringLiteral("Saving…") : QStringLiteral("＋ Save test"));
}

void OwnTestsScreen::chooseAudio()
{
    const QString path = chooseAudio_ ? chooseAudio_() : QString();
    if (!path.isEmpty())
        chooseAudioFile(path);
}

void OwnTestsScreen::chooseAudioFile(const QString& path, std::function<void()> done)
{
    // Whatever its name says, the file must start like a recording: its header is read away from
    // the interface thread.
    probing_ = true;
    QThreadPool::globalInstance()->start([screen = QPointer<OwnTestsScreen>(this), path, done = std::move(done)] {
        QFile file(path);
        QByteArray head;
        if (file.open(QIODevice::ReadOnly))
            head = file.read(shell::kAudioHeaderBytes);
        const bool audio = !shell::audioTypeOfContent(head).isEmpty();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [screen, path, audio, done] {
                if (screen) {
                    screen->probing_ = false;
                    if (audio) {
                        screen->showMessage(QString());
                        screen->setAudioFile(path);
                    } else {
                        screen->showMessage(kNotAudioMessage);
                    }
                }
                if (done)
                    done();
            },
            Qt::QueuedConnection);
    });
}

void OwnTestsScreen::setAudioFile(const QString& path)
{
    const bool changed = audioFile_ != path;
    audioFile_ = path;
    if (changed)
        formChanged();
    if (audioName_) {
        audioName_->setText(path.isEmpty() ? QStringLiteral("No file chosen") : QFileInfo(path).fileName());
        audioClear_->setVisible(!path.isEmpty());
    }
}

void OwnTestsScreen::save()
{
    if (saving_ || probing_)
        return;
    showMessage(QString());
    const OwnTestForm values = form();
    const QString problem = validateOwnTest(values);
    if (!problem.isEmpty()) {
        showMessage(problem);
        return;
    }
    setSaving(true);
    const TestRecord test =
        buildOwnTest(values, kind_, newOwnTestId(QDateTime::currentMSecsSinceEpoch(), *QRandomGenerator::global()));

    if (audioFile_.isEmpty()) {
        finishSave(test);
        return;
    }
    // An audio file can be tens of megabytes: it is read away from the interface thread, and the
    // answer comes back through the application object, checked against this screen still being
    // there.
    const QString path = audioFile_;
    QThreadPool::globalInstance()->start([screen = QPointer<OwnTestsScreen>(this), path, test] {
        QFile file(path);
        QByteArray audio;
        if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxAudioBytes)
            audio = file.read(kMaxAudioBytes + 1);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [screen, test, path, audio = std::move(audio)] {
                if (screen)
                    screen->saveWithAudio(test, path, audio);
            },
            Qt::QueuedConnection);
    });
}

void OwnTestsScreen::saveWithAudio(const TestRecord& test, const QString& path, const QByteArray& audio)
{
    if (audio.isEmpty() || audio.size() > kMaxAudioBytes || !context_.services.results) {
        host::logDiagnostic(QStringLiteral("Own test audio not read"), path);
        showMessage(kSaveFailedMessage);
        setSaving(false);
        return;
    }
    // The media type comes from the recording itself; a file that is not one is refused here too
    // (it may have changed since it was chosen, or come from a draft).
    const QString mimeType = shell::audioTypeOfContent(audio);
    if (mimeType.isEmpty()) {
        showMessage(kNotAudioMessage);
        setSaving(false);
        return;
    }
    context_.services.results->saveRecording(ownTestRecordingKey(test), audio, mimeType, this,
                                             [this, test](const host::Result<void>& saved) {
                                                 if (!saved.ok()) {
                                                     host::logDiagnostic(QStringLiteral("Own test audio not saved"), saved.error());
                                                     showMessage(kSaveFailedMessage);
                                                     setSaving(false);
                                                     return;
                                                 }
                                                 finishSave(test);
                                             });
}

void OwnTestsScreen::finishSave(const TestRecord& test)
{
    std::vector<TestRecord> next;
    next.reserve(tests_.size() + 1);
    next.push_back(test);
    next.insert(next.end(), tests_.begin(), tests_.end());
    if (!context_.services.preferences || !writeOwnTests(*context_.services.preferences, next)) {
        showMessage(kSaveFailedMessage);
        setSaving(false);
        return;
    }
    tests_ = std::move(next);
    rebuildList();
    restoring_ = true;
    name_->clear();
    passage_->clear();
    setAudioFile(QString());
    restoring_ = false;
    draftTimer_.stop();
    clearOwnTestDraft(*context_.services.preferences, kind_);
    setSaving(false);
    name_->setFocus(Qt::OtherFocusReason);
}

void OwnTestsScreen::deleteTest(const QString& id)
{
    const auto it = std::find_if(tests_.begin(), tests_.end(), [&id](const TestRecord& t) { return t.id == id; });
    if (it == tests_.end())
        return;
    const TestRecord test = *it;
    if (confirm_ && !confirm_(QStringLiteral("Delete \"") + test.title + QStringLiteral("\"?")))
        return;
    std::vector<TestRecord> next = tests_;
    next.erase(next.begin() + (it - tests_.begin()));
    if (context_.services.preferences && !writeOwnTests(*context_.services.preferences, next)) {
        host::logDiagnostic(QStringLiteral("Own test not deleted"), test.id);
        return;
    }
    tests_ = std::move(next);
    rebuildList();
    if (test.hasAudio && context_.services.results)
        context_.services.results->deleteRecording(ownTestRecordingKey(test), nullptr);
}

void OwnTestsScreen::rebuildList()
{
    widgets::retireLayoutItems(listLayout_);  // its button may be the one being clicked
    const std::vector<TestRecord> mine = testsOfKind();
    listTitle_->setText(QStringLiteral("My tests (") + QString::number(mine.size()) + QLatin1Char(')'));
    QWidget* listParent = listTitle_->parentWidget();
    if (mine.empty()) {
        QLabel* empty = plainLabel(QStringLiteral("Nothing yet. Add your first test on the left."), listParent);
        empty->setObjectName(QStringLiteral("emptyList"));
        empty->setWordWrap(true);
        empty->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(shell::theme::kMuted)));
        listLayout_->addWidget(empty);
        return;
    }
    const shell::Section section = accentSection(kind_);
    const shell::SectionInfo& s = shell::sectionInfo(section);
    for (const TestRecord& t : mine) {
        auto* entry = new QFrame(listParent);
        entry->setObjectName(QStringLiteral("ownTestEntry"));
        entry->setStyleSheet(QStringLiteral("#ownTestEntry { background: %1; border: 1px solid %2; border-radius: 10px; }")
                                 .arg(s.soft, s.border));
        auto* column = new QVBoxLayout(entry);
        column->setContentsMargins(12, 10, 12, 10);
        column->setSpacing(4);
        QLabel* title = plainLabel(t.title, entry);
        title->setObjectName(QStringLiteral("ownTestTitle"));
        title->setWordWrap(true);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        column->addWidget(title);
        QString line = t.language + QStringLiteral(" · ") + QString::number(typing::roundToWhole(t.durationSeconds / 60.0))
                       + QStringLiteral(" min · ") + QString::number(typing::countWords(t.passage)) + QStringLiteral(" words");
        if (t.hasAudio)
            line += QStringLiteral(" · audio");
        QLabel* details = plainLabel(line, entry);
        details->setObjectName(QStringLiteral("ownTestDetails"));
        details->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(shell::theme::kMuted)));
        column->addWidget(details);

        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(6);
        const QString presetId = ownTestRecordingKey(t);
        auto addButton = [&](const QString& text, const QString& name, const QString& address) {
            QPushButton* b = shell::theme::makePrimaryButton(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")), section, entry);
            b->setObjectName(name);
            connect(b, &QPushButton::clicked, this, [this, address] { context_.router.navigate(address); });
            buttons->addWidget(b);
        };
        if (kind_ == OwnTestKind::Steno) {
            addButton(QStringLiteral("Listen & Type"), QStringLiteral("listenAndType"), QStringLiteral("/dictation/") + presetId);
            addButton(QStringLiteral("Read & Type"), QStringLiteral("readAndType"), QStringLiteral("/run/") + presetId);
        } else {
            addButton(QStringLiteral("Start →"), QStringLiteral("startTest"), QStringLiteral("/run/") + presetId);
        }
        buttons->addStretch(1);
        QPushButton* remove = shell::theme::makeLinkButton(QStringLiteral("Delete"), section, entry);
        remove->setObjectName(QStringLiteral("deleteTest"));
        remove->setStyleSheet(remove->styleSheet() + QStringLiteral("QPushButton { color: #b91c1c; }"));
        remove->setToolTip(QStringLiteral("Delete this test from this computer"));
        connect(remove, &QPushButton::clicked, this, [this, id = t.id] { deleteTest(id); });
        buttons->addWidget(remove);
        column->addLayout(buttons);
        listLayout_->addWidget(entry);
    }
}

} // namespace lekhora::owntests::ui
