/*
 * Registers the compiled-in fonts once per process and orders the installed Devanagari families.
 * Registration also maps the Kruti Dev family name onto whatever family the bundled file declares,
 * so screens can request kKrutiDevFamily without knowing it.
 */
#include "host/ui/fonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace lekhora::host {

QStringList registerBundledFonts()
{
    static QStringList families;
    // done is set before the loop, so a font that fails to load is not retried on later calls;
    // those calls return the families cached from the first.
    static bool done = false;
    if (done)
        return families;
    done = true;
    const QDir dir(QStringLiteral(":/fonts"));
    const QStringList files = dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files);
    for (const QString& name : files) {
        const int id = QFontDatabase::addApplicationFont(dir.filePath(name));
        // A file the font database rejects adds no families and is skipped.
        if (id < 0)
            continue;
        const QStringList added = QFontDatabase::applicationFontFamilies(id);
        families += added;
        // The legacy-encoding font has a family name of its own; text asks for it by the
        // encoding's name.
        if (name == QLatin1String("KrutiDev010.ttf"))
            for (const QString& family : added)
                QFont::insertSubstitution(kKrutiDevFamily, family);
    }
    return families;
}

// The preferred names come first, in the listed order, but only where installed. Every other
// Devanagari-capable family follows in database order. For example, with only "Mangal" and "X"
// available, the result is ["Mangal","X"]. The list is empty when no Devanagari font is installed.
QStringList devanagariFontStack()
{
    QStringList stack;
    const QStringList preferred = {QStringLiteral("Noto Sans Devanagari"), QStringLiteral("Lohit Devanagari"),
                                   QStringLiteral("Mangal"), QStringLiteral("Nirmala UI")};
    const QStringList available = QFontDatabase::families(QFontDatabase::Devanagari);
    for (const QString& f : preferred)
        if (available.contains(f))
            stack += f;
    for (const QString& f : available)
        if (!stack.contains(f))
            stack += f;
    return stack;
}

} // namespace lekhora::host
