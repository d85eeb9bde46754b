/*
 * Turns the instruction markup into HTML in two layers. instructionHtml normalises line endings,
 * splits the text into blocks at blank lines and classifies each block as a pipe table, a bulleted
 * or numbered list, or a paragraph. inlineMarkup then escapes each line or cell and applies the
 * inline rules. tableCells splits one table row into trimmed cells.
 */
#include "efficiency/papers/instructionmarkup.h"

#include <QRegularExpression>
#include <QStringList>

#include <utility>

namespace lekhora::efficiency {

namespace {

QString inlineMarkup(const QString& line)
{
    // Escaping comes first, so a literal "<b>" in the text shows as text; the markers *, _, = and
    // + are left alone by escaping and still match afterwards.
    QString html = line.toHtmlEscaped();
    // Order matters: "**" is consumed by the bold rule before the single-star italic rule runs.
    // The lazy ".+?" without dot-all keeps each span on one line and pairs the nearest markers, so
    // "**a** and **b**" gives two bold spans.
    static const std::pair<QRegularExpression, QString> rules[] = {
        {QRegularExpression(QStringLiteral("\\*\\*(.+?)\\*\\*")), QStringLiteral("<b>\\1</b>")},
        {QRegularExpression(QStringLiteral("__(.+?)__")), QStringLiteral("<u>\\1</u>")},
        {QRegularExpression(QStringLiteral("==(.+?)==")), QStringLiteral("<span style=\"background:#ffff00\">\\1</span>")},
        {QRegularExpression(QStringLiteral("\\+\\+(.+?)\\+\\+")), QStringLiteral("<span style=\"font-size:125%\">\\1</span>")},
        {QRegularExpression(QStringLiteral("\\*(?! )(.+?)\\*")), QStringLiteral("<i>\\1</i>")},
    };
    // Each rule rewrites the whole line after the previous one. The italic rule's "(?! )" needs a
    // non-space after the opening star, so "2 * 3 * 4" is left as it is.
    for (const auto& [pattern, replacement] : rules)
        html.replace(pattern, replacement);
    return html;
}

QStringList tableCells(QString line)
{
    // Outer pipes are optional: "| a | b |" and "a | b" both give the cells "a" and "b".
    line = line.trimmed();
    if (line.startsWith(QLatin1Char('|')))
        line.remove(0, 1);
    if (line.endsWith(QLatin1Char('|')))
        line.chop(1);
    // Rows are neither padded nor cut to the header's cell count, so a short row yields fewer
    // cells than the header.
    QStringList cells = line.split(QLatin1Char('|'));
    for (QString& c : cells)
        c = c.trimmed();
    return cells;
}

} // namespace

QString instructionHtml(const QString& text)
{
    QString normal = text;
    // "\r\n" is replaced before a lone "\r", so a CRLF ending becomes one newline rather than two,
    // which would read as a blank line and split the block.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A line of only spaces or tabs also separates blocks, and SkipEmptyParts drops the empty
    // blocks that leading or repeated blank lines leave.
    static const QRegularExpression blank(QStringLiteral("\\n[ \\t]*\\n"));
    // Matches rows such as "|---|:--:|" made of dash runs with optional colons; the colons are
    // accepted but not carried into the HTML.
    static const QRegularExpression separator(QStringLiteral("^\\s*\\|?\\s*:?-+:?\\s*(\\|\\s*:?-+:?\\s*)*\\|?\\s*$"));
    static const QRegularExpression bullet(QStringLiteral("^[-*] "));
    static const QRegularExpression numbered(QStringLiteral("^[0-9]+[.)] "));
    QString html;
    for (const QString& block : normal.split(blank, Qt::SkipEmptyParts)) {
        const QStringList lines = block.trimmed().split(QLatin1Char('\n'));
        if (lines.isEmpty())
            continue;
        // The first line must contain a pipe and the second must match the separator, so a lone
        // header line falls through to a paragraph.
        if (lines.size() >= 2 && lines[0].contains(QLatin1Char('|')) && separator.match(lines[1]).hasMatch()) {
            html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><tr>");
            for (const QString& c : tableCells(lines[0]))
                html += QStringLiteral("<th>") + inlineMarkup(c) + QStringLiteral("</th>");
            html += QStringLiteral("</tr>");
            // Body rows start at index 2, which skips the separator line.
            for (int i = 2; i < lines.size(); ++i) {
                html += QStringLiteral("<tr>");
                for (const QString& c : tableCells(lines[i]))
                    html += QStringLiteral("<td>") + inlineMarkup(c) + QStringLiteral("</td>");
                html += QStringLiteral("</tr>");
            }
            html += QStringLiteral("</table>");
            continue;
        }
        const auto every = [&lines](const QRegularExpression& re) {
            for (const QString& l : lines)
                if (!re.match(l.trimmed()).hasMatch())
                    return false;
            return true;
        };
        // Every line must match the same marker, so one plain line, or "-" lines mixed with "1."
        // lines, turns the whole block into a paragraph.
        if (every(bullet) || every(numbered)) {
            const bool isBullet = every(bullet);
            html += isBullet ? QStringLiteral("<ul>") : QStringLiteral("<ol>");
            for (const QString& l : lines) {
                QString item = l.trimmed();
                // The patterns are anchored, so only the leading marker is removed and a later "-
                // " inside the item stays.
                item.remove(isBullet ? bullet : numbered);
                html += QStringLiteral("<li>") + inlineMarkup(item) + QStringLiteral("</li>");
            }
            html += isBullet ? QStringLiteral("</ul>") : QStringLiteral("</ol>");
            continue;
        }
        QStringList parts;
        for (const QString& l : lines)
            parts += inlineMarkup(l);
        // Single line breaks inside a block are kept as <br>.
        html += QStringLiteral("<p>") + parts.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
    }
    return html;
}

} // namespace lekhora::efficiency
