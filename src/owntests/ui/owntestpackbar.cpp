/*
 * Runs the share row: export writes every own test into one pack file, while "Import pack…" and
 * "Import folder…" read files into PackTest lists. Both imports then pass through importChecked,
 * which plans against the stored tests, may ask about conflicts and hands the plan to importTests.
 * File work runs on pool threads through offThread, and answers come back on the interface thread.
 * busy_ stays set from the start of an operation until its last callback, which keeps the three
 * buttons disabled and turns away a second operation. The dialogs are std::function members set in
 * the constructor and checked before each use, so tests can replace them.
 */
#include "owntests/ui/owntestpackbar.h"

#include "owntests/owntestsstore.h"
#include "owntests/testpack.h"
#include "owntests/ui/owntestparts.h"
#include "shell/ui/theme.h"
#include "storage/resultsdatabase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThreadPool>
#include <QVBoxLayout>

namespace lekhora::owntests::ui {

namespace {

// The filter for the file dialogs, matching only files that end in "." plus kPackSuffix.
QString packFilter()
{
    return QStringLiteral("Test packs (*.") + kPackSuffix + QStringLiteral(")");
}

// Runs `work` on a pool thread and `then` with its answer on the interface thread, while `owner`
// is still there.
template <class T>
void offThread(QObject* owner, std::function<T()> work, std::function<void(const T&)> then)
{
    // `work` always runs, but the QPointer guard becomes null once `owner` is destroyed, and then
    // `then` is skipped.
    QThreadPool::globalInstance()->start([guard = QPointer<QObject>(owner), work = std::move(work), then = std::move(then)] {
        T answer = work();
        // A queued call on the application object runs on the interface thread's event loop, with
        // the answer moved into it.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, then, answer = std::move(answer)] {
                if (guard)
                    then(answer);
            },
            Qt::QueuedConnection);
    });
}

// What reading a pack off the interface thread yields: tests on success, or no tests and an error
// saying why.
struct Checked {
    std::optional<QList<PackTest>> tests;
    QString error;
};

} // namespace

OwnTestPackBar::OwnTestPackBar(const shell::ScreenContext& context, OwnTestKind kind, QWidget* parent)
    : QWidget(parent), context_(context), kind_(kind)
{
    setObjectName(QStringLiteral("ownTestPackBar"));
    const shell::Section section = accentSection(kind_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(6);
    column->addWidget(cardHeading(QStringLiteral("Share tests"), this));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    export_ = shell::theme::makeLinkButton(QStringLiteral("Export pack…"), section, this);
    export_->setObjectName(QStringLiteral("exportPack"));
    export_->setToolTip(QStringLiteral("Save all your own tests (typing and stenography) with their recordings in one file to share"));
    import_ = shell::theme::makeLinkButton(QStringLiteral("Import pack…"), section, this);
    import_->setObjectName(QStringLiteral("importPack"));
    import_->setToolTip(QStringLiteral("Add the tests of a pack file made on another computer"));
    folder_ = shell::theme::makeLinkButton(QStringLiteral("Import folder…"), section, this);
    folder_->setObjectName(QStringLiteral("importFolder"));
    folder_->setToolTip(kind_ == OwnTestKind::Steno
                            ? QStringLiteral("Add every passage (.txt) of a folder, each with the audio file of the same name")
                            : QStringLiteral("Add every passage (.txt) of a folder as a test"));
    row->addWidget(export_);
    row->addWidget(import_);
    row->addWidget(folder_);
    row->addStretch(1);
    column->addLayout(row);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("packMessage"));
    message_->setWordWrap(true);
    message_->setTextFormat(Qt::PlainText);
    message_->setVisible(false);
    column->addWidget(message_);

    // The documents folder is the starting place for all three dialogs.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    chooseSaveFile = [this, documents] {
        // The dialog asks before replacing an existing file.
        QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export tests"),
                                                    documents + QStringLiteral("/tests.") + kPackSuffix, packFilter());
        // An empty path means the dialog was cancelled and is left empty so the click does
        // nothing. Otherwise a missing suffix is appended, so "tests" becomes "tests." plus
        // kPackSuffix.
        if (!path.isEmpty() && !path.endsWith(QLatin1Char('.') + kPackSuffix))
            path += QLatin1Char('.') + kPackSuffix;
        return path;
    };
    chooseOpenFile = [this, documents] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Import tests"), documents, packFilter());
    };
    chooseFolder = [this, documents] {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Import a folder of passages"), documents);
    };
    askConflicts = [this](const QStringList& titles) {
        // At most eight titles are listed, with "…" after them when there are more: eleven
        // conflicts read "11 of the pack's tests…", then eight titles and an ellipsis.
        QMessageBox box(QMessageBox::Question, QStringLiteral("Tests already here"),
                        QString::number(titles.size())
                            + QStringLiteral(" of the pack's tests are already on this computer with other contents:\n")
                            + titles.mid(0, 8).join(QLatin1Char('\n')) + (titles.size() > 8 ? QStringLiteral("\n…") : QString())
                            + QStringLiteral("\n\nReplace them, keep both, or skip them?"),
                        QMessageBox::NoButton, this);
        QPushButton* replace = box.addButton(QStringLiteral("Replace"), QMessageBox::DestructiveRole);
        QPushButton* copy = box.addButton(QStringLiteral("Keep both"), QMessageBox::AcceptRole);
        QPushButton* skip = box.addButton(QStringLiteral("Skip them"), QMessageBox::RejectRole);
        box.addButton(QMessageBox::Cancel);
        // "Keep both" is the default, so pressing Enter never replaces stored tests.
        box.setDefaultButton(copy);
        box.exec();
        if (box.clickedButton() == replace)
            return ConflictChoice::Replace;
        if (box.clickedButton() == copy)
            return ConflictChoice::Copy;
        if (box.clickedButton() == skip)
            return ConflictChoice::Skip;
        // Cancel, or any close that is none of the three buttons, gives Ask, which importChecked
        // treats as cancelling.
        return ConflictChoice::Ask;
    };

    connect(export_, &QPushButton::clicked, this, [this] {
        // An unset chooser behaves like a cancelled dialog.
        const QString path = chooseSaveFile ? chooseSaveFile() : QString();
        if (!path.isEmpty())
            exportTo(path);
    });
    connect(import_, &QPushButton::clicked, this, [this] {
        const QString path = chooseOpenFile ? chooseOpenFile() : QString();
        if (!path.isEmpty())
            importFrom(path);
    });
    connect(folder_, &QPushButton::clicked, this, [this] {
        const QString path = chooseFolder ? chooseFolder() : QString();
        if (!path.isEmpty())
            importFolder(path);
    });
}

QString OwnTestPackBar::message() const
{
    // Reports nothing while the line is hidden, which say() does for empty text.
    return message_->isVisibleTo(this) ? message_->text() : QString();
}

void OwnTestPackBar::setBusy(bool busy)
{
    // busy_ makes exportTo, importFrom and importFolder return at once, and the disabled buttons
    // tell the user.
    busy_ = busy;
    for (QPushButton* b : {export_, import_, folder_})
        b->setEnabled(!busy);
}

void OwnTestPackBar::say(const QString& text, bool trouble)
{
    message_->setText(text);
    message_->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;")
                                .arg(QLatin1String(trouble ? shell::theme::kError : shell::theme::kText)));
    message_->setVisible(!text.isEmpty());
}

void OwnTestPackBar::exportTo(const QString& path)
{
    // While busy, or without the preference and results services, export quietly does nothing.
    if (busy_ || !context_.services.preferences || !context_.services.results)
        return;
    // A pack holds every own test, typing and stenography alike: a teacher's whole set.
    const std::vector<TestRecord> chosen = readOwnTests(*context_.services.preferences);
    if (chosen.empty()) {
        say(QStringLiteral("There are no tests to export yet."), true);
        return;
    }
    // Busy is set before gathering, and each path through the callbacks below clears it.
    setBusy(true);
    say(QStringLiteral("Exporting…"), false);
    gatherTestsForExport(*context_.services.results, chosen, this, [this, path](const QList<PackTest>& tests, const QString& error) {
        if (!error.isEmpty()) {
            setBusy(false);
            say(error, true);
            return;
        }
        offThread<QString>(
            this,
            [tests, path]() -> QString {
                QString problem;
                const std::optional<QByteArray> pack = writeTestPack(tests, &problem);
                if (!pack)
                    return problem;
                // QSaveFile writes aside and replaces the target only on commit, so a failed
                // export leaves an existing file at that path as it was.
                QSaveFile file(path);
                // A short write counts as failure just as a failed open or commit does.
                if (!file.open(QIODevice::WriteOnly) || file.write(*pack) != pack->size() || !file.commit())
                    return QStringLiteral("Could not write the pack: ") + file.errorString();
                return QString();
            },
            [this, path, count = tests.size()](const QString& problem) {
                setBusy(false);
                if (!problem.isEmpty())
                    say(problem, true);
                else
                    say(QString::number(count) + (count == 1 ? QStringLiteral(" test exported to ") : QStringLiteral(" tests exported to "))
                            + path,
                        false);
            });
    });
}

void OwnTestPackBar::importFrom(const QString& path)
{
    if (busy_)
        return;
    setBusy(true);
    say(QStringLiteral("Checking the pack…"), false);
    offThread<Checked>(
        this,
        [path]() -> Checked {
            Checked c;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                c.error = QStringLiteral("Could not open the pack.");
                return c;
            }
            // The size is checked first, and the read is still capped at one byte past the limit,
            // so a file that grew after the check cannot be read whole.
            if (file.size() > kMaxPackBytes) {
                c.error = QStringLiteral("The pack is too large (200 MB at most).");
                return c;
            }
            c.tests = readTestPack(file.read(kMaxPackBytes + 1), &c.error);
            return c;
        },
        [this](const Checked& c) {
            // On failure the reader's error is shown with " Nothing was imported." appended.
            if (!c.tests) {
                setBusy(false);
                say(c.error + QStringLiteral(" Nothing was imported."), true);
                return;
            }
            // Pack imports may ask about conflicts; folder imports pass false.
            importChecked(*c.tests, true);
        });
}

void OwnTestPackBar::importFolder(const QString& folder)
{
    if (busy_)
        return;
    setBusy(true);
    say(QStringLiteral("Reading the folder…"), false);
    FolderImportOptions options;
    // Folder tests take the screen's kind and a fixed default speed chosen by that kind.
    options.steno = kind_ == OwnTestKind::Steno;
    options.speed = options.steno ? QStringLiteral("80") : QStringLiteral("30");
    struct Read {
        std::optional<QList<PackTest>> tests;
        QStringList errors;
    };
    offThread<Read>(
        this,
        [folder, options]() -> Read {
            Read r;
            // The current time is read once and passed in for the whole folder.
            r.tests = readPassageFolder(folder, options, QDateTime::currentMSecsSinceEpoch(), &r.errors);
            return r;
        },
        [this](const Read& r) {
            if (!r.tests) {
                setBusy(false);
                // At most six of the reader's errors are shown, one per line.
                say(r.errors.mid(0, 6).join(QLatin1Char('\n')) + QStringLiteral("\nNothing was imported."), true);
                return;
            }
            importChecked(*r.tests, false);
        });
}

void OwnTestPackBar::importChecked(const QList<PackTest>& tests, bool askAboutConflicts)
{
    // This is reached after busy was set, so this exit must clear it as well.
    if (!context_.services.preferences || !context_.services.results) {
        setBusy(false);
        say(kSaveFailedMessage, true);
        return;
    }
    const PackPlan plan = planPackImport(tests, readOwnTests(*context_.services.preferences));
    // Skip stands when there are no conflicts or asking is off, as for every folder import.
    ConflictChoice choice = ConflictChoice::Skip;
    if (!plan.conflicts.isEmpty() && askAboutConflicts) {
        QStringList titles;
        for (const PackTest& p : plan.conflicts)
            titles << QStringLiteral("“") + p.test.title + QStringLiteral("”");
        // An unset askConflicts counts as Ask and cancels the import.
        choice = askConflicts ? askConflicts(titles) : ConflictChoice::Ask;
        if (choice == ConflictChoice::Ask) {
            setBusy(false);
            say(QStringLiteral("Nothing was imported."), false);
            return;
        }
    }
    // imported() is emitted only on success, so the screen reloads its list just when something
    // changed.
    importTests(*context_.services.results, *context_.services.preferences, plan, choice, this,
                [this](const ImportOutcome& outcome) {
                    setBusy(false);
                    say(outcome.message, !outcome.ok);
                    if (outcome.ok)
                        Q_EMIT imported();
                });
}

} // namespace lekhora::owntests::ui
