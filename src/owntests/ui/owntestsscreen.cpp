/*
 * Runs the own-tests screen for the one test kind named in the route's query. It reads every
 * stored test from the preference store into tests_ and shows only those of its kind in the list
 * beside the form. Every save and every delete writes the whole list back, so tests of the other
 * kind survive. A save goes through these steps: validate, build the record, and, if a file was
 * chosen, read it on a pool thread, check its type and store it as a recording. Only then does
 * finishSave write the list. failSave ends any of these branches early and gives the form back to
 * the user.
 */
#include "owntests/ui/owntestsscreen.h"

#include "host/diagnosticlog.h"
#include "owntests/owntestsstore.h"
#include "owntests/ui/owntestformcard.h"
#include "owntests/ui/owntestlist.h"
#include "owntests/ui/owntestpackbar.h"
#include "owntests/ui/owntestparts.h"
#include "shell/audiocontent.h"
#include "shell/ui/theme.h"
#include "storage/resultsdatabase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QResizeEvent>
#include <QThreadPool>
#include <QVBoxLayout>

namespace lekhora::owntests::ui {

namespace {

// From this width the form and the list stand side by side.
constexpr int kTwoColumnWidth = 900;
// The widest the page's content column grows, passed to makeScrollPage; kTwoColumnWidth is
// compared against the whole screen's width, not this.
constexpr int kMaxContentWidth = 1100;

} // namespace

OwnTestsScreen::OwnTestsScreen(const shell::ScreenContext& context, QWidget* parent)
    : QWidget(parent), context_(context), kind_(ownTestKindFromQuery(context.queryValue(QStringLiteral("kind"))))
{
    setObjectName(QStringLiteral("ownTestsScreen"));
    // Without a preference store the screen starts empty: finishSave then fails every save, and
    // deleteTest removes a test from memory only.
    if (context_.services.preferences)
        tests_ = readOwnTests(*context_.services.preferences);

    // Anything but Ok, including closing the box, keeps the test; setConfirmation can replace this
    // function or clear it.
    confirm_ = [this](const QString& question) {
        return QMessageBox::question(this, QStringLiteral("Delete test"), question,
                                     QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel)
               == QMessageBox::Ok;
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

    form_ = new OwnTestFormCard(kind_, context_.services.preferences, content);
    list_ = new OwnTestList(kind_, content);
    columns_ = new QBoxLayout(QBoxLayout::LeftToRight);
    columns_->setSpacing(20);
    // The form takes three parts of the row's width to the list's two.
    columns_->addWidget(form_, 3);
    columns_->addWidget(list_, 2);
    column->addLayout(columns_);
    setFocusProxy(form_);
    // Fills the list before any list signal is connected, so the screen opens already showing the
    // stored tests of its kind.
    showList();

    connect(form_, &OwnTestFormCard::saveRequested, this, &OwnTestsScreen::save);
    connect(list_, &OwnTestList::openRequested, this, [this](const QString& address) { context_.router.navigate(address); });
    connect(list_, &OwnTestList::deleteRequested, this, &OwnTestsScreen::deleteTest);
    connect(list_, &OwnTestList::editRequested, this, &OwnTestsScreen::editTest);
    packBar_ = new OwnTestPackBar(context_, kind_, content);
    column->addWidget(packBar_);
    // The pack bar writes imported tests to the store itself, so the screen reads the stored list
    // again rather than merging.
    connect(packBar_, &OwnTestPackBar::imported, this, &OwnTestsScreen::reloadTests);
}

OwnTestsScreen::~OwnTestsScreen() = default;

void OwnTestsScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The direction follows the screen's own width: at 900 px or more the list sits beside the
    // form, and at 899 px it drops below it.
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

void OwnTestsScreen::showList() { list_->setTests(testsOfKind()); }

void OwnTestsScreen::failSave(const QString& message)
{
    form_->showMessage(message);
    form_->setSaving(false);
}

void OwnTestsScreen::save()
{
    // A press while a save is running, or while the form still probes its audio, is ignored, so
    // only one save runs at a time.
    if (form_->isSaving() || form_->isProbingAudio())
        return;
    form_->showMessage(QString());
    const OwnTestForm values = form_->values();
    const QString problem = validateOwnTest(values);
    if (!problem.isEmpty()) {
        form_->showMessage(problem);
        return;
    }
    // From here every path ends in finishSave or failSave, and both clear the saving state again.
    form_->setSaving(true);
    // An edited test keeps its id, so finishSave replaces it in place. A new one gets an id from
    // the current milliseconds and the global random generator.
    TestRecord test = buildOwnTest(values, kind_,
                                   form_->isEditing() ? form_->editingId()
                                                      : newOwnTestId(QDateTime::currentMSecsSinceEpoch(),
                                                                     *QRandomGenerator::global()));
    if (form_->isEditing())
        for (const TestRecord& old : tests_)
            if (old.id == test.id)
                test.hasAudio = test.hasAudio || old.hasAudio;  // no new file keeps the recording

    const QString path = form_->audioFile();
    // No file chosen: nothing to read, so the list is written at once.
    if (path.isEmpty()) {
        finishSave(test);
        return;
    }
    // An audio file can be tens of megabytes: it is read away from the interface thread, and the
    // answer comes back through the application object, checked against this screen still being
    // there.
    QThreadPool::globalInstance()->start([screen = QPointer<OwnTestsScreen>(this), path, test] {
        QFile file(path);
        QByteArray audio;
        // A file that cannot be opened, or is larger than kMaxAudioBytes, leaves audio empty.
        // Reading one byte past the limit lets saveWithAudio catch a file that grew after the size
        // check.
        if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxAudioBytes)
            audio = file.read(kMaxAudioBytes + 1);
        // The queued call on the application object brings the result back to the interface thread
        // before any widget is touched.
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
    // An empty buffer covers an unreadable, a too large and a zero-byte file alike; a missing
    // results service fails the save too.
    if (audio.isEmpty() || audio.size() > kMaxAudioBytes || !context_.services.results) {
        host::logDiagnostic(QStringLiteral("Own test audio not read"), path);
        failSave(kSaveFailedMessage);
        return;
    }
    // The media type comes from the recording itself; a file that is not one is refused here too
    // (it may have changed since it was chosen, or come from a draft).
    const QString mimeType = shell::audioTypeOfContent(audio);
    if (mimeType.isEmpty()) {
        failSave(kNotAudioMessage);
        return;
    }
    // The list is written only after the recording is stored, so a failed store leaves the list
    // unchanged and the form keeps its input.
    context_.services.results->saveRecording(ownTestRecordingKey(test), audio, mimeType, this,
                                             [this, test](const host::Result<void>& saved) {
                                                 if (!saved.ok()) {
                                                     host::logDiagnostic(QStringLiteral("Own test audio not saved"), saved.error());
                                                     failSave(kSaveFailedMessage);
                                                     return;
                                                 }
                                                 finishSave(test);
                                             });
}

void OwnTestsScreen::finishSave(const TestRecord& test)
{
    std::vector<TestRecord> next;
    // The match is by id alone; an id missing from tests_ makes this a new test.
    const auto same = std::find_if(tests_.begin(), tests_.end(), [&test](const TestRecord& t) { return t.id == test.id; });
    if (same != tests_.end()) {
        // An edited test keeps its place in the list.
        next = tests_;
        next[std::size_t(same - tests_.begin())] = test;
    } else {
        next.reserve(tests_.size() + 1);
        next.push_back(test);
        next.insert(next.end(), tests_.begin(), tests_.end());
    }
    // The store is written before tests_ changes, so after a failure memory and store still agree
    // and the form keeps its values.
    if (!context_.services.preferences || !writeOwnTests(*context_.services.preferences, next)) {
        failSave(kSaveFailedMessage);
        return;
    }
    tests_ = std::move(next);
    showList();
    // Emptying the form before lifting the saving state means no second press can resend the same
    // values.
    form_->clearSaved();
    form_->setSaving(false);
}

void OwnTestsScreen::editTest(const QString& id)
{
    // An id not in tests_ leaves the form as it is.
    for (const TestRecord& t : tests_)
        if (t.id == id) {
            form_->startEditing(t);
            return;
        }
}

void OwnTestsScreen::reloadTests()
{
    if (context_.services.preferences)
        tests_ = readOwnTests(*context_.services.preferences);
    showList();
}

void OwnTestsScreen::deleteTest(const QString& id)
{
    // An unknown id does nothing and asks nothing.
    const auto it = std::find_if(tests_.begin(), tests_.end(), [&id](const TestRecord& t) { return t.id == id; });
    if (it == tests_.end())
        return;
    const TestRecord test = *it;
    // With no confirmation function set the test is deleted without asking; the question quotes
    // the test's title.
    if (confirm_ && !confirm_(QStringLiteral("Delete \"") + test.title + QStringLiteral("\"?")))
        return;
    std::vector<TestRecord> next = tests_;
    // The index is taken from tests_, because the iterator points into tests_ and not into the
    // copy.
    next.erase(next.begin() + (it - tests_.begin()));
    // A failed write is only logged; the test stays listed and the user is shown no message.
    if (context_.services.preferences && !writeOwnTests(*context_.services.preferences, next)) {
        host::logDiagnostic(QStringLiteral("Own test not deleted"), test.id);
        return;
    }
    tests_ = std::move(next);
    showList();
    // Without this, saving the form would find no test with the editing id and add the deleted
    // test back as a new one.
    if (form_->isEditing() && form_->editingId() == test.id)
        form_->stopEditing();
    // The recording is removed only after the list no longer names the test; the null callback
    // means its outcome is not awaited.
    if (test.hasAudio && context_.services.results)
        context_.services.results->deleteRecording(ownTestRecordingKey(test), nullptr);
}

} // namespace lekhora::owntests::ui
