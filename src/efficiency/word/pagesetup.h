#pragma once

// The page's size, orientation, margins, columns, watermark and colour as the Page Layout and
// Design tabs and the Page Setup dialog change them: pure functions on the document's page layout.
// A paper is known by its width and its height together (Letter and Legal share a width; A4
// landscape is as wide as A3), so a sheet's size is always read from both.

#include "efficiency/word/structureddocument.h"

#include <optional>
#include <vector>

namespace lekhora::word {

struct PaperSize {
    QString id;
    QString name;
    double widthCm = 0;
    double heightCm = 0;
    int pixels = 0;   // portrait width at 96 pixels per inch
    int heightPixels() const;
};

const std::vector<PaperSize>& paperSizes();
const PaperSize* findPaper(const QString& id);

// What the sheet is: its width and height in pixels, the paper it matches ("" for a custom size)
// and whether it lies in landscape.
struct PageShape {
    double width = 794;
    double height = 1123;
    QString paper;
    bool landscape = false;
};
PageShape pageShape(const PageLayout& layout);

// Applying a paper size keeps the present orientation unless `landscape` says otherwise.
void applyPaperSize(PageLayout& layout, const PaperSize& paper, std::optional<bool> landscape = {});
// A custom size in centimetres (each at least 1 and at most 55.88).
void applyCustomPaperSize(PageLayout& layout, double widthCm, double heightCm, bool landscape);
// Choosing the orientation the page already has changes nothing.
void applyOrientation(PageLayout& layout, bool landscape);

struct PageMargins {
    double top = 2;
    double right = 2;
    double bottom = 2;
    double left = 2;
};
struct MarginPreset {
    QString id;
    QString name;
    PageMargins margins;
};
const std::vector<MarginPreset>& marginPresets();
const MarginPreset* findMarginPreset(const QString& id);
// The preset the margins match (each side within 0.006 cm), or nothing for custom margins.
const MarginPreset* matchingMarginPreset(const PageMargins& margins);
// The page's margins in centimetres (2 cm on each side without a setting) and gutter.
PageMargins pageMargins(const PageLayout& layout);
double pageGutter(const PageLayout& layout);

// Each side and the gutter are limited to 0–9.99 cm (what the document format can hold); a gutter
// above 0 is written with its position ("left" when mirrored), a gutter of 0 removes both.
void applyMargins(PageLayout& layout, const PageMargins& margins, double gutterCm = 0,
                  const QString& gutterPosition = QStringLiteral("left"), bool mirrored = false);
// "25.4mm 19.1mm 25.4mm 19.1mm"
QString marginsText(const PageMargins& margins);
// A length typed in the Page Setup dialog or the Layout tab: cm, mm, in, ", pt or pc (a bare number
// is inches), in centimetres; nothing when it cannot be read.
std::optional<double> parseLengthCm(const QString& text);

// Columns 1–6; anything else is refused with a message.
QString applyColumns(PageLayout& layout, int count);

struct WatermarkSettings {
    QString text = QStringLiteral("ASAP");
    QString font = QStringLiteral("Calibri");
    QString size = QStringLiteral("auto");   // "auto" or a number
    QString color = QStringLiteral("C0C0C0");
    bool semitransparent = true;
    bool diagonal = true;
};
struct WatermarkPreset {
    QString name;   // "CONFIDENTIAL 1" …
    WatermarkSettings settings;
};
const std::vector<WatermarkPreset>& watermarkPresets();
// An empty (trimmed) text removes the watermark and its settings.
void applyWatermark(PageLayout& layout, const WatermarkSettings& settings);
void removeWatermark(PageLayout& layout);
// Six hex digits (with or without "#") set the page colour; nothing or "" removes it. False for a
// value that is not a colour.
bool applyPageColor(PageLayout& layout, const QString& color);

// Page numbers in the formats of the Page Number Format dialog: "1" (1, 2, 3), "dash" (- 1 -),
// "a" (a … z, aa, ab …), "A", "i" and "I" (roman).
const QStringList& pageNumberFormats();
QString formatPageNumber(int number, const QString& format);

// An action of `lekhora-cli page-layout`: "size:legal", "size:custom:20x25", "orientation:landscape",
// "margins:moderate", "margins:2,2.032,2,2[,gutter[,top|left]]", "columns:2", "watermark:SAMPLE 1",
// "watermark:none", "watermark:custom:TEXT", "pageColor:92D050", "pageColor:none". Returns the
// message for a refused action ("" when applied).
QString applyLayoutAction(PageLayout& layout, const QString& action);

} // namespace lekhora::word
