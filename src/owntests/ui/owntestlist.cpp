/*
 * Builds the list card of the own-tests screen: a title with the count, then one bordered entry
 * per given test showing its title, a details line, start buttons, "Edit" and "Delete". setTests
 * rebuilds every entry on each call, and the constructor calls it with no tests, so the card opens
 * with the empty note. The buttons act on nothing themselves. They emit openRequested with an
 * address built from the test's recording key, or editRequested and deleteRequested with the
 * test's id, and the screen responds.
 */
#include "owntests/ui/owntestlist.h"

#include "owntests/owntestsstore.h"
#include "owntests/ui/owntestparts.h"
#include "shell/ui/theme.h"
#include "typing/rounding.h"
#include "typing/wordstatistics.h"
#include "typing/wordtoken.h"
#include "widgets/layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lekhora::owntests::ui {

OwnTestList::OwnTestList(OwnTestKind kind, QWidget* parent) : QFrame(parent), kind_(kind)
{
    setObjectName(QStringLiteral("ownTestList"));
    setStyleSheet(cardStyleSheet(objectName()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 18, 18);
    column->setSpacing(10);
    title_ = cardHeading(QString(), this);
    title_->setObjectName(QStringLiteral("listTitle"));
    column->addWidget(title_);
    entries_ = new QVBoxLayout;
    entries_->setSpacing(10);
    column->addLayout(entries_);
    column->addStretch(1);
    // Until the screen supplies tests, the card reads "My tests (0)" with the empty note below.
    setTests({});
}

QString OwnTestList::title() const { return title_->text(); }

void OwnTestList::setTests(const std::vector<TestRecord>& tests)
{
    widgets::retireLayoutItems(entries_);  // its button may be the one being clicked
    // Each call replaces the whole set of entries, and the count follows tests.size(): three tests
    // give "My tests (3)".
    title_->setText(QStringLiteral("My tests (") + QString::number(tests.size()) + QLatin1Char(')'));
    const QString muted = QStringLiteral("color: %1;").arg(QLatin1String(shell::theme::kMuted));
    if (tests.empty()) {
        QLabel* empty = plainLabel(QStringLiteral("Nothing yet. Add your first test on the left."), this);
        empty->setObjectName(QStringLiteral("emptyList"));
        empty->setWordWrap(true);
        empty->setStyleSheet(muted);
        entries_->addWidget(empty);
        return;
    }
    // The kind's accent section (Steno or Exam) supplies the soft background and border of each
    // entry and the colour of its primary buttons.
    const shell::Section section = accentSection(kind_);
    const shell::SectionInfo& s = shell::sectionInfo(section);
    for (const TestRecord& t : tests) {
        auto* entry = new QFrame(this);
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
        // Duration is shown in whole minutes and the word count comes from the passage itself. For
        // example, 600 seconds on a Hindi passage of 412 words reads "Hindi · 10 min · 412 words",
        // with " · audio" appended when the test has a recording.
        QString line = t.language + QStringLiteral(" · ") + QString::number(typing::roundToWhole(t.durationSeconds / 60.0))
                       + QStringLiteral(" min · ") + QString::number(typing::countWords(t.passage)) + QStringLiteral(" words");
        if (t.hasAudio)
            line += QStringLiteral(" · audio");
        QLabel* details = plainLabel(line, entry);
        details->setObjectName(QStringLiteral("ownTestDetails"));
        details->setStyleSheet(muted);
        column->addWidget(details);

        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(6);
        // The recording key is the part both start addresses share, as in "/run/" plus the key.
        const QString presetId = ownTestRecordingKey(t);
        // The helper captures section, entry and buttons by reference, which holds only because it
        // runs at once inside this iteration. The click handler copies the address so it still
        // works later.
        auto addButton = [&](const QString& text, const QString& name, const QString& address) {
            // Each "&" is doubled because a button label otherwise takes it as a shortcut marker
            // and hides it, so "Listen & Type" would lose its ampersand.
            QPushButton* b = shell::theme::makePrimaryButton(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")), section, entry);
            b->setObjectName(name);
            connect(b, &QPushButton::clicked, this, [this, address] { Q_EMIT openRequested(address); });
            buttons->addWidget(b);
        };
        // Stenography tests get two starts, the dictation screen and the runner; typing tests get
        // only the runner.
        if (kind_ == OwnTestKind::Steno) {
            addButton(QStringLiteral("Listen & Type"), QStringLiteral("listenAndType"), QStringLiteral("/dictation/") + presetId);
            addButton(QStringLiteral("Read & Type"), QStringLiteral("readAndType"), QStringLiteral("/run/") + presetId);
        } else {
            addButton(QStringLiteral("Start →"), QStringLiteral("startTest"), QStringLiteral("/run/") + presetId);
        }
        buttons->addStretch(1);
        QPushButton* editButton = shell::theme::makeLinkButton(QStringLiteral("Edit"), section, entry);
        editButton->setObjectName(QStringLiteral("editTest"));
        editButton->setToolTip(QStringLiteral("Change this test's name, time, speed or passage"));
        // The id is copied into the handler, so the signal carries this entry's id even after the
        // tests vector is gone.
        connect(editButton, &QPushButton::clicked, this, [this, id = t.id] { Q_EMIT editRequested(id); });
        buttons->addWidget(editButton);
        QPushButton* remove = shell::theme::makeLinkButton(QStringLiteral("Delete"), section, entry);
        remove->setObjectName(QStringLiteral("deleteTest"));
        // A colour rule is appended to the link button's existing sheet, so "Delete" keeps the
        // theme's link look but shows in the error colour.
        remove->setStyleSheet(remove->styleSheet()
                              + QStringLiteral("QPushButton { color: %1; }").arg(QLatin1String(shell::theme::kError)));
        remove->setToolTip(QStringLiteral("Delete this test from this computer"));
        connect(remove, &QPushButton::clicked, this, [this, id = t.id] { Q_EMIT deleteRequested(id); });
        buttons->addWidget(remove);
        column->addLayout(buttons);
        entries_->addWidget(entry);
    }
}

} // namespace lekhora::owntests::ui
