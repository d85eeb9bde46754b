#include "host/addresscheck.h"

#include <QRegularExpression>
#include <QUrl>

namespace lekhora::host {

bool isOpenableAddress(const QString& address)
{
    // \w keeps its ASCII meaning here (no Unicode properties), as in a browser's pattern engine.
    static const QRegularExpression pattern(QStringLiteral("^((mailto:\\w+)|(tel:\\w+)|(https?://\\w+)).+"));
    if (!pattern.match(address).hasMatch())
        return false;
    // The pattern looks at the start only; the whole text must also be one well-formed URL, so
    // that nothing after a line break or a space reaches the handler.
    for (const QChar c : address)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.isSpace())
            return false;
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid();
}

} // namespace lekhora::host
