/*
 * Copies the text in slices between line-break opportunities and puts a word joiner at each
 * opportunity that has no white space on either side, so wrapping can happen only at spaces.
 */
#include "widgets/krutidevdisplay.h"

#include <QTextBoundaryFinder>

namespace lekhora::widgets {

QString krutiDevDisplayText(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    // An invalid finder leaves the text as it is.
    if (!finder.isValid())
        return text;
    QString out;
    out.reserve(text.size() + text.size() / 16);
    qsizetype copied = 0;
    for (qsizetype p = finder.toNextBoundary(); p > 0 && p < text.size(); p = finder.toNextBoundary()) {
        if (text.at(p - 1).isSpace() || text.at(p).isSpace())
            continue;
        out += QStringView(text).mid(copied, p - copied);
        out += QChar(kWordJoiner);
        copied = p;
    }
    out += QStringView(text).mid(copied);
    return out;
}

} // namespace lekhora::widgets
