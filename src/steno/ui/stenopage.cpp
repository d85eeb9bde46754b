#include "steno/ui/stenopage.h"

#include "shell/services.h"
#include "steno/dictationplatform.h"

#include "shell/section.h"
#include "shell/ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lekhora::steno::ui {

StenoPage makeStenoPage(QWidget* screen, int maxWidth, const QString& backTooltip, const QString& title,
                        const QString& subtitle)
{
    auto* outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(screen);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);

    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(32, 24, 32, 32);
    StenoPage out;
    out.content = new QWidget(page);
    out.content->setMaximumWidth(maxWidth);
    // A row rather than the column itself: a box layout works out the height of wrapped text at
    // the width the content really gets, within its maximum.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(out.content, 1);
    row->addStretch(0);
    pageLayout->addLayout(row);
    pageLayout->addStretch(1);
    out.column = new QVBoxLayout(out.content);
    out.column->setContentsMargins(0, 0, 0, 0);
    out.column->setSpacing(12);

    out.back = shell::theme::makeLinkButton(QStringLiteral("← Back"), shell::Section::Steno, out.content);
    out.back->setObjectName(QStringLiteral("backLink"));
    out.back->setToolTip(backTooltip);
    out.column->addWidget(out.back, 0, Qt::AlignLeft);
    QLabel* heading = shell::theme::makeTitle(title, out.content);
    heading->setObjectName(QStringLiteral("pageTitle"));
    out.column->addWidget(heading);
    if (!subtitle.isEmpty()) {
        QLabel* line = shell::theme::makeSubtitle(subtitle, out.content);
        line->setObjectName(QStringLiteral("pageSubtitle"));
        out.column->addWidget(line);
    }
    out.column->addSpacing(6);
    scroll->setWidget(page);
    return out;
}

void warmUpSpeech(const shell::Services& services)
{
    if (DictationPlatform* platform = services.get<DictationPlatform>())
        platform->speech();
}

} // namespace lekhora::steno::ui
