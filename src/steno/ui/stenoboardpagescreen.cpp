/*
 * Builds one stenography board's page for the board named by the route's slug: the page head, a
 * BoardPageBody with the language switch, rules panel and feed slot, an exam options section
 * inside the rules, and the two action buttons. language_ starts as English, and everything that
 * depends on the language is derived from it in refresh. setLanguage canonicalises the choice and
 * calls refresh only when it changes. The Read and Listen addresses are computed at click time
 * from the board slug and language_, so they always follow the current language.
 */
#include "steno/ui/stenoboardpagescreen.h"

#include "shell/section.h"
#include "shell/ui/theme.h"
#include "steno/stenoboard.h"
#include "steno/stenoinstructions.h"
#include "steno/stenolinks.h"
#include "steno/stenopresets.h"
#include "steno/ui/stenoexamoptions.h"
#include "steno/ui/stenopage.h"
#include "typing/language.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace lekhora::steno::ui {

using typing::kEnglish;
using typing::kHindi;

QWidget* StenoBoardPageScreen::create(const shell::ScreenContext& context)
{
    // stenoBoard gives nullptr for a slug that names no board.
    const StenoBoard* board = stenoBoard(context.param(QStringLiteral("slug")));
    if (!board) {
        // The true argument makes the redirect replace the current address; returning nullptr
        // means no screen is built for it.
        context.router.navigate(QStringLiteral("/stenography/exams"), true);
        return nullptr;
    }
    return new StenoBoardPageScreen(context, *board);
}

StenoBoardPageScreen::StenoBoardPageScreen(const shell::ScreenContext& context, const StenoBoard& board,
                                           QWidget* parent)
    : QWidget(parent), context_(context), board_(board)
{
    setObjectName(QStringLiteral("stenoBoardPageScreen"));
    // Started here so that the voices are ready by the time a dictation is opened from this page.
    warmUpSpeech(context.services);
    const StenoPage page = makeStenoPage(this, 900, QStringLiteral("Back to the stenography exam boards"), board.name,
                                         board.fullName);
    connect(page.back, &QPushButton::clicked, this,
            [this] { context_.router.navigate(QStringLiteral("/stenography/exams")); });
    QVBoxLayout* column = page.column;

    // The switch, the instructions, the two ways to take the test and the feed's dictations.
    body_ = new typing::ui::BoardPageBody(
        {board.tone, board.toneDark, QStringLiteral("The English dictation of this board"),
         QStringLiteral("The Hindi dictation of this board, transcribed in Kruti Dev 010"),
         typing::ui::BoardRulesPanel::Title::Heading},
        page.content);
    englishButton_ = body_->englishButton();
    hindiButton_ = body_->hindiButton();
    connect(body_, &typing::ui::BoardPageBody::languageChosen, this,
            [this](const QString& language) { setLanguage(language); });
    column->addWidget(body_);
    // The preferences store may be null; the panel then falls back to the board's default choices
    // and remembers nothing.
    examOptions_ = new StenoExamOptionsPanel(context_.services.preferences, board_, body_->rules());
    body_->rules()->addSection(examOptions_);

    // The two ways to take the test.
    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    // "&&" shows a literal ampersand on the button, so the accessible name is given separately
    // with a single "&".
    readButton_ = shell::theme::makeLinkButton(QStringLiteral("Read && Type"), shell::Section::Steno, body_);
    readButton_->setObjectName(QStringLiteral("readAndType"));
    readButton_->setAccessibleName(QStringLiteral("Read & Type"));
    readButton_->setToolTip(QStringLiteral("Transcribe while reading the passage on the exam screen"));
    listenButton_ = shell::theme::makePrimaryButton(QStringLiteral("Listen && Type (Dictation)"), shell::Section::Steno,
                                                    body_);
    listenButton_->setObjectName(QStringLiteral("listenAndType"));
    listenButton_->setAccessibleName(QStringLiteral("Listen & Type (Dictation)"));
    listenButton_->setToolTip(QStringLiteral("Hear the passage dictated, then transcribe it from memory"));
    // Listen & Type is the default button, is placed first in the row and receives the page's
    // focus.
    listenButton_->setDefault(true);
    connect(readButton_, &QPushButton::clicked, this, [this] { context_.router.navigate(readAddress()); });
    connect(listenButton_, &QPushButton::clicked, this, [this] { context_.router.navigate(listenAddress()); });
    actions->addWidget(listenButton_);
    actions->addWidget(readButton_);
    actions->addStretch(1);
    body_->startColumn()->addLayout(actions);
    column->addStretch(1);

    // The tab chain follows the visual order: back, English, Hindi, Listen & Type, then Read &
    // Type.
    setTabOrder(page.back, englishButton_);
    setTabOrder(englishButton_, hindiButton_);
    setTabOrder(hindiButton_, listenButton_);
    setTabOrder(listenButton_, readButton_);
    setFocusProxy(listenButton_);
    // Must run last, since it writes to examOptions_, both action buttons and body_'s rules and
    // feed slot.
    refresh();
}

void StenoBoardPageScreen::setLanguage(const QString& language)
{
    const QString lang = typing::canonicalLanguage(language);
    // The switch is updated before the equality check, so even a repeated choice is shown on the
    // switch.
    body_->showLanguage(lang);
    // An unchanged language skips refresh, so the feed list is not rebuilt and keeps its current
    // page.
    if (lang == language_)
        return;
    language_ = lang;
    refresh();
}

QStringList StenoBoardPageScreen::instructionLines() const
{
    return body_->rules()->lines();
}

QWidget* StenoBoardPageScreen::feedList() const
{
    return body_->feedSlot().list();
}

QString StenoBoardPageScreen::readAddress() const
{
    // Unlike the practice screen's call, runAddress gets no second argument here.
    return runAddress(stenoPresetId(board_.slug, language_));
}

QString StenoBoardPageScreen::listenAddress() const
{
    return dictationAddress(stenoPresetId(board_.slug, language_));
}

void StenoBoardPageScreen::refresh()
{
    examOptions_->setLanguage(language_);
    // For example, a board named "X" in Hindi gets the title "X — Hindi stenography pattern".
    body_->rules()->setTitle(board_.name + QStringLiteral(" — ") + language_ + QStringLiteral(" stenography pattern"));
    body_->rules()->setLines(boardInstructions(board_, language_));

    readButton_->setToolTip(QStringLiteral("Transcribe the ") + language_
                            + QStringLiteral(" passage while reading it on the exam screen"));
    listenButton_->setToolTip(QStringLiteral("Hear the ") + language_
                              + QStringLiteral(" passage dictated, then transcribe it from memory"));

    // A fresh feed list for the new board or language, starting on its first page.
    QWidget* list = nullptr;
    // Either a missing service or an empty build function leaves list as nullptr.
    if (const auto* provider = context_.services.get<StenoFeedTestList>(); provider && provider->build)
        list = provider->build(context_, board_.slug, language_, body_->feedSlot().holder());
    // Called even with nullptr, so the previous language's list is replaced by nothing rather than
    // left standing.
    body_->feedSlot().show(list);
}

} // namespace lekhora::steno::ui
