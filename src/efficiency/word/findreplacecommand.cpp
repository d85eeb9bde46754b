// The editor's Find and Replace commands: Find Next, select every match, Replace and Replace All
// (one undo step, made from the last match to the first so earlier positions stay valid).

#include "efficiency/word/editormodel.h"
#include "efficiency/word/findengine.h"

namespace lekhora::word {

using efficiency::jsonString;

namespace {

// Run members of a replace format, kept when they read as valid values.
Json cleanRunMembers(const Json& members)
{
    // The requested members are laid over a complete default run and passed through runFromJson
    // and canonicalRun. The result is read back only for the requested keys, so each kept member
    // is in its canonical form. "text" is never taken, so a replace format cannot change wording.
    // A non-object gives an empty object, which later means there is no replace format.
    Json keep = Json::object();
    if (!members.is_object())
        return keep;
    // Only keys that the default run's JSON already has are copied, so unknown keys drop out here,
    // and runFromJson still sees a complete run.
    Json base = runToJson(nullRun());
    for (auto it = members.begin(); it != members.end(); ++it)
        if (it.key() != "text" && base.contains(it.key()))
            base[it.key()] = it.value();
    const Json clean = runToJson(canonicalRun(runFromJson(base)));
    // Only the requested keys are kept, so members the user did not set are not later forced back
    // to their defaults by mergeMembers.
    for (auto it = members.begin(); it != members.end(); ++it)
        if (it.key() != "text" && clean.contains(it.key()))
            keep[it.key()] = clean[it.key()];
    return keep;
}

// Members are overlaid through the run's JSON form, and the text is put back afterwards. An empty
// object skips the round trip and leaves the run untouched.
void mergeMembers(Run& run, const Json& members)
{
    if (members.empty())
        return;
    Json j = runToJson(run);
    for (auto it = members.begin(); it != members.end(); ++it)
        j[it.key()] = it.value();
    const QString text = run.text;
    run = runFromJson(j);
    run.text = text;
}

bool sameCell(const TextPosition& a, const TextPosition& b)
{
    // Both positions outside any cell count as the same cell even when they lie in different
    // blocks. Positions inside cells must agree on block, row and column.
    return a.inCell() == b.inCell() && (!a.inCell() || (a.block == b.block && a.row == b.row && a.column == b.column));
}

} // namespace

// Plain text is gathered in `piece` and inserted with one insertText call whenever a break
// character or the end is reached. Each insert returns the position after it, so `at` always
// follows the inserted text. Example: "a\rb" inserts "a", splits the block, then inserts "b" at
// the start of the new block.
TextPosition EditorModel::insertReplacement(TextPosition at, const QString& text, const std::optional<Run>& format)
{
    QString piece;
    // Each break flushes first, so text typed before the break lands before the split.
    const auto flush = [&] {
        if (!piece.isEmpty())
            at = insertText(at, piece, format);
        piece.clear();
    };
    for (const QChar c : text) {
        if (c == QLatin1Char('\r')) {
            flush();
            // Inside a cell, a paragraph mark becomes a "\n" in the cell's text. Outside a cell,
            // splitBlock returns the start of the split-off half.
            at = at.inCell() ? insertText(at, QStringLiteral("\n"), std::nullopt) : splitBlock(at);
        } else if (c == QChar(0x0C)) {
            flush();
            // A page break inside a cell is dropped entirely.
            if (at.inCell())
                continue;
            at = splitBlock(at);
            Block br;
            br.type = QStringLiteral("page-break");
            br.runs.push_back(nullRun());
            br.attrs = Json::object({{"kind", "page"}});
            // The page-break block goes in at the index of the split-off half, which moves one
            // index on. Insertion resumes at the start of that half.
            content_.insertBlock(at.block, canonicalBlock(br, at.block));
            at = {at.block + 1, 0};
        } else if (c == QChar(0x0B)) {
            // A manual line break stays inside the run text and is inserted in the same call, and
            // format, as the text around it.
            piece += QLatin1Char('\n');
        } else {
            piece += c;
        }
    }
    flush();
    return at;
}

// Every variant shares the opening steps: the options are parsed, the matches are found once over
// a freshly built search text, the selection is mapped into string indices, and the matches are
// narrowed to the selection when asked. A refusal sets handled to false with a message; a clean
// miss stays handled and only reports.
EditorModel::Result EditorModel::findReplaceCommand(const QString& command, const Json& args)
{
    Result r{true, false, {}};
    const QString what = jsonString(args.value("what", Json("")));
    QString error;
    const std::optional<SearchOptions> options = searchOptionsFromJson(args.value("options", Json(nullptr)), &error);
    // Unknown or malformed options refuse the whole command with the parser's own error text.
    if (!options) {
        r.handled = false;
        r.message = error;
        return r;
    }
    // A search by format alone may leave Find what empty.
    if (what.isEmpty() && !options->format) {
        r.handled = false;
        r.message = QStringLiteral("Type something in Find what.");
        return r;
    }
    const SearchText text = buildSearchText(content_);
    const SearchResult found = findAll(content_, text, what, *options);
    // A special code refused with wildcards stops both find and replace, and its text replaces any
    // not-found message.
    if (!found.refusal.isEmpty()) {
        r.handled = false;
        r.message = found.refusal;
        return r;
    }
    TextRange& range = selection_.range;
    // indexOf gives -1 for unmapped positions, so both ends are clamped. The end is never before
    // the start. Example: if the start maps to 12 and the end to -1, the range becomes [12, 12).
    int selFrom = std::max(0, text.indexOf(range.start()));
    int selTo = std::max(selFrom, text.indexOf(range.end()));
    // A collapsed selection cannot scope a search, so the whole document is searched instead.
    bool inSelection = args.value("inSelection", Json(false)) == true && !range.collapsed();
    std::vector<SearchMatch> matches =
        inSelection ? matchesWithin(found.matches, selFrom, selTo) : found.matches;

    if (command == QLatin1String("find")) {
        if (matches.empty()) {
            r.message = notFoundMessage(inSelection);
            return r;
        }
        // Each group of touching matches becomes one find range, and the main range is set to the
        // first one; matches is known to be non-empty here. The message counts the unjoined
        // matches.
        if (args.value("selectAll", Json(false)) == true) {
            selection_.findRanges.clear();
            for (const SearchMatch& m : joinTouching(matches))
                selection_.findRanges.push_back(text.rangeOf(m.start, m.length));
            selection_.cells = {};
            range = selection_.findRanges.front();
            r.message = findInMessage(matches);
            return r;
        }
        const FindNextOutcome next = findNext(matches, selFrom, selTo, options->direction, inSelection);
        if (next.index >= 0)
            range = text.rangeOf(matches[size_t(next.index)].start, matches[size_t(next.index)].length);
        r.message = next.message;
        return r;
    }

    // Replace.
    const QString with = jsonString(args.value("with", Json("")));
    // The highlight is accepted only as six hex digits, with or without "#", and is stored in
    // upper case. Any other value is ignored rather than refused.
    const Json replaceMembers = cleanRunMembers(args.value("replaceFormat", Json::object()));
    std::optional<QString> replaceHighlight;
    if (const auto h = args.find("replaceHighlight"); h != args.end() && h->is_string()) {
        QString hex = jsonString(*h);
        if (hex.startsWith(QLatin1Char('#')))
            hex.remove(0, 1);
        static const QRegularExpression six(QStringLiteral("^[0-9A-Fa-f]{6}$"));
        if (six.match(hex).hasMatch())
            replaceHighlight = hex.toUpper();
    }
    const bool replaceFormat = !replaceMembers.empty() || replaceHighlight.has_value();
    const auto formatted = [&](Run run) {
        mergeMembers(run, replaceMembers);
        if (replaceHighlight)
            run.highlight = replaceHighlight;
        return canonicalRun(run);
    };

    // Returns the position after the replacement, or the match's end when the match is left
    // unchanged.
    const auto replaceOne = [&](const SearchMatch& m) -> TextPosition {
        const TextRange target = text.rangeOf(m.start, m.length);
        const TextPosition s = target.start();
        const TextPosition e = target.end();
        if (!sameCell(s, e))
            return e;   // a match across table cells is left as it is
        const QString replacement = replacementText(with, text.text.mid(m.start, m.length), m.groups, *options);
        // When the replacement comes out empty and a replace format is set, the matched text is
        // kept and only reformatted.
        if (replacement.isEmpty() && replaceFormat) {
            applyToRange(target, [&](Run& run) {
                const QString keep = run.text;
                run = formatted(run);
                run.text = keep;
            });
            return e;
        }
        std::optional<Run> format;
        // The format is read one past the match start, inside the matched text, before that text
        // is deleted. In cells and in non-text blocks it stays empty.
        if (!s.inCell() && isTextBlock(content_.block(s.block))) {
            Run f = formatAt({s.block, s.offset + 1});
            f.text.clear();
            // The replace format is used only for replacements without paragraph marks or breaks.
            // Otherwise the inserted text takes the canonical format of the matched text.
            const bool plain = !replacement.contains(QLatin1Char('\r')) && !replacement.contains(QChar(0x0B))
                               && !replacement.contains(QChar(0x0C));
            format = replaceFormat && plain ? formatted(f) : canonicalRun(f);
        }
        return insertReplacement(deleteRange(target), replacement, format);
    };

    if (args.value("all", Json(false)) == true) {
        // An invalid pattern, or a search the matcher gave up on, replaces nothing and reports not
        // found.
        if (!found.valid || found.limitHit) {
            r.message = notFoundMessage(inSelection);
            return r;
        }
        // For format-only replacement, touching matches are joined, so each stretch is formatted
        // once and counted once. Example: two touching matches of "a" in "aa" give one target and
        // a count of 1.
        const std::vector<SearchMatch> targets = with.isEmpty() && replaceFormat ? joinTouching(matches) : matches;
        const TextRange before = range;
        // Working from the last match to the first keeps the string indices of earlier matches,
        // computed before any change, pointing at the same text.
        for (auto it = targets.rbegin(); it != targets.rend(); ++it)
            replaceOne(*it);
        // The earlier selection is clamped, since the edits may have moved its positions past the
        // end of the document.
        range = TextRange(clamp(before.anchor), clamp(before.focus));
        r.message = replaceAllMessage(int(targets.size()), matches, inSelection);
        return r;
    }

    // One replacement: the selection must be exactly a match; then Find Next.
    int caret = selTo;
    // Replace acts only when a non-collapsed selection is exactly one match, as it is after Find
    // Next. Otherwise nothing is replaced, and the code falls through to a plain Find Next from
    // the selection.
    for (const SearchMatch& m : matches)
        if (m.start == selFrom && m.start + m.length == selTo && !range.collapsed()) {
            const TextPosition after = replaceOne(m);
            range = TextRange(clamp(after));
            // The old indices are stale after the edit, so the text and matches are rebuilt. Find
            // Next then continues from the caret over the whole document.
            const SearchText updated = buildSearchText(content_);
            caret = std::max(0, updated.indexOf(range.focus));
            const SearchResult again = findAll(content_, updated, what, *options);
            const FindNextOutcome next = findNext(again.matches, caret, caret, options->direction, false);
            if (next.index >= 0)
                range = updated.rangeOf(again.matches[size_t(next.index)].start,
                                        again.matches[size_t(next.index)].length);
            r.message = next.message;
            return r;
        }
    const FindNextOutcome next = findNext(matches, selFrom, caret, options->direction, inSelection);
    if (next.index >= 0)
        range = text.rangeOf(matches[size_t(next.index)].start, matches[size_t(next.index)].length);
    r.message = next.message;
    return r;
}

} // namespace lekhora::word
