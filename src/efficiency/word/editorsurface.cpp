// Commands of the editing surface beside the ribbon's: header and footer editing (entering and
// leaving it, moving between the three parts with Tab, typing over a placeholder, merging parts
// with Backspace or Delete), the format painter and the ruler's indent markers.

#include "efficiency/word/editormodel.h"
#include "efficiency/word/headerfooterparts.h"

#include <algorithm>

namespace lekhora::word {

namespace {

// Scans the blocks in order and returns the index of the first one whose type equals the given
// area name, or -1 when there is none.
int findArea(const EditorContent& c, const QString& area)
{
    for (int i = 0; i < c.blockCount(); ++i)
        if (c.block(i).type == area)
            return i;
    return -1;
}

// Counts as empty when no run holds a field and every run's text is nothing but tabs, so a band
// holding only its part separators is still removed when editing closes.
bool isEmptyArea(const Block& b)
{
    for (const Run& run : b.runs)
        if (run.field || !QString(run.text).remove(QLatin1Char('\t')).isEmpty())
            return false;
    return true;
}

// The word around a position: letters, digits, apostrophes and hyphens.
std::pair<int, int> wordAround(const QString& text, int offset)
{
    // Combining marks stay inside a word, and so does the curly apostrophe beside the ASCII one,
    // so a contraction paints as one word.
    const auto inWord = [](QChar c) {
        return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('\'') || c == QLatin1Char('-')
               || c == QChar(0x2019);
    };
    // The offset is clamped into the text first, then the two ends walk outwards. For example, in
    // "a don't b" at offset 4, a stops at 2 and z at 7, giving "don't". Between two spaces a
    // equals z, so the range stays collapsed and the painter paints nothing.
    int a = std::clamp(offset, 0, int(text.size()));
    int z = a;
    while (a > 0 && inWord(text.at(a - 1)))
        --a;
    while (z < text.size() && inWord(text.at(z)))
        ++z;
    return {a, z};
}

} // namespace

// Handles the format painter and ruler commands itself, and keeps edits from joining a header or
// footer with the body. Anything else goes on to headerFooterCommand, which returns nullopt for
// commands it does not take, so the caller can try its other handlers. typing is set only by text
// entry that really happens here or there.
std::optional<EditorModel::Result> EditorModel::surfaceCommand(const QString& command, const Json& args, bool& typing)
{
    TextRange& range = selection_.range;
    Result r{true, false, {}};

    if (command == QLatin1String("formatPainter")) {
        // A second Format Painter press while it is active switches it off instead of copying
        // again.
        if (painter_) {
            painter_.reset();
            r.message = QStringLiteral("Format Painter turned off.");
            return r;
        }
        // A caret or a selection that starts in a table cell has no character formatting to copy,
        // so the command is refused with a hint.
        if (range.collapsed() || range.start().inCell()) {
            r.handled = false;
            r.message = QStringLiteral("Select formatted text first, then choose Format Painter.");
            return r;
        }
        TextPosition first = range.start();
        // formatAt is given the position one past the first selected character, so that
        // character's run is the one copied.
        first.offset += 1;   // the character at the selection's start
        painter_ = formatAt(first);
        // Sticky mode is on only when "sticky" is exactly JSON true; any other value gives
        // one-shot painting.
        painterSticky_ = args.value("sticky", Json(false)) == true;
        r.message = painterSticky_ ? QStringLiteral("Format Painter active. Click or select text as many times as you "
                                                    "like, then choose Format Painter again to stop.")
                                   : QStringLiteral("Format Painter active. Click or select text once to apply the "
                                                    "copied formatting.");
        return r;
    }
    if (command == QLatin1String("cancelFormatPainter")) {
        if (painter_) {
            painter_.reset();
            r.message = QStringLiteral("Format Painter cancelled.");
        }
        // Cancelling is handled even with no painter active; it just says nothing.
        return r;
    }
    if (command == QLatin1String("applyFormatPainter")) {
        if (!painter_) {
            r.handled = false;
            return r;
        }
        TextRange target = range;
        // A bare caret outside a table paints the whole word around it, found by wordAround.
        if (target.collapsed() && !target.focus.inCell()) {
            const auto [a, z] = wordAround(blockText(content_.block(target.focus.block)), target.focus.offset);
            target = TextRange({target.focus.block, a}, {target.focus.block, z});
        }
        // A target starting in a cell is left unpainted, but a one-shot painter is still reset
        // below.
        if (!target.collapsed() && !target.start().inCell()) {
            // Only the character formatting listed here is copied; run text, fields and any other
            // run properties stay as they were.
            const Run f = *painter_;
            applyToRange(target, [&f](Run& run) {
                run.fontFamily = f.fontFamily;
                run.fontSize = f.fontSize;
                run.bold = f.bold;
                run.italic = f.italic;
                run.color = f.color;
                run.highlight = f.highlight;
                run.underline = f.underline;
                run.underlineStyle = f.underlineStyle;
                run.underlineColor = f.underlineColor;
                run.strike = f.strike;
                run.doubleStrike = f.doubleStrike;
            });
        }
        if (painterSticky_) {
            r.message = QStringLiteral("Formatting applied. Format Painter is still active.");
        } else {
            painter_.reset();
            r.message = QStringLiteral("Formatting applied.");
        }
        return r;
    }
    if (command == QLatin1String("rulerIndent")) {
        // Only the four keys present in args are forwarded, so a ruler drag goes through the
        // Paragraph dialog's path and leaves absent settings unchanged.
        Json members = Json::object();
        for (const char* key : {"marginLeft", "marginRight", "specialIndentMode", "specialIndentAmount"})
            if (args.contains(key))
                members[key] = args[key];
        return paragraphCommand(QStringLiteral("paragraphDialog"), members);
    }
    // Editing never joins a header or footer with the body: Backspace or Delete across the edge of
    // one does nothing, Enter adds no second header, and text typed or pasted there stays on its
    // lines (line breaks become spaces).
    if (!range.focus.inCell() && range.focus.block < content_.blockCount()) {
        const int block = range.focus.block;
        const bool inBand = isHeaderFooter(content_.block(block));
        if ((command == QLatin1String("backspace") || command == QLatin1String("delete")) && range.collapsed()) {
            const bool back = command == QLatin1String("backspace");
            // Backspace is at the edge at offset 0, and Delete when the offset is at or past the
            // block's length.
            const bool atEdge = back ? range.focus.offset == 0 : range.focus.offset >= blockLength(block);
            const int neighbour = back ? block - 1 : block + 1;
            // The key press is swallowed, handled with no change, when the caret's own block is a
            // band or the block it would merge with is one.
            if (atEdge && (inBand || (neighbour >= 0 && neighbour < content_.blockCount()
                                      && isHeaderFooter(content_.block(neighbour)))))
                return r;
        }
        if (inBand && command == QLatin1String("enter"))
            return r;
        // A selection spanning blocks falls through instead of being cleaned here.
        if (inBand && (command == QLatin1String("type") || command == QLatin1String("paste"))
            && range.start().block == range.end().block) {
            // A paste that cannot read the clipboard takes the editor's own copy, as plain text.
            const auto given = args.find("text");
            const bool readable = given != args.end() && given->is_string();
            // Typing with no string text gets an empty string and is ignored below.
            QString text = readable ? efficiency::jsonString(*given)
                                    : command == QLatin1String("paste") ? copiedText_ : QString();
            // Whitespace is simplified before comparing, so the editor's own copy still counts as
            // "Pasted." after its line breaks turn into spaces.
            const bool own = command == QLatin1String("paste") && !copiedText_.isEmpty()
                             && text.simplified() == copiedText_.simplified();
            for (QChar& c : text)
                if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2028) || c == QChar(0x2029))
                    c = QLatin1Char(' ');
                else if (c.category() == QChar::Other_Control && c != QLatin1Char('\t'))
                    c = QLatin1Char(' ');
            // Tabs are removed because they separate the header's or footer's parts; typed text
            // must not add or shift a part.
            text.remove(QLatin1Char('\t'));
            // Cleaning can leave nothing. A paste is then refused with a hint, while typing is
            // silently handled.
            if (text.isEmpty()) {
                if (command == QLatin1String("paste")) {
                    r.handled = false;
                    r.message = QStringLiteral("Use Ctrl+V to paste text from your clipboard.");
                }
                return r;
            }
            // The placeholder step comes before the deletion so the widened range, and with it the
            // whole placeholder, is deleted and replaced.
            if (!headerFooter_.isEmpty())
                if (auto placeholderResult = headerFooterCommand(command, args, typing); placeholderResult)
                    return placeholderResult;   // (never: the placeholder step only widens the range)
            typing = command == QLatin1String("type");
            // A selection is deleted first, and the caret collapses after the inserted text.
            TextPosition at = range.collapsed() ? range.focus : deleteRange(range);
            at = insertText(at, text, std::nullopt);
            range = TextRange(at);
            if (command == QLatin1String("paste"))
                r.message = own ? QStringLiteral("Pasted.") : QStringLiteral("Pasted plain text.");
            return r;
        }
    }
    return headerFooterCommand(command, args, typing);
}

std::optional<EditorModel::Result> EditorModel::headerFooterCommand(const QString& command, const Json& args, bool& typing)
{
    TextRange& range = selection_.range;
    Result r{true, false, {}};

    if (command == QLatin1String("editHeaderFooter")) {
        // The area must be exactly "header" or "footer"; a missing or other value is refused.
        const QString area = efficiency::jsonString(args.value("area", Json("")));
        if (area != QLatin1String("header") && area != QLatin1String("footer")) {
            r.handled = false;
            r.message = QStringLiteral("Choose the header or the footer to edit.");
            return r;
        }
        int index = findArea(content_, area);
        if (index < 0) {
            Block b;
            b.type = area;
            b.runs.push_back(nullRun());
            // A missing header is created as the first block and a missing footer as the last,
            // each with one empty run.
            index = area == QLatin1String("header") ? 0 : content_.blockCount();
            content_.insertBlock(index, canonicalBlock(b, index));
        }
        // headerFooter_ records which band is being edited; the commands below it act only while
        // the caret is in a block of that type.
        headerFooter_ = area;
        const QString text = blockText(content_.block(index));
        // The first placeholder is selected so that typing replaces it; otherwise the caret goes
        // to the end of the band.
        if (const auto placeholder = firstPlaceholder(text))
            range = TextRange({index, placeholder->first}, {index, placeholder->second});
        else
            range = TextRange(TextPosition{index, int(text.size())});
        // Cell and Find selections are cleared so formatting reaches only the band.
        selection_.cells = {};
        selection_.findRanges.clear();
        return r;
    }
    if (command == QLatin1String("closeHeaderFooter")) {
        if (headerFooter_.isEmpty())
            return r;
        const int index = findArea(content_, headerFooter_);
        headerFooter_.clear();
        // A band left empty is removed on closing, unless it is the document's only block.
        if (index >= 0 && isEmptyArea(content_.block(index)) && content_.blockCount() > 1)
            content_.removeBlocks(index, 1);
        int body = 0;
        // Skips the leading header or footer blocks; the loop stops at the last block even when it
        // is a band. With a header at 0 and text at 1, the caret lands at block 1.
        while (body + 1 < content_.blockCount() && isHeaderFooter(content_.block(body)))
            ++body;
        range = TextRange(TextPosition{body, 0});
        r.message = QStringLiteral("Header and footer closed.");
        return r;
    }

    // The rest applies only with the caret in the header or footer being edited.
    if (headerFooter_.isEmpty() || range.focus.inCell() || range.focus.block >= content_.blockCount()
        || content_.block(range.focus.block).type != headerFooter_)
        return command == QLatin1String("headerFooterTab") ? std::optional<Result>(r) : std::nullopt;
    const int block = range.focus.block;
    const QString text = blockText(content_.block(block));

    if (command == QLatin1String("headerFooterTab")) {
        const bool back = args.value("back", Json(false)) == true;
        const int offset = range.end().offset;
        const int tabs = int(text.count(QLatin1Char('\t')));
        // Parts are numbered from 0 by the tabs before them. Shift+Tab goes to the start of the
        // previous part, which begins just after its (part-1)th tab. In "L\tC\tR" with the caret
        // in R, the first tab is found at 1 and the caret moves to 2, the start of "C".
        if (back) {
            const int part = partAt(text, range.start().offset);
            if (part == 0)
                return r;
            // The start of the part before.
            int seen = 0;
            int start = 0;
            for (int i = 0; i < text.size(); ++i)
                if (text.at(i) == QLatin1Char('\t') && ++seen == part - 1) {
                    start = i + 1;
                    break;
                }
            range = TextRange(TextPosition{block, part == 1 ? 0 : start});
            return r;
        }
        if (tabs == 0) {
            // The three parts are made first: the text after the caret moves into the centre.
            insertText({block, int(text.size())}, QStringLiteral("\t"), std::nullopt);
            insertText({block, offset}, QStringLiteral("\t"), std::nullopt);
            range = TextRange(TextPosition{block, offset + 1});
            return r;
        }
        // The search starts from the selection's end, and the caret moves just past the next tab,
        // to the start of the next part.
        const int next = int(text.indexOf(QLatin1Char('\t'), offset));
        if (next >= 0) {
            range = TextRange(TextPosition{block, next + 1});
            return r;
        }
        // Having no later tab means the caret is in the last part. With one tab (part 1), a third
        // part is added at the end and the caret goes into it; in part 2, Tab does nothing.
        if (partAt(text, offset) < 2) {
            insertText({block, int(text.size())}, QStringLiteral("\t"), std::nullopt);
            range = TextRange(TextPosition{block, int(text.size()) + 1});
        }
        return r;
    }
    if (command == QLatin1String("type") || command == QLatin1String("paste")) {
        // Typing into a placeholder replaces all of it.
        if (const auto p = placeholderAt(text, range.start().offset); p && range.end().offset <= p->second
            && !(range.collapsed() && (range.focus.offset == p->first || range.focus.offset == p->second)))
            range = TextRange({block, p->first}, {block, p->second});
        return std::nullopt;
    }
    if ((command == QLatin1String("backspace") || command == QLatin1String("delete")) && range.collapsed()) {
        const bool back = command == QLatin1String("backspace");
        const int tab = back ? range.focus.offset - 1 : range.focus.offset;
        // Only a tab directly before (Backspace) or at (Delete) the caret is special; any other
        // key press goes on to normal deletion.
        if (tab < 0 || tab >= text.size() || text.at(tab) != QLatin1Char('\t'))
            return std::nullopt;
        // The two parts on either side of the tab become one; a later part keeps its place.
        typing = true;
        deleteRange(TextRange({block, tab}, {block, tab + 1}));
        const QString after = blockText(content_.block(block));
        // After the deletion, the next tab is doubled so the last part stays third. For example,
        // Backspace at 2 in "L\tC\tR" gives "LC\t\tR", with the caret at 1.
        const int later = int(after.indexOf(QLatin1Char('\t'), tab));
        if (later >= 0)
            insertText({block, later}, QStringLiteral("\t"), std::nullopt);
        range = TextRange(TextPosition{block, tab});
        return r;
    }
    return std::nullopt;
}

} // namespace lekhora::word
