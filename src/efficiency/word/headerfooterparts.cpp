/*
 * Helpers for three-part headers and footers, whose parts are separated by tab characters. They
 * trim trailing part tabs before a snapshot, find bracketed prompts in the text, tell which part
 * an offset falls in by counting tabs, and renumber page-number fields for later sheets. Blocks
 * and runs are changed only in returned copies.
 */
#include "efficiency/word/headerfooterparts.h"

#include <QRegularExpression>

namespace lekhora::word {

bool isHeaderFooter(const Block& block)
{
    return block.type == QLatin1String("header") || block.type == QLatin1String("footer");
}

Block withoutTrailingPartTabs(const Block& in)
{
    Block b = in;
    if (!isHeaderFooter(b))
        return b;
    // The trim works backwards from the last run, and a field run with text stops it. A run left
    // empty is removed unless it is the only run, which is kept empty. Example: runs "Left" and
    // "\t\t" lose the second run, then stop at "Left".
    while (!b.runs.empty()) {
        Run& last = b.runs.back();
        if (last.field && !last.text.isEmpty())
            break;
        int end = int(last.text.size());
        while (end > 0 && last.text.at(end - 1) == QLatin1Char('\t'))
            --end;
        if (end > 0 || b.runs.size() == 1) {
            last.text.truncate(end);
            break;
        }
        b.runs.pop_back();
    }
    return b;
}

namespace {

const QRegularExpression& placeholderPattern()
{
    // A prompt holds 1 to 80 characters between square brackets, with no bracket, tab or newline
    // inside, so it never spans two parts.
    static const QRegularExpression re(QStringLiteral("\\[[^\\[\\]\\t\\n]{1,80}\\]"));
    return re;
}

} // namespace

std::optional<std::pair<int, int>> placeholderAt(const QString& text, int offset)
{
    auto it = placeholderPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const int start = int(m.capturedStart());
        const int end = int(m.capturedEnd());
        // An offset on either bracket edge counts, so a caret just after "]" still finds the
        // prompt. Matches arrive left to right, so the loop ends once a match starts past the
        // offset.
        if (offset >= start && offset <= end)
            return std::make_pair(start, end);
        if (start > offset)
            break;
    }
    return std::nullopt;
}

std::optional<std::pair<int, int>> firstPlaceholder(const QString& text)
{
    const QRegularExpressionMatch m = placeholderPattern().match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return std::make_pair(int(m.capturedStart()), int(m.capturedEnd()));
}

int partAt(const QString& text, int offset)
{
    int part = 0;
    for (int i = 0; i < offset && i < text.size(); ++i)
        if (text.at(i) == QLatin1Char('\t'))
            ++part;
    // Tabs beyond the second still count as the right part.
    return std::min(part, 2);
}

bool hasPageNumberField(const Block& block)
{
    for (const Run& run : block.runs)
        if (run.field && run.field->startsWith(QLatin1String("page-number")))
            return true;
    return false;
}

std::vector<Run> runsForSheet(const std::vector<Run>& runs, int sheet)
{
    std::vector<Run> out = runs;
    if (sheet == 0)
        return out;
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    for (Run& run : out) {
        if (!run.field || !run.field->startsWith(QLatin1String("page-number")))
            continue;
        // The last number in the field's text is the page number; tabs and words around it stay.
        QRegularExpressionMatch last;
        auto it = digits.globalMatch(run.text);
        while (it.hasNext())
            last = it.next();
        if (!last.hasMatch())
            continue;
        bool ok = false;
        // A digit run too long for qlonglong fails to convert, and that field is left unchanged.
        const qlonglong n = last.captured(0).toLongLong(&ok);
        if (!ok)
            continue;
        // Example: a field reading "Page 3" on sheet 2 becomes "Page 5".
        run.text.replace(last.capturedStart(), last.capturedLength(), QString::number(n + sheet));
    }
    return out;
}

} // namespace lekhora::word
