/*
 * Lists each preset from generalStenographyPresets() as a framed row with a title, a detail line
 * and two buttons, and records each row in rows_ for callers. Read & Type opens runAddress(id,
 * true), and Listen & Type opens dictationAddress(id); both addresses are built once per row and
 * captured by value. The tab order runs from the back link through each row's Read & Type and then
 * Listen & Type. Focus goes to the first row's Listen & Type button, or to the back link when
 * there are no presets.
 */
#include "steno/ui/stenopracticescreen.h"

#include "shell/section.h"
#include "shell/ui/theme.h"
#include "steno/stenolinks.h"
#include "steno/stenopresets.h"
#include "steno/ui/stenopage.h"
#include "typing/presetcatalogue.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lekhora::steno::ui {

StenoPracticeScreen::StenoPracticeScreen(const shell::ScreenContext& context, QWidget* parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("stenoPracticeScreen"));
    warmUpSpeech(context.services);
    const StenoPage page = makeStenoPage(this, 820, QStringLiteral("Back to Stenography"),
                                         QStringLiteral("Quick Practice"),
                                         QStringLiteral("General stenography practice, not tied to any specific exam board."));
    connect(page.back, &QPushButton::clicked, this,
            [this] { context_.router.navigate(QStringLiteral("/stenography")); });

    const shell::SectionInfo& s = shell::sectionInfo(shell::Section::Steno);
    QWidget* previous = page.back;
    for (const typing::Preset& preset : generalStenographyPresets()) {
        Row row;
        row.presetId = preset.id;
        row.title = preset.title;
        // practiceDetailLine builds the second line shown under the preset's title.
        row.detail = practiceDetailLine(preset);

        auto* card = new QFrame(page.content);
        card->setObjectName(QStringLiteral("practiceRow"));
        // The style is scoped to the row's object name, so the labels inside stay transparent on
        // the white frame.
        card->setStyleSheet(QStringLiteral("#practiceRow { background: white; border: 1px solid %1; border-radius: 12px; }"
                                           "#practiceRow QLabel { background: transparent; border: none; }")
                                .arg(s.border));
        auto* line = new QHBoxLayout(card);
        line->setContentsMargins(18, 14, 18, 14);
        line->setSpacing(12);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* title = new QLabel(row.title, card);
        title->setObjectName(QStringLiteral("practiceTitle"));
        QFont tf = title->font();
        tf.setBold(true);
        tf.setPointSizeF(tf.pointSizeF() * 1.1);
        title->setFont(tf);
        auto* detail = new QLabel(row.detail, card);
        detail->setObjectName(QStringLiteral("practiceDetail"));
        // Only the detail line is muted; the title keeps the default colour but is bold and 1.1
        // times the default size.
        detail->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(shell::theme::kMuted)));
        texts->addWidget(title);
        texts->addWidget(detail);
        line->addLayout(texts, 1);

        row.readAndType = shell::theme::makeLinkButton(QStringLiteral("Read & Type"), shell::Section::Steno, card);
        row.readAndType->setText(QStringLiteral("Read && Type"));  // "&" is not a mnemonic here
        row.readAndType->setAccessibleName(QStringLiteral("Read & Type"));
        row.readAndType->setToolTip(QStringLiteral("Type the passage while reading it, in practice mode"));
        row.listenAndType = shell::theme::makePrimaryButton(QStringLiteral("Listen && Type"), shell::Section::Steno, card);
        row.listenAndType->setAccessibleName(QStringLiteral("Listen & Type"));
        row.listenAndType->setToolTip(QStringLiteral("Hear the passage dictated, then type it from memory"));
        // The second argument is true here, unlike the call on the board page.
        const QString readAddress = runAddress(preset.id, true);
        const QString listenAddress = dictationAddress(preset.id);
        connect(row.readAndType, &QPushButton::clicked, this,
                [this, readAddress] { context_.router.navigate(readAddress); });
        connect(row.listenAndType, &QPushButton::clicked, this,
                [this, listenAddress] { context_.router.navigate(listenAddress); });
        line->addWidget(row.readAndType);
        line->addWidget(row.listenAndType);
        page.column->addWidget(card);

        // Chains this row's two buttons after the previous row's Listen & Type, or after the back
        // link for the first row.
        setTabOrder(previous, row.readAndType);
        setTabOrder(row.readAndType, row.listenAndType);
        previous = row.listenAndType;
        rows_.append(row);
    }
    page.column->addStretch(1);
    // With no presets, rows_ is empty, so focus falls back to the back link.
    setFocusProxy(rows_.isEmpty() ? page.back : rows_.first().listenAndType);
}

} // namespace lekhora::steno::ui
