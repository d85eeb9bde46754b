#include "steno/ui/stenoboardpagescreen.h"

#include "shell/section.h"
#include "shell/ui/languageswitch.h"
#include "shell/ui/theme.h"
#include "steno/stenoboard.h"
#include "steno/stenoinstructions.h"
#include "steno/stenolinks.h"
#include "steno/stenopresets.h"
#include "steno/ui/stenoexamoptions.h"
#include "steno/ui/stenopage.h"
#include "typing/language.h"
#include "widgets/layouts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lekhora::steno::ui {

using typing::kEnglish;
using typing::kHindi;

QWidget* StenoBoardPageScreen::create(const shell::ScreenContext& context)
{
    const StenoBoard* board = stenoBoard(context.param(QStringLiteral("slug")));
    if (!board) {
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
    warmUpSpeech(context.services);
    const StenoPage page = makeStenoPage(this, 900, QStringLiteral("Back to the stenography exam boards"), board.name,
                                         board.fullName);
    connect(page.back, &QPushButton::clicked, this,
            [this] { context_.router.navigate(QStringLiteral("/stenography/exams")); });
    QVBoxLayout* column = page.column;

    // Language switch.
    auto* languages = new shell::LanguageSwitch(board.tone, QStringLiteral("The English dictation of this board"),
                                                QStringLiteral("The Hindi dictation of this board, transcribed in Kruti Dev 010"), page.content);
    englishButton_ = languages->englishButton();
    hindiButton_ = languages->hindiButton();
    languageSwitch_ = languages;
    connect(languages, &shell::LanguageSwitch::chosen, this, [this](const QString& language) { setLanguage(language); });
    column->addWidget(languages);

    // Instructions.
    linesBox_ = new QFrame(page.content);
    linesBox_->setObjectName(QStringLiteral("instructionsPanel"));
    linesBox_->setStyleSheet(QStringLiteral("#instructionsPanel { background: white; border: 1px solid %1; "
                                            "border-radius: 12px; }"
                                            "#instructionsPanel QLabel { background: transparent; border: none; "
                                            "color: %2; }")
                                 .arg(QLatin1String(shell::theme::kLine), QLatin1String(shell::theme::kText)));
    linesLayout_ = new QVBoxLayout(linesBox_);
    linesLayout_->setContentsMargins(16, 14, 16, 14);
    linesLayout_->setSpacing(8);
    column->addWidget(linesBox_);
    examOptions_ = new StenoExamOptionsPanel(context_.services.preferences, board_, page.content);
    column->addWidget(examOptions_);

    // The two ways to take the test.
    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    readButton_ = shell::theme::makeLinkButton(QStringLiteral("Read && Type"), shell::Section::Steno, page.content);
    readButton_->setObjectName(QStringLiteral("readAndType"));
    readButton_->setAccessibleName(QStringLiteral("Read & Type"));
    readButton_->setToolTip(QStringLiteral("Transcribe while reading the passage on the exam screen"));
    listenButton_ = shell::theme::makePrimaryButton(QStringLiteral("Listen && Type (Dictation)"), shell::Section::Steno,
                                                    page.content);
    listenButton_->setObjectName(QStringLiteral("listenAndType"));
    listenButton_->setAccessibleName(QStringLiteral("Listen & Type (Dictation)"));
    listenButton_->setToolTip(QStringLiteral("Hear the passage dictated, then transcribe it from memory"));
    listenButton_->setDefault(true);
    connect(readButton_, &QPushButton::clicked, this, [this] { context_.router.navigate(readAddress()); });
    connect(listenButton_, &QPushButton::clicked, this, [this] { context_.router.navigate(listenAddress()); });
    actions->addWidget(listenButton_);
    actions->addWidget(readButton_);
    actions->addStretch(1);
    column->addLayout(actions);

    // The feed's dictations for this board and language.
    feedSlot_ = std::make_unique<typing::ui::BoardFeedSlot>(page.content, column);
    column->addStretch(1);

    setTabOrder(page.back, englishButton_);
    setTabOrder(englishButton_, hindiButton_);
    setTabOrder(hindiButton_, listenButton_);
    setTabOrder(listenButton_, readButton_);
    setFocusProxy(listenButton_);
    refresh();
}

void StenoBoardPageScreen::setLanguage(const QString& language)
{
    const QString lang = typing::canonicalLanguage(language);
    languageSwitch_->showLanguage(lang);
    if (lang == language_)
        return;
    language_ = lang;
    refresh();
}

QString StenoBoardPageScreen::readAddress() const
{
    return runAddress(stenoPresetId(board_.slug, language_));
}

QString StenoBoardPageScreen::listenAddress() const
{
    return dictationAddress(stenoPresetId(board_.slug, language_));
}

void StenoBoardPageScreen::refresh()
{
    lines_ = boardInstructions(board_, language_);
    examOptions_->setLanguage(language_);
    widgets::clearLayout(linesLayout_);
    auto* heading = new QLabel(board_.name + QStringLiteral(" — ") + language_ + QStringLiteral(" stenography pattern"),
                               linesBox_);
    heading->setObjectName(QStringLiteral("instructionsTitle"));
    QFont hf = heading->font();
    hf.setBold(true);
    heading->setFont(hf);
    heading->setTextFormat(Qt::PlainText);
    linesLayout_->addWidget(heading);
    for (const QString& line : std::as_const(lines_)) {
        auto* row = new QWidget(linesBox_);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(8);
        auto* bullet = new QLabel(QStringLiteral("•"), row);
        bullet->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;").arg(board_.tone));
        rowLayout->addWidget(bullet, 0, Qt::AlignTop);
        auto* text = new QLabel(line, row);
        text->setObjectName(QStringLiteral("instructionLine"));
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        rowLayout->addWidget(text, 1);
        linesLayout_->addWidget(row);
        row->show();
    }

    readButton_->setToolTip(QStringLiteral("Transcribe the ") + language_
                            + QStringLiteral(" passage while reading it on the exam screen"));
    listenButton_->setToolTip(QStringLiteral("Hear the ") + language_
                              + QStringLiteral(" passage dictated, then transcribe it from memory"));

    // A fresh feed list for the new board or language, starting on its first page.
    QWidget* list = nullptr;
    if (const auto* provider = context_.services.get<StenoFeedTestList>(); provider && provider->build)
        list = provider->build(context_, board_.slug, language_, feedSlot_->holder());
    feedSlot_->show(list);
}

} // namespace lekhora::steno::ui
