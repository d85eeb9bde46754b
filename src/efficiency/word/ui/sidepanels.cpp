/*
 * Builds the editor's three side panels and the two helpers they share. The document map and
 * original-matter panels are filled once, at construction, from the original document's blocks
 * through originalLines. The thumbnails panel starts empty and is redrawn by refresh from the
 * current content and its layout, with one picture per page-break section. Both list panels report
 * a choice by emitting blockChosen with the block index kept in each item's Qt::UserRole data.
 */
#include "efficiency/word/ui/sidepanels.h"

#include "efficiency/word/ui/documentlayout.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace lekhora::word {

namespace {

// refresh stops after this many sections, and later sections get no picture.
constexpr int kMaxThumbnails = 50;

// Stacks a bold title over the body, which takes all spare height, and installs the column as the
// panel's layout. It also gives the panel the title as its accessible name.
QWidget* titled(QWidget* panel, const QString& title, QWidget* body)
{
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    auto* heading = new QLabel(title, panel);
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    column->addWidget(heading);
    column->addWidget(body, 1);
    panel->setAccessibleName(title);
    return panel;
}

} // namespace

QStringList originalLines(const Json& original)
{
    QStringList lines;
    const LoadResult loaded = loadDocument(original);
    // A document that fails to load gives an empty list rather than an error.
    if (!loaded.content)
        return lines;
    for (const BlockPtr& b : loaded.content->blocks)
        lines << blockText(*b).simplified();
    return lines;
}

std::vector<int> sectionStarts(const EditorContent& content)
{
    std::vector<int> starts{0};
    // The last block is never tested, so a page break at the very end does not start an empty
    // section. Blocks [text, page-break, text, page-break] give {0, 2}.
    for (int i = 0; i + 1 < content.blockCount(); ++i)
        if (content.block(i).type == QLatin1String("page-break"))
            starts.push_back(i + 1);
    return starts;
}

DocumentMapPanel::DocumentMapPanel(const Json& original, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("documentMap"));
    list_ = new QListWidget(this);
    list_->setWordWrap(false);
    list_->setTextElideMode(Qt::ElideRight);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QStringList lines = originalLines(original);
    for (int i = 0; i < lines.size(); ++i) {
        auto* item = new QListWidgetItem(lines[i].isEmpty() ? QStringLiteral("(empty paragraph)") : lines[i], list_);
        item->setToolTip(lines[i].left(300));
        // The row index serves as the block index because lines holds one entry per block of the
        // original.
        item->setData(Qt::UserRole, i);
        item->setForeground(QColor(0x1d, 0x4e, 0xd8));
    }
    connect(list_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { Q_EMIT blockChosen(item->data(Qt::UserRole).toInt()); });
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Q_EMIT blockChosen(item->data(Qt::UserRole).toInt()); });
    titled(this, QStringLiteral("Document map"), list_);
}

ThumbnailsPanel::ThumbnailsPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("thumbnails"));
    list_ = new QListWidget(this);
    list_->setViewMode(QListView::IconMode);
    list_->setFlow(QListView::TopToBottom);
    list_->setWrapping(false);
    list_->setIconSize(QSize(120, 170));
    list_->setMovement(QListView::Static);
    list_->setSpacing(6);
    connect(list_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { Q_EMIT blockChosen(item->data(Qt::UserRole).toInt()); });
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Q_EMIT blockChosen(item->data(Qt::UserRole).toInt()); });
    titled(this, QStringLiteral("Thumbnails"), list_);
}

void ThumbnailsPanel::refresh(const EditorContent& content, const DocumentLayout& layout)
{
    // The selected row is remembered across the clear and restored only if that row still exists.
    const int current = list_->currentRow();
    list_->clear();
    const std::vector<int> starts = sectionStarts(content);
    const QSizeF sheet = layout.geometry().sheet;
    // Each picture is 120 pixels wide with the sheet's proportions. The painter is scaled by the
    // same factor and shifted so the sheet's top lands at the image top, and the layout then
    // paints only that sheet's rectangle.
    const double scale = 120.0 / sheet.width();
    for (size_t n = 0; n < starts.size() && n < size_t(kMaxThumbnails); ++n) {
        const int block = starts[n];
        // The sheet is the one holding the section's first block. A block beyond the laid-out
        // blocks falls back to sheet 0.
        const int sheetIndex = block < int(layout.blocks().size()) ? layout.blocks()[size_t(block)].sheet : 0;
        QImage image(QSize(120, int(sheet.height() * scale)), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(scale, scale);
            p.translate(0, -layout.sheetTop(sheetIndex));
            PaintState state;
            state.shadow = false;
            layout.paint(p, QRectF(0, layout.sheetTop(sheetIndex), sheet.width(), sheet.height()), state);
        }
        // The label is the section number counted from 1, while the item data holds the section's
        // first block.
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(image)), QString::number(n + 1), list_);
        item->setData(Qt::UserRole, block);
        item->setToolTip(QStringLiteral("Page %1").arg(n + 1));
    }
    if (current >= 0 && current < list_->count())
        list_->setCurrentRow(current);
}

OriginalMatterPanel::OriginalMatterPanel(const Json& original, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("originalMatter"));
    auto* text = new QPlainTextEdit(this);
    text->setReadOnly(true);
    // Paragraphs are separated by a blank line.
    text->setPlainText(originalLines(original).join(QStringLiteral("\n\n")));
    titled(this, QStringLiteral("Immutable original matter"), text);
}

} // namespace lekhora::word
