#include "print/ui/passagepagepainter.h"

#include "host/ui/fonts.h"
#include "widgets/krutidevdisplay.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextLayout>
#include <QTextLine>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace lekhora::print::ui {

namespace {

// Sizes are in CSS pixels (1/96 inch); the painter is scaled to the device.
constexpr qreal kPxPerMm = 96.0 / 25.4;
constexpr qreal kPageWidth = 210 * kPxPerMm;
constexpr qreal kPageHeight = 297 * kPxPerMm;
constexpr qreal kMarginTop = 14 * kPxPerMm;
constexpr qreal kMarginSide = 14 * kPxPerMm;
constexpr qreal kMarginBottom = 22 * kPxPerMm;
constexpr qreal kFooterDrop = 16 * kPxPerMm;  // footer's lower edge below the printable area

// The head box: a 2 px blue border, 10 px padding above and below, 14 px at the sides and between
// its logo, brand block and contact block.
constexpr qreal kHeadBorder = 2;
constexpr qreal kHeadPaddingY = 10;
constexpr qreal kHeadGap = 14;
constexpr qreal kHeadRadius = 11;
constexpr qreal kLogoSize = 64;
constexpr qreal kMinBrandWidth = 60;
constexpr qreal kContactShare = 0.42;      // the contact block's widest share of the box
constexpr qreal kContactFontSize = 11;
constexpr qreal kContactLineHeight = 1.55;  // × the contact font size
// The passage box: a 1 px rule, 16 px padding at the sides and 14 px above and below.
constexpr qreal kPassageBorder = 1;
constexpr qreal kPassagePaddingX = 16;
constexpr qreal kPassagePaddingY = 14;
constexpr qreal kPassageRadius = 10;
constexpr qreal kPassageLineHeight = 1.95;  // × the passage font size

const QColor kInk(0x0f, 0x17, 0x2a);
const QColor kBrandBlue(0x1e, 0x3a, 0x8a);
const QColor kBrandRed(0xb9, 0x1c, 0x1c);
const QColor kHeadBackground(0xef, 0xf6, 0xff);
const QColor kContactInk(0x1e, 0x29, 0x3b);
const QColor kDetailsInk(0x47, 0x55, 0x69);
const QColor kFooterInk(0x33, 0x41, 0x55);
const QColor kRule(0xcb, 0xd5, 0xe1);

QStringList defaultFamilies()
{
    return {QStringLiteral("Arial"), QStringLiteral("Helvetica"), QStringLiteral("sans-serif")};
}

QFont pageFont(const QStringList& families, qreal pixels, QFont::Weight weight = QFont::Normal, qreal letterSpacingEm = 0)
{
    QFont f;
    f.setFamilies(families.isEmpty() ? defaultFamilies() : families);
    f.setPixelSize(std::max(1, int(std::lround(pixels))));
    f.setWeight(weight);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    if (letterSpacingEm != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacingEm * pixels);
    return f;
}

// A paragraph laid out to a width, lines stacked `lineHeight` apart (text centred in each line
// box, as a style sheet's line-height does) or at their natural height when it is 0.
struct Block {
    std::unique_ptr<QTextLayout> layout;
    qreal height = 0;
    qreal lineHeight = 0;
};

Block layOut(const QString& text, const QFont& font, qreal width, Qt::Alignment alignment, qreal lineHeight,
             const QList<QTextLayout::FormatRange>& formats = {}, bool wrap = true)
{
    Block b;
    b.layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option(alignment);
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    b.layout->setTextOption(option);
    if (!formats.isEmpty())
        b.layout->setFormats(formats);
    b.layout->setCacheEnabled(true);
    b.lineHeight = lineHeight;
    qreal y = 0;
    b.layout->beginLayout();
    for (QTextLine line = b.layout->createLine(); line.isValid(); line = b.layout->createLine()) {
        line.setLineWidth(width);
        const qreal box = lineHeight > 0 ? lineHeight : line.height();
        line.setPosition(QPointF(0, y + (box - line.height()) / 2));
        y += box;
    }
    b.layout->endLayout();
    b.height = y;
    return b;
}

qreal naturalWidth(const Block& b)
{
    qreal w = 0;
    for (int i = 0; i < b.layout->lineCount(); ++i)
        w = std::max(w, b.layout->lineAt(i).naturalTextWidth());
    return w;
}

QList<QTextLayout::FormatRange> boldRange(int start, int length, const QColor& color)
{
    QTextLayout::FormatRange r;
    r.start = start;
    r.length = length;
    r.format.setFontWeight(QFont::Bold);
    r.format.setForeground(color);
    return {r};
}

// Font families added from compiled-in font files, by resource path.
QStringList loadFontFile(const QString& resource)
{
    static QHash<QString, QStringList> loaded;
    const auto it = loaded.constFind(resource);
    if (it != loaded.constEnd())
        return *it;
    QStringList families;
    if (!resource.isEmpty()) {
        const int id = QFontDatabase::addApplicationFont(resource);
        if (id >= 0)
            families = QFontDatabase::applicationFontFamilies(id);
    }
    loaded.insert(resource, families);
    return families;
}

QImage loadLogo(const QString& url)
{
    const QString path = resourcePath(url);
    return path.isEmpty() ? QImage() : QImage(path);
}

// Lays out the pieces of one page and draws them.
class PageWriter {
public:
    PageWriter(QPainter& painter, QPagedPaintDevice& device, const PassagePageTexts& texts, const QImage& logo,
               const QRectF& content)
        : p_(painter), device_(device), texts_(texts), logo_(logo), content_(content)
    {
    }

    void beginPage(bool first)
    {
        if (!first)
            device_.newPage();
        ++pages_;
        drawBackground();
        drawFooter();
    }

    int pages() const { return pages_; }

private:
    // The watermark and the faded logo sit behind everything. They are drawn once into a
    // background picture of the whole page, which every page shows: the document stores it once,
    // and the page's text (what a reader or pdftotext finds) stays the title, details, passage,
    // contact texts and footer.
    void drawBackground()
    {
        if (background_.isNull())
            background_ = makeBackground();
        p_.save();
        p_.setRenderHint(QPainter::SmoothPixmapTransform);
        p_.drawImage(QRectF(0, 0, kPageWidth, kPageHeight), background_);
        p_.restore();
    }

    QImage makeBackground() const
    {
        constexpr qreal kDpi = 150;
        const qreal scale = kDpi / 96.0;
        QImage image(QSize(int(std::ceil(kPageWidth * scale)), int(std::ceil(kPageHeight * scale))), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(scale, scale);

        const QFont font = pageFont(defaultFamilies(), 22, QFont::Black, 0.12);
        const QFontMetricsF fm(font);
        const qreal rowGap = 46;
        const QRectF block(-0.3 * kPageWidth, -0.1 * kPageHeight, kPageWidth * 1.6, rowGap * 14);
        p.save();
        p.translate(block.center());
        p.rotate(-30);
        p.translate(-block.center());
        p.setOpacity(0.07);
        p.setFont(font);
        p.setPen(kBrandBlue);
        const qreal advance = fm.horizontalAdvance(texts_.watermark) + 60;
        for (int row = 0; row < 14; ++row) {
            const qreal baseline = block.top() + row * rowGap + (rowGap - fm.height()) / 2 + fm.ascent();
            for (int i = 0; i < 4; ++i)
                p.drawText(QPointF(block.left() + i * advance, baseline), texts_.watermark);
        }
        p.restore();
        if (!logo_.isNull()) {
            p.setOpacity(0.06);
            const QSizeF size = QSizeF(logo_.size()).scaled(320, 320, Qt::KeepAspectRatio);
            const QRectF target(QPointF((kPageWidth - size.width()) / 2, (kPageHeight - size.height()) / 2), size);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(target, logo_);
        }
        return image;
    }

    void drawFooter()
    {
        QString text;
        QList<QTextLayout::FormatRange> formats;
        for (const TextRun& run : texts_.footer) {
            if (run.bold)
                formats += boldRange(int(text.size()), int(run.text.size()), kBrandRed);
            text += run.text;
        }
        const Block footer = layOut(text, pageFont(defaultFamilies(), 10), content_.width(), Qt::AlignHCenter, 0, formats);
        const qreal bottom = content_.bottom() + kFooterDrop;
        const qreal top = bottom - footer.height;
        p_.save();
        p_.setPen(QPen(kRule, 1));
        p_.drawLine(QPointF(content_.left(), top - 4.5), QPointF(content_.right(), top - 4.5));
        p_.setPen(kFooterInk);
        footer.layout->draw(&p_, QPointF(content_.left(), top));
        p_.restore();
    }

    QPainter& p_;
    QPagedPaintDevice& device_;
    const PassagePageTexts& texts_;
    const QImage& logo_;
    QRectF content_;
    int pages_ = 0;
    QImage background_;
};

} // namespace

PassagePagePainter::PassagePagePainter(PrintRequest request, ContactConfig contact)
    : request_(std::move(request))
    , contact_(std::move(contact))
    , texts_(passagePageTexts(request_, contact_))
{
    host::registerBundledFonts();
    if (request_.fontFace)
        faceFamilies_ = loadFontFile(resourcePath(request_.fontFace->source));
}

QStringList PassagePagePainter::passageFamilies() const
{
    QStringList families = faceFamilies_;
    for (const QString& f : request_.fontFamily)
        if (!families.contains(f))
            families << f;
    return families;
}

void PassagePagePainter::setUpDevice(QPagedPaintDevice& device) const
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

namespace {

// The contact lines, right-aligned, as wide as the longest one needs (at most kContactShare of
// the box): laid out once at the cap to measure, then again at the width found.
std::vector<Block> layOutContact(const std::vector<ContactLine>& contact, qreal boxWidth, qreal& width)
{
    const qreal cap = kContactShare * boxWidth;
    const QFont font = pageFont(defaultFamilies(), kContactFontSize);
    auto layOutAt = [&](qreal lineWidth) {
        std::vector<Block> lines;
        for (const ContactLine& line : contact) {
            const QString text = line.label.isEmpty() ? line.value : line.label + QLatin1Char(' ') + line.value;
            QList<QTextLayout::FormatRange> formats;
            if (!line.label.isEmpty())
                formats = boldRange(0, int(line.label.size()), kBrandBlue);
            lines.push_back(layOut(text, font, lineWidth, Qt::AlignRight, kContactFontSize * kContactLineHeight, formats));
        }
        return lines;
    };
    width = 0;
    for (const Block& b : layOutAt(cap))
        width = std::max(width, naturalWidth(b));
    width = std::min(cap, std::ceil(width) + 1);
    return layOutAt(width);
}

// The head box of the first page: logo, brand block and contact block, vertically centred.
// Returns the box's bottom edge.
qreal drawHeadBox(QPainter& p, const QRectF& content, const PassagePageTexts& texts, const QImage& logo)
{
    const qreal boxWidth = content.width();
    const qreal inner = boxWidth - 2 * kHeadBorder - 2 * kHeadGap;
    qreal contactWidth = 0;
    const std::vector<Block> contactLines = layOutContact(texts.contact, boxWidth, contactWidth);
    qreal contactHeight = 0;
    for (const Block& b : contactLines)
        contactHeight += b.height;

    const qreal brandWidth = std::max(kMinBrandWidth, inner - kLogoSize - kHeadGap - contactWidth - kHeadGap);
    const Block brand = layOut(texts.brandName, pageFont(defaultFamilies(), 24, QFont::Black, 0.06), brandWidth,
                               Qt::AlignLeft, 0, {}, false);
    const Block tagLine = layOut(texts.tagLine, pageFont(defaultFamilies(), 11, QFont::Bold, 0.04), brandWidth,
                                 Qt::AlignLeft, 0);
    constexpr qreal kTagLineGap = 2;
    const qreal brandHeight = brand.height + kTagLineGap + tagLine.height;
    const qreal innerHeight = std::max({kLogoSize, brandHeight, contactHeight});
    const QRectF box(content.left(), content.top(), boxWidth, innerHeight + 2 * kHeadPaddingY + 2 * kHeadBorder);

    p.save();
    QPainterPath path;
    path.addRoundedRect(box.adjusted(1, 1, -1, -1), kHeadRadius, kHeadRadius);
    p.fillPath(path, kHeadBackground);
    p.setPen(QPen(kBrandBlue, kHeadBorder));
    p.drawPath(path);
    const qreal left = box.left() + kHeadBorder + kHeadGap;
    const qreal middle = box.top() + kHeadBorder + kHeadPaddingY + innerHeight / 2;
    if (!logo.isNull()) {
        const QSizeF size = QSizeF(logo.size()).scaled(kLogoSize, kLogoSize, Qt::KeepAspectRatio);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(QPointF(left + (kLogoSize - size.width()) / 2, middle - size.height() / 2), size), logo);
    }
    const qreal brandLeft = left + kLogoSize + kHeadGap;
    const qreal brandTop = middle - brandHeight / 2;
    p.setPen(kBrandBlue);
    brand.layout->draw(&p, QPointF(brandLeft, brandTop));
    p.setPen(kBrandRed);
    tagLine.layout->draw(&p, QPointF(brandLeft, brandTop + brand.height + kTagLineGap));
    qreal y = middle - contactHeight / 2;
    const qreal contactLeft = box.right() - kHeadBorder - kHeadGap - contactWidth;
    p.setPen(kContactInk);
    for (const Block& b : contactLines) {
        b.layout->draw(&p, QPointF(contactLeft, y));
        y += b.height;
    }
    p.restore();
    return box.bottom();
}

// The title and the details line from `top`; returns where the passage box starts.
qreal drawTitle(QPainter& p, const QRectF& content, const PassagePageTexts& texts, qreal top)
{
    qreal y = top;
    const Block title = layOut(texts.title, pageFont(defaultFamilies(), 20, QFont::Black), content.width(), Qt::AlignLeft, 0);
    p.setPen(kInk);
    title.layout->draw(&p, QPointF(content.left(), y));
    y += title.height + 2;
    if (!texts.details.isEmpty()) {
        const Block details = layOut(texts.details, pageFont(defaultFamilies(), 12), content.width(), Qt::AlignLeft, 0);
        p.setPen(kDetailsInk);
        details.layout->draw(&p, QPointF(content.left(), y));
        y += details.height;
    }
    return y + 12;
}

// One page's piece of the passage box: its top edge and rounded corners on the first piece, its
// bottom edge and corners on the last, its sides on every piece.
void drawPassagePiece(QPainter& p, const QRectF& content, qreal top, qreal bottom, bool first, bool last)
{
    p.save();
    p.setPen(QPen(kRule, kPassageBorder));
    p.setBrush(Qt::NoBrush);
    const qreal l = content.left() + kPassageBorder / 2;
    const qreal r = content.right() - kPassageBorder / 2;
    const qreal radius = kPassageRadius;
    QPainterPath path;
    if (first) {
        path.moveTo(l, bottom);
        path.lineTo(l, top + radius);
        path.arcTo(QRectF(l, top, 2 * radius, 2 * radius), 180, -90);
        path.lineTo(r - radius, top);
        path.arcTo(QRectF(r - 2 * radius, top, 2 * radius, 2 * radius), 90, -90);
        path.lineTo(r, last ? bottom - radius : bottom);
    } else {
        path.moveTo(l, bottom - (last ? radius : 0));
        path.lineTo(l, top);
        path.moveTo(r, top);
        path.lineTo(r, last ? bottom - radius : bottom);
    }
    if (last) {
        path.arcTo(QRectF(r - 2 * radius, bottom - 2 * radius, 2 * radius, 2 * radius), 0, -90);
        path.lineTo(l + radius, bottom);
        path.arcTo(QRectF(l, bottom - 2 * radius, 2 * radius, 2 * radius), 270, -90);
    }
    p.drawPath(path);
    p.restore();
}

// The passage's paragraphs laid out to the passage box's text width.
std::vector<Block> layOutPassage(const PrintRequest& request, const QStringList& families, qreal boxWidth)
{
    const QFont font = pageFont(families, request.fontSize);
    const qreal textWidth = boxWidth - 2 * kPassageBorder - 2 * kPassagePaddingX;
    std::vector<Block> paragraphs;
    // Kruti Dev signs such as "/" and "-" are letters inside words: such text wraps only at spaces.
    const bool legacy = request.fontFace && request.fontFace->family == kKrutiDevFontFamily;
    for (const QString& paragraph : request.passage.split(QLatin1Char('\n')))
        paragraphs.push_back(layOut(legacy ? widgets::krutiDevDisplayText(paragraph) : paragraph, font, textWidth,
                                    Qt::AlignJustify, kPassageLineHeight * request.fontSize));
    return paragraphs;
}

} // namespace

int PassagePagePainter::paint(QPagedPaintDevice& device)
{
    QPainter p;
    if (!p.begin(&device))
        return 0;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal scale = device.logicalDpiX() / 96.0;
    p.scale(scale, scale);

    const QImage logo = loadLogo(request_.logoUrl);
    const QRectF content(kMarginSide, kMarginTop, kPageWidth - 2 * kMarginSide, kPageHeight - kMarginTop - kMarginBottom);
    PageWriter pages(p, device, texts_, logo, content);
    pages.beginPage(true);
    constexpr qreal kTitleGap = 16;  // between the head box and the title
    qreal y = drawTitle(p, content, texts_, drawHeadBox(p, content, texts_, logo) + kTitleGap);

    // The passage box flows over the pages, a line at a time.
    const qreal lineHeight = kPassageLineHeight * request_.fontSize;
    const qreal textTop = kPassageBorder + kPassagePaddingY;
    qreal pieceTop = y;
    bool firstPiece = true;
    auto nextPage = [&] {
        drawPassagePiece(p, content, pieceTop, content.bottom(), firstPiece, false);
        firstPiece = false;
        pages.beginPage(false);
        pieceTop = content.top();
    };
    y += textTop;
    p.setPen(kInk);
    for (const Block& paragraph : layOutPassage(request_, passageFamilies(), content.width())) {
        for (int i = 0; i < paragraph.layout->lineCount(); ++i) {
            const QTextLine line = paragraph.layout->lineAt(i);
            if (y + lineHeight > content.bottom() && y > pieceTop + textTop + 0.5) {
                nextPage();
                p.setPen(kInk);
                y = content.top();
            }
            // Each line is drawn at its own place on the page; the layout's own positions stack
            // the lines of one paragraph from 0.
            const qreal lineTop = line.y() - (lineHeight - line.height()) / 2;
            line.draw(&p, QPointF(content.left() + kPassageBorder + kPassagePaddingX, y - lineTop));
            y += lineHeight;
        }
    }
    y += textTop;
    if (y > content.bottom() + 0.5) {
        // Only the bottom padding did not fit: the box closes on a page of its own.
        nextPage();
        y = content.top() + textTop;
    }
    drawPassagePiece(p, content, pieceTop, y, firstPiece, true);
    p.end();
    return pages.pages();
}

bool writePassagePdf(const PrintRequest& request, const ContactConfig& contact, const QString& path, QString* error)
{
    PassagePagePainter painter(request, contact);
    QPdfWriter writer(path);
    writer.setTitle(painter.texts().documentTitle);
    writer.setCreator(QStringLiteral("Lekhora"));
    writer.setResolution(600);
    painter.setUpDevice(writer);
    const int pages = painter.paint(writer);
    if (pages == 0) {
        if (error)
            *error = QStringLiteral("cannot write ") + path;
        return false;
    }
    return true;
}

} // namespace lekhora::print::ui
