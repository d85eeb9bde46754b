/*
 * A clickable card that shows a paper's title and a detail line, built on shell::LinkCard and
 * holding its route. The constructor stacks a bold title label over a detail label and sets the
 * accessible name and tooltip from the title. It then calls passClicksThrough and applyStyle.
 */
#include "efficiency/papers/ui/papercard.h"

#include "shell/section.h"
#include "shell/ui/theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace lekhora::efficiency::ui {

PaperCard::PaperCard(const QString& title, const QString& detail, const QString& route, QWidget* parent)
    : shell::LinkCard(parent), route_(route)
{
    setObjectName(QStringLiteral("paperCard"));
    // Screen readers hear the title and detail joined as "title, detail".
    setAccessibleName(title + QStringLiteral(", ") + detail);
    setToolTip(QStringLiteral("Open ") + title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(4);
    auto* titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("paperTitle"));
    QFont f = titleLabel->font();
    f.setBold(true);
    // The title is drawn 8% larger than the default font.
    f.setPointSizeF(f.pointSizeF() * 1.08);
    titleLabel->setFont(f);
    auto* detailLabel = new QLabel(detail, this);
    detailLabel->setObjectName(QStringLiteral("paperDetail"));
    layout->addWidget(titleLabel);
    layout->addWidget(detailLabel);
    passClicksThrough();
    applyStyle();
}

// The style-sheet selectors match the object names given in the constructor, so renaming
// "paperCard", "paperTitle" or "paperDetail" there drops these colours.
void PaperCard::applyStyle()
{
    const shell::SectionInfo& info = shell::sectionInfo(shell::Section::Efficiency);
    setStyleSheet(frameStyle(info.soft, info.accent, QString::fromLatin1(shell::theme::kLine), 10)
                  + QStringLiteral("#paperCard #paperTitle { color: %1; } #paperCard #paperDetail { color: %2; }")
                        .arg(QLatin1String(shell::theme::kText), QLatin1String(shell::theme::kMuted)));
}

} // namespace lekhora::efficiency::ui
