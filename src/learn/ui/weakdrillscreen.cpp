/*
 * Runs a short practice drill built from the student's mistakes. The words come either from
 * repeated 'word' query items or, without them, from weak spots scored over stored attempts on the
 * course's keyboard layout. load fetches attempts from the results database, build scores them on
 * a pool thread and queues the drill back, and present resets the passage, typing box, key hint
 * and figures. generation_ is bumped by each load and checked in every callback, so results from
 * an older load are dropped. The first typed character starts a one-second timer that refreshes
 * the figures line until the target is fully typed.
 */
#include "learn/ui/weakdrillscreen.h"

#include "keyboard/itemstatistics.h"
#include "keyboard/keyboardlayout.h"
#include "keyboard/ui/keyboardview.h"
#include "keyboard/ui/typingbox.h"
#include "learn/coursesource.h"
#include "learn/ui/passageview.h"
#include "shell/ui/theme.h"
#include "storage/resultsdatabase.h"
#include "typing/attemptdetails.h"
#include "typing/inputsystems.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QThreadPool>
#include <QVBoxLayout>

#include <algorithm>

namespace lekhora::learn::ui {

namespace {

constexpr int kMaxContentWidth = 980;
constexpr int kFontPixels = 22;

// Prefers the input system's font stack. Without one, the Kruti Dev course gets its named font
// with a sans-serif fallback and any other course an empty list, in which case the typing box
// keeps its own family.
QStringList fontStackOf(const QString& course)
{
    const std::optional<typing::InputSystem> system = typing::inputSystemById(courseInputSystem(course));
    if (system && !system->fontStack.isEmpty())
        return system->fontStack;
    return course == courseKrutiDev ? QStringList{QStringLiteral("Kruti Dev 010"), QStringLiteral("sans-serif")}
                                    : QStringList{};
}

} // namespace

WeakDrillScreen::WeakDrillScreen(const shell::ScreenContext& context, const QString& course, QWidget* parent)
    : QWidget(parent), context_(context), course_(course)
{
    setObjectName(QStringLiteral("weakDrillScreen"));
    // Repeated word= query items, fully decoded, become the fixed word list; an empty list puts
    // the screen in weak-spot mode.
    givenWords_ = context_.address.query.allQueryItemValues(QStringLiteral("word"), QUrl::FullyDecoded);
    const shell::theme::ScrollPage page =
        shell::theme::makeScrollPage(this, shell::Section::Learn, kMaxContentWidth, QStringLiteral("Back to the course"));
    QWidget* content = page.content;
    QVBoxLayout* column = page.column;
    connect(page.back, &QPushButton::clicked, this, [this] { context_.router.navigate(QStringLiteral("/learn/") + course_); });
    column->addWidget(shell::theme::makeTitle(
        givenWords_.isEmpty() ? QStringLiteral("Practise my weak spots") : QStringLiteral("Practise this attempt's mistakes"),
        content));
    about_ = new QLabel(QStringLiteral("Loading…"), content);
    about_->setObjectName(QStringLiteral("weakDrillAbout"));
    about_->setWordWrap(true);
    about_->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(shell::theme::kMuted)));
    column->addWidget(about_);

    const QStringList fonts = fontStackOf(course_);
    passage_ = new PassageView(content);
    passage_->setObjectName(QStringLiteral("weakDrillPassage"));
    passage_->setFontFamilies(fonts);
    passage_->setFontPixelSize(kFontPixels);
    // Heights follow the font size: 22 × 1.45 × 4 + 36 = 163.6, truncated to 163 px, for about
    // four passage lines.
    passage_->setFixedHeight(int(kFontPixels * 1.45 * 4 + 36));
    column->addWidget(passage_);

    typingBox_ = new keyboard::ui::TypingBox(content);
    typingBox_->setObjectName(QStringLiteral("weakDrillTypingBox"));
    typingBox_->setToolTip(QStringLiteral("Type the text above; pasting is not allowed"));
    QFont font = typingBox_->font();
    if (!fonts.isEmpty())
        font.setFamilies(fonts);
    font.setPixelSize(kFontPixels);
    typingBox_->setFont(font);
    // 22 × 1.45 × 2 + 28 = 91.8, truncated to 91 px, for about two typed lines.
    typingBox_->setFixedHeight(int(kFontPixels * 1.45 * 2 + 28));
    // The rule checks length only. Text longer than the target is refused, so typing stops at the
    // target's end, while wrong characters are still accepted.
    typingBox_->setAcceptRule([this](const QString&, const QString& proposed) { return proposed.size() <= drill_.target.size(); });
    connect(typingBox_, &keyboard::ui::TypingBox::textEdited, this, &WeakDrillScreen::onTyped);
    column->addWidget(typingBox_);

    auto* row = new QHBoxLayout;
    figures_ = new QLabel(content);
    figures_->setObjectName(QStringLiteral("weakDrillFigures"));
    row->addWidget(figures_, 1);
    again_ = shell::theme::makePrimaryButton(QStringLiteral("Start over"), shell::Section::Learn, content);
    again_->setObjectName(QStringLiteral("weakDrillAgain"));
    again_->setToolTip(QStringLiteral("Clear the typing and make the drill again from your latest attempts"));
    connect(again_, &QPushButton::clicked, this, &WeakDrillScreen::restart);
    row->addWidget(again_);
    column->addLayout(row);

    keyboard_ = new keyboard::ui::KeyboardView(content);
    keyboard_->setObjectName(QStringLiteral("weakDrillKeyboard"));
    keyboard_->setRows(keyboard::keyboardLayout(courseLayout(course_)));
    keyboard_->setFontFamilies(fonts);
    column->addWidget(keyboard_);
    column->addStretch(1);

    // The timer redraws the figures once a second so WPM keeps moving during pauses; the first
    // typed character starts it, not the constructor.
    tick_.setInterval(1000);
    connect(&tick_, &QTimer::timeout, this, &WeakDrillScreen::refreshFigures);
    setFocusProxy(typingBox_);
    load();
}

void WeakDrillScreen::load()
{
    state_ = State::Loading;
    // Each load takes a new generation. The asynchronous callbacks compare against it and drop
    // their result if a later load has begun.
    const int generation = ++generation_;
    // Given words need no stored attempts, so the drill is made and shown at once.
    if (!givenWords_.isEmpty()) {
        drill_ = wordsDrill(course_, givenWords_);
        present();
        return;
    }
    storage::ResultsDatabase* results = context_.services.results;
    // Without a results database, the weak-spot drill is built from no attempts.
    if (!results) {
        build({});
        return;
    }
    // Asks for four times as many attempts as are used, since some may fail to parse or belong to
    // another layout.
    results->listAttemptsWithDetails(kWeakSpotAttempts * 4, this, [this, generation](const host::Result<QList<storage::Attempt>>& r) {
        if (generation != generation_)
            return;
        const QString layout = courseLayout(course_);
        std::vector<typing::AttemptDetails> recent;
        // Walks the list from its end, keeping at most kWeakSpotAttempts parsed attempts whose
        // input system maps to this course's layout. Attempts with unreadable details are skipped.
        if (r.ok())
            for (qsizetype i = r.value().size() - 1; i >= 0 && recent.size() < size_t(kWeakSpotAttempts); --i)
                if (const auto d = typing::attemptDetailsFromText(r.value().at(i).details))
                    if (typing::layoutOfInputSystem(d->inputSystem) == layout)
                        recent.push_back(*d);
        // Reversing puts the kept attempts back in the list's own order after the backward walk.
        std::reverse(recent.begin(), recent.end());
        build(recent);
    });
}

// The attempts are scored again off the interface thread; the drill itself is made here, where
// the course catalogue lives.
void WeakDrillScreen::build(const std::vector<typing::AttemptDetails>& recent)
{
    // The generation, the layout and the attempts are captured by value, so the pool task reads no
    // member of the screen.
    const int generation = generation_;
    const QString layout = courseLayout(course_);
    // The QPointer becomes null if the screen is destroyed before the queued result runs, and the
    // callback checks for that.
    QPointer<WeakDrillScreen> screen(this);
    QThreadPool::globalInstance()->start([screen, generation, layout, recent] {
        typing::WeakSpots spots = typing::weakSpots(recent, layout);
        // Queued to the application object, the callback runs on the main thread, where drill_ and
        // the widgets can be touched.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [screen, generation, spots = std::move(spots)] {
                if (!screen || screen->generation_ != generation)
                    return;
                screen->drill_ = weakDrill(screen->course_, spots);
                screen->present();
            },
            Qt::QueuedConnection);
    });
}

void WeakDrillScreen::present()
{
    state_ = State::Ready;
    // A new drill clears the clock and stops the timer; both restart on the first character typed
    // into it.
    tick_.stop();
    clock_.invalidate();
    passage_->setTarget(drill_.target);
    passage_->setTyped({});
    typingBox_->resetText();
    // An empty drill disables the box, leaving only the explanation text.
    typingBox_->setEnabled(!drill_.empty());
    if (drill_.empty()) {
        about_->setText(givenWords_.isEmpty() ? kNoWeakSpotsYet
                                              : QStringLiteral("None of these words can be typed in this course."));
    } else {
        QStringList parts;
        if (!drill_.words.isEmpty())
            parts += QStringLiteral("the words you mistyped most (%1)").arg(drill_.words.size());
        if (!drill_.keys.isEmpty()) {
            QStringList keys;
            for (const QString& k : drill_.keys)
                keys += QStringLiteral("‘%1’").arg(k.toUpper());
            parts += QStringLiteral("words for your weakest keys: ") + keys.join(QStringLiteral(", "));
        }
        // For example: 'Made from the words you mistyped most (3) and words for your weakest keys:
        // ‘A’, ‘S’.'
        about_->setText(QStringLiteral("Made from ") + parts.join(QStringLiteral(" and "))
                        + QStringLiteral(". Type it twice through; it changes as you improve."));
    }
    // The keyboard hints the target's first character, or nothing for an empty drill.
    keyboard_->showNextCharacter(drill_.target.left(1));
    refreshFigures();
    typingBox_->setFocus();
}

void WeakDrillScreen::restart()
{
    // A weak-spot drill reloads from the database so newer attempts count; a given-word drill is
    // only reset.
    if (givenWords_.isEmpty()) {
        load();
        return;
    }
    present();
}

void WeakDrillScreen::onTyped(const QString&, const QString& current)
{
    // The clock starts on the first non-empty text, so reading time before typing is not counted.
    // Deleting back to empty does not reset it.
    if (!clock_.isValid() && !current.isEmpty()) {
        clock_.start();
        tick_.start();
    }
    passage_->setTyped(current);
    // mid returns an empty string once the whole target is typed, which clears the key hint.
    keyboard_->showNextCharacter(drill_.target.mid(current.size(), 1));
    // Reaching full length stops the periodic refresh; edits still refresh through this method.
    if (current.size() >= drill_.target.size())
        tick_.stop();
    refreshFigures();
}

void WeakDrillScreen::refreshFigures()
{
    const QString typed = typingBox_->currentText();
    // Time is counted in whole seconds, and at least 1 is passed to itemStatistics, so before the
    // first keystroke or within the first second it counts as 1.
    const int seconds = clock_.isValid() ? int(clock_.elapsed() / 1000) : 0;
    const keyboard::ItemStatistics stats = keyboard::itemStatistics(typed, drill_.target, std::max(1, seconds));
    // For example: '42 WPM · 95% accuracy · 120 of 240 characters'.
    QString text = QStringLiteral("%1 WPM · %2% accuracy · %3 of %4 characters")
                       .arg(stats.wpm)
                       .arg(stats.accuracy)
                       .arg(typed.size())
                       .arg(drill_.target.size());
    // The done note needs a non-empty drill, since an empty target is already reached with nothing
    // typed.
    if (!drill_.empty() && typed.size() >= drill_.target.size())
        text += QStringLiteral(" — done! Start over for a fresh drill.");
    figures_->setText(text);
}

QWidget* makeWeakDrillScreen(const shell::ScreenContext& context)
{
    const QString course = context.param(QStringLiteral("language"));
    // An unknown course id redirects to /learn and returns nullptr instead of a screen.
    if (!isCourseId(course)) {
        context.router.navigate(QStringLiteral("/learn"), true);
        return nullptr;
    }
    return new WeakDrillScreen(context, course);
}

} // namespace lekhora::learn::ui
