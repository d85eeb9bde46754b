#include "typing/cataloguepassages.h"

#include "host/diagnosticlog.h"

#include <QFile>

namespace lekhora::typing {

namespace {

// Unicode passages are kept in NFC. Kruti Dev text is kept exactly as keyed: it is a sequence of
// key codes, and normalising could merge two of them into a different key.
QString readPassage(const QString& name, bool unicodeText = true)
{
    QFile file(QStringLiteral(":/passages/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        host::logDiagnostic(QStringLiteral("Failed to load passage ") + name, file.errorString());
        return {};
    }
    const QString text = QString::fromUtf8(file.readAll()).trimmed();
    return unicodeText ? text.normalized(QString::NormalizationForm_C) : text;
}

} // namespace

const CataloguePassages& cataloguePassages()
{
    static const CataloguePassages passages{
        readPassage(QStringLiteral("english-sample.txt")),
        readPassage(QStringLiteral("hindi-sample.txt")),
        readPassage(QStringLiteral("krutidev-sample.txt"), false),
        readPassage(QStringLiteral("english-stenography.txt")),
        readPassage(QStringLiteral("hindi-stenography.txt")),
    };
    return passages;
}

} // namespace lekhora::typing
