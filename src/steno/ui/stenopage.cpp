/*
 * Builds the head shared by the stenography pages on shell::theme's scroll page, and offers the
 * speech warm-up that the stenography screens call.
 */
#include "steno/ui/stenopage.h"

#include "shell/services.h"
#include "steno/dictationplatform.h"

#include "shell/section.h"
#include "shell/ui/theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace lekhora::steno::ui {

StenoPage makeStenoPage(QWidget* screen, int maxWidth, const QString& backTooltip, const QString& title,
                        const QString& subtitle)
{
    const shell::theme::ScrollPage page = shell::theme::makeScrollPage(screen, shell::Section::Steno, maxWidth, backTooltip);
    // The content, column and back link of the scroll page are passed on unchanged.
    StenoPage out{page.content, page.column, page.back};
    QLabel* heading = shell::theme::makeTitle(title, out.content);
    out.column->addWidget(heading);
    // An empty subtitle adds no label at all.
    if (!subtitle.isEmpty()) {
        QLabel* line = shell::theme::makeSubtitle(subtitle, out.content);
        line->setObjectName(QStringLiteral("pageSubtitle"));
        out.column->addWidget(line);
    }
    out.column->addSpacing(6);
    return out;
}

void warmUpSpeech(const shell::Services& services)
{
    // Does nothing when no DictationPlatform is registered; the result of speech() is discarded,
    // since only the call itself is needed.
    if (DictationPlatform* platform = services.get<DictationPlatform>())
        platform->speech();
}

} // namespace lekhora::steno::ui
