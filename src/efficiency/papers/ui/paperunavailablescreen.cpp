/*
 * Builds the placeholder page for a paper whose editor is missing. It shows a back link that
 * routes to /efficiency, the paper's title looked up by kind and the route's slug, and a line
 * naming the missing editor. The context is kept as a member so the back link's lambda can still
 * reach the router after construction.
 */
#include "efficiency/papers/ui/paperunavailablescreen.h"

#include "efficiency/papers/papercatalogue.h"
#include "shell/router.h"
#include "shell/ui/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lekhora::efficiency {

PaperUnavailableScreen::PaperUnavailableScreen(const shell::ScreenContext& context, PaperKind kind, QWidget* parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("paperUnavailableScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 24, 32, 24);
    column->setSpacing(10);
    QPushButton* back = shell::theme::makeBackLink(shell::Section::Efficiency, QStringLiteral("Back to the efficiency tests"), this);
    connect(back, &QPushButton::clicked, this, [this] { context_.router.navigate(QStringLiteral("/efficiency")); });
    column->addWidget(back, 0, Qt::AlignLeft);

    // findPaper can return null for an unknown slug; the title then falls back to a generic
    // heading instead of being read from the paper.
    const Paper* paper = findPaper(kind, context_.param(QStringLiteral("slug")));
    const QString editor = kind == PaperKind::Word ? QStringLiteral("word-processor") : QStringLiteral("spreadsheet");
    QLabel* title = shell::theme::makeTitle(QString(), this);
    // Plain text format shows a title containing markup characters literally instead of as rich
    // text.
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setText(paper ? paper->title : QStringLiteral("Efficiency test"));
    column->addWidget(title);
    QLabel* line = shell::theme::makeSubtitle(
        QStringLiteral("Not available yet: this version of Lekhora does not have the ") + editor
            + QStringLiteral(" test screen. Choose another test for now."),
        this);
    line->setObjectName(QStringLiteral("unavailableLine"));
    column->addWidget(line);
    column->addStretch(1);
    // Focus given to the screen lands on the back link, so the keyboard can leave the page at
    // once.
    setFocusProxy(back);
}

} // namespace lekhora::efficiency
