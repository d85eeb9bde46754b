/*
 * Defines HubCard, a LinkCard showing a sign, a title, a line of text and "Open →", and the hub
 * screen that builds three of these from a static table. Each card stores its address, and the
 * screen navigates to card->address() when the card emits activated. HubCard's look comes from
 * applyStyle, an override of the LinkCard hook, which reads isLit() to pick a thicker accent
 * border or a thin plain one. The constructor calls it once so the card is styled from the start.
 */
#include "steno/ui/stenohubscreen.h"

#include "shell/section.h"
#include "shell/ui/theme.h"
#include "steno/ui/stenopage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lekhora::steno::ui {

HubCard::HubCard(const QString& sign, const QString& title, const QString& text, const QString& address,
                 QWidget* parent)
    : shell::LinkCard(parent), title_(title), text_(text), address_(address)
{
    setObjectName(QStringLiteral("hubCard"));
    setAccessibleName(title);
    setAccessibleDescription(text);
    setToolTip(text);
    // The minimum height and the expanding horizontal policy let the three cards share a row's
    // width evenly while staying at least 150 px tall.
    setMinimumHeight(150);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(8);
    auto* mark = new QLabel(sign, this);
    mark->setObjectName(QStringLiteral("hubSign"));
    QFont mf = mark->font();
    // The sign is drawn at 1.6 times the label's default point size inside a fixed 44×44 box.
    mf.setPointSizeF(mf.pointSizeF() * 1.6);
    mark->setFont(mf);
    mark->setAlignment(Qt::AlignCenter);
    mark->setFixedSize(44, 44);
    column->addWidget(mark);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("hubTitle"));
    QFont hf = heading->font();
    hf.setBold(true);
    hf.setPointSizeF(hf.pointSizeF() * 1.15);
    heading->setFont(hf);
    column->addWidget(heading);
    auto* line = new QLabel(text, this);
    line->setObjectName(QStringLiteral("hubText"));
    line->setWordWrap(true);
    // The stretch factor of 1 lets the text take the spare height, keeping "Open →" at the bottom
    // of the card.
    column->addWidget(line, 1, Qt::AlignTop);
    auto* open = new QLabel(QStringLiteral("Open →"), this);
    open->setObjectName(QStringLiteral("hubOpen"));
    column->addWidget(open);
    // Mouse events pass through every label to the card itself, so a press anywhere on it counts
    // as a press on the link; labels added after this line would not get the attribute.
    for (QLabel* label : findChildren<QLabel*>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    applyStyle();
}

void HubCard::applyStyle()
{
    const shell::SectionInfo& s = shell::sectionInfo(shell::Section::Steno);
    const bool lit = isLit();
    // For example, a lit card gets a 2 px border in the section's accent colour, an unlit one a 1
    // px border in the section's border colour.
    setStyleSheet(QStringLiteral("#hubCard { background: %1; border: %2px solid %3; border-radius: 14px; }"
                                 "#hubCard QLabel { background: transparent; border: none; }"
                                 "#hubCard #hubSign { background: %4; border-radius: 10px; }"
                                 "#hubCard #hubTitle { color: %5; }"
                                 "#hubCard #hubText { color: %6; }"
                                 "#hubCard #hubOpen { color: %7; font-weight: 600; }")
                      .arg(QString::fromLatin1(shell::theme::kSurface), lit ? QStringLiteral("2") : QStringLiteral("1"),
                           lit ? s.accent : s.border, s.soft, QString::fromLatin1(shell::theme::kText),
                           QString::fromLatin1(shell::theme::kMuted), s.ink));
}

StenoHubScreen::StenoHubScreen(const shell::ScreenContext& context, QWidget* parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("stenoHubScreen"));
    warmUpSpeech(context.services);
    const StenoPage page = makeStenoPage(this, 1040, QStringLiteral("Back to the home screen"),
                                         QStringLiteral("Stenography"),
                                         QStringLiteral("Shorthand dictation and transcription practice in English and Hindi."));
    connect(page.back, &QPushButton::clicked, this, [this] { context_.router.navigate(QStringLiteral("/")); });

    auto* grid = new QWidget(page.content);
    auto* row = new QHBoxLayout(grid);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    struct CardText {
        const char* sign;
        const char* title;
        const char* text;
        const char* address;
    };
    // The strings are UTF-8, including the emoji signs, and are converted with QString::fromUtf8
    // in the loop below.
    static const CardText texts[] = {
        {"⚡", "Quick Practice", "General English and Hindi stenography practice.", "/stenography/practice"},
        {"🎙️", "Your Own Dictation", "Add your own passage and dictation audio, then practise transcription.",
         "/own-tests?kind=steno"},
        {"🏛️", "Exam Simulator", "Practice the exact dictation pattern of a specific exam board.",
         "/stenography/exams"},
    };
    QWidget* previous = page.back;
    for (const CardText& t : texts) {
        auto* card = new HubCard(QString::fromUtf8(t.sign), QString::fromUtf8(t.title), QString::fromUtf8(t.text),
                                 QString::fromUtf8(t.address), grid);
        // The card is a child of this screen's grid, so the captured pointer lives as long as the
        // screen that owns the connection.
        connect(card, &HubCard::activated, this, [this, card] { context_.router.navigate(card->address()); });
        row->addWidget(card);
        setTabOrder(previous, card);
        previous = card;
        cards_.append(card);
    }
    page.column->addWidget(grid);
    page.column->addStretch(1);
    // The table has three entries, so cards_ is never empty here; focus goes to the first card
    // rather than to the back link.
    setFocusProxy(cards_.first());
}

} // namespace lekhora::steno::ui
