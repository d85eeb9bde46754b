#pragma once

// What a screen hands to passage printing: the test's title, its key figures in one line, the
// passage exactly as it is typed in this test, and the font it is shown in.

#include <QString>
#include <QStringList>

#include <optional>

namespace lekhora::print {

// A font to load before printing, taken from a compiled-in font file.
struct FontFace {
    QString family;  // "Kruti Dev 010"
    QString source;  // "/fonts/KrutiDev010.ttf"

    bool operator==(const FontFace&) const = default;
};

struct PrintRequest {
    QString title;
    QStringList details;     // short texts shown in one line under the title
    QString passage;         // as typed in this test (Kruti Dev key codes for Kruti Dev)
    QStringList fontFamily;  // the passage's font list, in order of preference
    int fontSize = 16;       // passage size in pixels
    std::optional<FontFace> fontFace;
    QString logoUrl = QStringLiteral("/logo-256.png");

    bool operator==(const PrintRequest&) const = default;
};

inline const QString kKrutiDevFontFamily = QStringLiteral("Kruti Dev 010");
inline const QString kKrutiDevFontSource = QStringLiteral("/fonts/KrutiDev010.ttf");

// The font list as one text, as a style sheet writes it, with double quotation marks turned into
// single ones: 'Kruti Dev 010', sans-serif.
QString fontListText(const QStringList& families);

// The compiled-in resource an address of the request names ("/logo-256.png" is the logo among
// the images, "/fonts/…" a font); empty when it names none.
QString resourcePath(const QString& url);

} // namespace lekhora::print
