// The Home tab's commands that go beyond the plain toggles of the dispatcher: the underline
// gallery, Clear all formatting, text effects, the bullet, numbering and multilevel libraries with
// list levels, indents by a quarter inch, the line-spacing menu actions, paragraph borders and the
// horizontal line.

#include "efficiency/word/documentformat.h"
#include "efficiency/word/documentvalidation.h"
#include "efficiency/word/editormodel.h"
#include "efficiency/word/measurement.h"
#include "efficiency/word/paragraphborder.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace lekhora::word {

using efficiency::jsonString;
using efficiency::numberOf;

namespace {

// "#0E7490" → "rgb(14, 116, 144)" in a line; other colour forms are kept.
QString normalisedLine(const QString& line)
{
    // Only a six-digit hex colour at the very end of the line is rewritten. When rgbText gives no
    // value, the "#" form is put back, so the line comes out unchanged.
    static const QRegularExpression hex(QStringLiteral("#([0-9A-Fa-f]{6})$"));
    const QRegularExpressionMatch m = hex.match(line);
    if (!m.hasMatch())
        return line;
    return line.left(m.capturedStart()) + rgbText(m.captured(1)).value_or(m.captured(0));
}

QString hashLine(const QString& line)
{
    // This is the reverse of normalisedLine: a trailing "rgb(r, g, b)" becomes upper-case
    // "#RRGGBB" with two digits per component. Example: "1px solid rgb(14, 116, 144)" becomes "1px
    // solid #0E7490".
    static const QRegularExpression rgb(QStringLiteral("rgb\\((\\d+),\\s*(\\d+),\\s*(\\d+)\\)$"));
    const QRegularExpressionMatch m = rgb.match(line);
    if (!m.hasMatch())
        return line;
    return line.left(m.capturedStart())
           + QStringLiteral("#%1%2%3")
                 .arg(m.captured(1).toInt(), 2, 16, QLatin1Char('0'))
                 .arg(m.captured(2).toInt(), 2, 16, QLatin1Char('0'))
                 .arg(m.captured(3).toInt(), 2, 16, QLatin1Char('0'))
                 .toUpper();
}

// No sides returns nothing, and the caller then erases the attribute. Four sides are written as
// the line alone, in rgb form. Fewer sides are written in hash form followed by the list, such as
// "1px solid #A0A0A0 sides:bottom".
std::optional<QString> writeBorder(const ParagraphBorder& b)
{
    if (b.sides.isEmpty())
        return std::nullopt;
    if (b.sides.size() == 4)
        return normalisedLine(b.line);
    return hashLine(b.line) + QStringLiteral(" sides:") + b.sides.join(QLatin1Char(','));
}

bool isBulleted(const QString& style) { return style.startsWith(QLatin1String("bullet")); }
bool isNumbered(const QString& style)
{
    // A style counts as numbered when it comes at or after "decimal" in listStyles and is not
    // multilevel, so the result depends on that list's order.
    return listStyles().indexOf(style) >= listStyles().indexOf(QStringLiteral("decimal")) && !isMultilevelListStyle(style);
}

} // namespace

bool EditorModel::isHomeCommand(const QString& command, const Json& args)
{
    static const QStringList always{"clearCharacterFormatting", "textEffects", "bullets", "numbering",
                                    "multilevelList", "increaseIndent", "decreaseIndent", "borders"};
    if (always.contains(command))
        return true;
    // Underline and lineSpacing come here only with their gallery arguments; without them this
    // returns false.
    if (command == QLatin1String("underline"))
        return args.contains("style") || args.contains("color") || args.contains("thickness") || args.contains("wordsOnly");
    if (command == QLatin1String("lineSpacing"))
        return args.contains("action");
    return false;
}

EditorModel::Result EditorModel::homeCommand(const QString& command, const Json& args)
{
    Result r{true, false, {}};
    const auto refuse = [&r](const QString& message) {
        r.handled = false;
        r.message = message;
        return r;
    };
    // Ranges from a Select All in Find take precedence over the main range, so each found range is
    // changed.
    const std::vector<TextRange> ranges =
        selection_.findRanges.empty() ? std::vector<TextRange>{selection_.range} : selection_.findRanges;

    // Character formatting on the selection, or on what is typed next.
    const auto characters = [&](const std::function<void(Run&)>& change) {
        if (!selection_.cells.empty())
            return refuse(QStringLiteral("This command does not apply to table cells."));
        // A lone caret changes only the typing format. It starts from the current typing format,
        // or the format at the caret, and is stored canonical, so the next typed text carries it
        // while the document stays unchanged.
        if (ranges.size() == 1 && ranges.front().collapsed()) {
            Run next = typingFormat_.value_or(formatAt(ranges.front().focus));
            next.text.clear();
            change(next);
            typingFormat_ = canonicalRun(next);
            return r;
        }
        for (const TextRange& range : ranges)
            applyToRange(range, change);
        return r;
    };

    if (command == QLatin1String("underline")) {
        static const QStringList kinds{"single", "double", "thick", "dotted", "dashed", "dot-dash", "dot-dot-dash",
                                       "wavy", "words-only", "none"};
        std::optional<QString> style;
        if (args.contains("style")) {
            style = jsonString(args["style"]);
            if (!kinds.contains(*style))
                return refuse(QStringLiteral("Unknown underline: ") + *style);
        }
        // The outer optional being empty means no colour was given. An inner empty value comes
        // from an explicit null and clears the underline colour.
        std::optional<std::optional<QString>> colour;
        if (args.contains("color")) {
            if (args["color"].is_null()) {
                colour = std::optional<QString>();
            } else {
                static const QRegularExpression hex(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
                const QRegularExpressionMatch m = hex.match(jsonString(args["color"]));
                if (!m.hasMatch())
                    return refuse(QStringLiteral("Choose a colour as six hexadecimal digits."));
                colour = std::optional<QString>(m.captured(1).toUpper());
            }
        }
        std::optional<int> thickness;
        if (args.contains("thickness")) {
            const auto n = numberOf(args["thickness"]);
            if (!n || *n < 1 || *n > 5)
                return refuse(QStringLiteral("The underline thickness is 1 to 5."));
            // The thickness is checked against 1 to 5 before rounding, so 4.6 becomes 5.
            thickness = int(std::lround(*n));
        }
        std::optional<bool> wordsOnly;
        if (args.contains("wordsOnly"))
            wordsOnly = args["wordsOnly"] == true;
        // The main part of the split button: off when the selection is underlined.
        bool toggleOff = false;
        // Underline is toggled off only when every range is already underlined. A collapsed range
        // is judged by its typing format, or by the format at the caret.
        if (args.value("toggle", Json(false)) == true && style) {
            bool all = true;
            for (const TextRange& range : ranges)
                all = all && (range.collapsed() ? typingFormat_.value_or(formatAt(range.focus)).underline
                                                : allRunsIn(range, [](const Run& run) { return run.underline; }));
            toggleOff = all;
        }
        return characters([=](Run& run) {
            if (style) {
                // "none", or toggling off, clears every underline member together, so no colour or
                // thickness is left over for a later underline.
                if (*style == QLatin1String("none") || toggleOff) {
                    run.underline = false;
                    run.underlineStyle.reset();
                    run.underlineColor.reset();
                    run.underlineThickness.reset();
                    run.underlineWordsOnly = false;
                    return;
                }
                run.underline = true;
                run.underlineStyle = *style;
                // "thick" sets thickness 3, but an explicit thickness given in the same call is
                // applied afterwards and wins.
                if (*style == QLatin1String("thick"))
                    run.underlineThickness = 3;
                if (*style == QLatin1String("words-only"))
                    run.underlineWordsOnly = true;
            }
            if (colour)
                run.underlineColor = *colour;
            if (thickness)
                run.underlineThickness = *thickness;
            if (wordsOnly) {
                run.underlineWordsOnly = *wordsOnly;
                // Setting words-only to true also turns underline on with the words-only style.
                // Setting it to false only clears the flag.
                if (*wordsOnly) {
                    run.underline = true;
                    run.underlineStyle = QStringLiteral("words-only");
                }
            }
        });
    }
    if (command == QLatin1String("clearCharacterFormatting")) {
        return characters([](Run& run) {
            Run plain;   // every member at its default
            plain.text = run.text;
            plain.href = run.href;
            plain.bookmark = run.bookmark;
            plain.field = run.field;
            run = plain;
        });
    }
    if (command == QLatin1String("textEffects")) {
        // {"color": fill or outline colour, "outline": true/false}
        static const QRegularExpression hex(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
        const QRegularExpressionMatch m = hex.match(jsonString(args.value("color", Json(""))));
        const bool outline = args.value("outline", Json(false)) == true;
        // A colour is required unless "outline": false is given explicitly, which turns the
        // outline off and leaves the colour alone. Example: {"outline": true} without a colour is
        // refused.
        if (!m.hasMatch() && !(args.contains("outline") && !outline))
            return refuse(QStringLiteral("Choose a colour as six hexadecimal digits."));
        const std::optional<QString> colour = m.hasMatch() ? std::optional<QString>(m.captured(1).toUpper()) : std::nullopt;
        return characters([=](Run& run) {
            // The outline flag is always written, and is false when absent. A given colour
            // replaces the run's text colour.
            run.outline = outline;
            if (colour)
                run.color = colour;
        });
    }

    // Paragraph commands: every selected paragraph or list item.
    const TextPosition s = ranges.front().start();
    const TextPosition e = ranges.back().end();
    const int last = e.block;
    // Only paragraphs and list items are changed. Each changed block is canonicalised and checked
    // by validateBlockAttributes before it is stored, and a failing check returns a refusal.
    const auto paragraphs = [&](const std::function<void(Block&)>& change) {
        for (int i = s.block; i <= last; ++i) {
            Block b = content_.block(i);
            if (b.type != QLatin1String("paragraph") && b.type != QLatin1String("list-item"))
                continue;
            change(b);
            Block canonical = canonicalBlock(b, i);
            ImageTally images;
            if (const ValidationResult v = validateBlockAttributes(canonical.type, canonical.attrs, images); !v.ok)
                return refuse(QStringLiteral("That paragraph setting cannot be used: ") + v.message);
            content_.setBlock(i, std::move(canonical));
        }
        return r;
    };
    const auto makePlain = [](Block& b) {
        b.type = QStringLiteral("paragraph");
        b.attrs.erase("listStyle");
        b.attrs.erase("listLevel");
    };

    if (command == QLatin1String("bullets") || command == QLatin1String("numbering")
        || command == QLatin1String("multilevelList")) {
        const bool bullets = command == QLatin1String("bullets");
        const bool multilevel = command == QLatin1String("multilevelList");
        const auto ofKind = [&](const QString& style) {
            return multilevel ? isMultilevelListStyle(style) : bullets ? isBulleted(style) : isNumbered(style);
        };
        QString style = jsonString(args.value("style", Json("")));
        if (style.isEmpty() && multilevel)
            return refuse(QStringLiteral("Choose a multilevel list style."));
        // With no style given, if any selected paragraph is already in a list of this kind, those
        // items become plain paragraphs and the rest are left as they are. Otherwise the default
        // style, bullet-disc or decimal, is applied.
        if (style.isEmpty()) {
            // The main part: off when any selected paragraph is in such a list.
            bool any = false;
            for (int i = s.block; i <= last; ++i) {
                const Block& b = content_.block(i);
                any = any || (b.type == QLatin1String("list-item") && ofKind(jsonString(b.attrs.value("listStyle", Json("")))));
            }
            if (any)
                return paragraphs([&](Block& b) {
                    if (b.type == QLatin1String("list-item") && ofKind(jsonString(b.attrs.value("listStyle", Json("")))))
                        makePlain(b);
                });
            style = bullets ? QStringLiteral("bullet-disc") : QStringLiteral("decimal");
        }
        if (style == QLatin1String("none"))
            return paragraphs(makePlain);
        // The style must be known and of the command's own kind, so a bullet style sent through
        // numbering is refused.
        if (!listStyles().contains(style) || !ofKind(style))
            return refuse(QStringLiteral("Unknown list style: ") + style);
        return paragraphs([&](Block& b) {
            const bool wasMultilevel = isMultilevelListStyle(jsonString(b.attrs.value("listStyle", Json(""))));
            b.type = QStringLiteral("list-item");
            b.attrs["listStyle"] = style.toStdString();
            // A multilevel style keeps an existing level only when the paragraph was already
            // multilevel; otherwise the level starts at "1". Other styles carry no level.
            if (isMultilevelListStyle(style)) {
                if (!wasMultilevel || !b.attrs.contains("listLevel"))
                    b.attrs["listLevel"] = "1";
            } else {
                b.attrs.erase("listLevel");
            }
        });
    }
    if (command == QLatin1String("increaseIndent") || command == QLatin1String("decreaseIndent")) {
        const int step = command == QLatin1String("increaseIndent") ? 1 : -1;
        return paragraphs([step](Block& b) {
            if (b.type == QLatin1String("list-item")
                && isMultilevelListStyle(jsonString(b.attrs.value("listStyle", Json(""))))) {
                // A multilevel item moves one level, kept within 1 to 9, so increasing level 9
                // leaves it at 9.
                const int level = std::clamp(jsonString(b.attrs.value("listLevel", Json("1"))).toInt() + step, 1, 9);
                b.attrs["listLevel"] = std::to_string(level);
                return;
            }
            const auto current = normaliseMeasurement(b.attrs.value("marginLeft", Json(nullptr)), MeasurementKind::Length);
            const double points = current ? current->chopped(2).toDouble() : 0;
            // The normalised margin, without its two-character unit, is read as points; a missing
            // margin counts as 0. Example: "36pt" increased becomes 54pt, and decreasing 0pt stays
            // at 0pt.
            const double next = std::clamp(points + 18.0 * step, 0.0, 720.0);   // a quarter inch; at most 10 in
            b.attrs["marginLeft"] = QString(sixDecimals(next) + QStringLiteral("pt")).toStdString();
        });
    }
    if (command == QLatin1String("lineSpacing")) {
        const QString action = jsonString(args["action"]);
        // Each action sets a fixed value: 12pt before, 0pt after. Any other action is refused.
        if (action == QLatin1String("addSpaceBefore"))
            return paragraphs([](Block& b) { b.attrs["marginTop"] = "12pt"; });
        if (action == QLatin1String("removeSpaceAfter"))
            return paragraphs([](Block& b) { b.attrs["marginBottom"] = "0pt"; });
        return refuse(QStringLiteral("Unknown line spacing action: ") + action);
    }
    if (command == QLatin1String("borders")) {
        const QString which = jsonString(args.value("border", Json("")));
        QString line = jsonString(args.value("line", Json(kDefaultBorderLine)));
        // The line must read as a width in px, a style, and a colour in "#hex" or "rgb(r, g, b)"
        // form. It is checked before the border kind.
        static const QRegularExpression lineForm(
            QStringLiteral("^\\d{1,2}px (solid|dotted|dashed|double) (#[0-9A-Fa-f]{6}|rgb\\(\\d{1,3}, \\d{1,3}, \\d{1,3}\\))$"));
        if (!lineForm.match(line).hasMatch())
            return refuse(QStringLiteral("That border line cannot be used."));
        if (!selection_.cells.empty() || s.inCell())
            return refuse(QStringLiteral("Table cell borders are set from the table tools."));
        if (which == QLatin1String("insideVertical") || which == QLatin1String("diagonalDown")
            || which == QLatin1String("diagonalUp"))
            return refuse(QStringLiteral("That border applies to table cells."));
        // A non-collapsed selection is deleted first. The empty rule paragraph goes in at the
        // split index, and the caret moves to the start of the split-off text after it.
        if (which == QLatin1String("horizontalLine")) {
            // A horizontal rule: an empty paragraph with a bottom line, after the caret's paragraph.
            TextPosition at = selection_.range.collapsed() ? selection_.range.focus : deleteRange(selection_.range);
            at = splitBlock(at);
            Block rule;
            Run empty = nullRun();
            rule.runs.push_back(empty);
            rule.attrs["border"] = "1px solid #A0A0A0 sides:bottom";
            content_.insertBlock(at.block, canonicalBlock(rule, at.block));
            selection_.range = TextRange(TextPosition{at.block + 1, 0});
            return r;
        }
        int paragraphCount = 0;
        for (int i = s.block; i <= last; ++i)
            paragraphCount += content_.block(i).type == QLatin1String("paragraph")
                              || content_.block(i).type == QLatin1String("list-item");
        const bool inside = which == QLatin1String("inside") || which == QLatin1String("insideHorizontal");
        // Inside borders need at least two paragraphs or list items in the span, counted above.
        if (inside && paragraphCount < 2)
            return refuse(QStringLiteral("Inside borders go between paragraphs: select two or more paragraphs."));
        if (!sideOrder().contains(which) && which != QLatin1String("none") && which != QLatin1String("all")
            && which != QLatin1String("outside") && !inside)
            return refuse(QStringLiteral("Unknown border: ") + which);
        // Inside borders add a top side to every paragraph but the first, which draws a line
        // between each pair of neighbours. `first` is cleared after the first paragraph or list
        // item is handled.
        bool first = true;
        return paragraphs([&](Block& b) {
            ParagraphBorder border = parseBorder(jsonString(b.attrs.value("border", Json(""))));
            if (which == QLatin1String("none")) {
                border.sides.clear();
            } else if (which == QLatin1String("all") || which == QLatin1String("outside")) {
                border.sides = sideOrder();
                border.line = line;
            } else if (inside) {
                if (!first) {
                    if (!border.sides.contains(QStringLiteral("top")))
                        border.sides += QStringLiteral("top");
                    border.line = line;
                }
            } else if (border.sides.contains(which)) {
                border.sides.removeAll(which);
            } else {
                border.sides += which;
                border.line = line;
            }
            first = false;
            // Sides are put back into sideOrder, so the written form does not depend on the order
            // of toggles.
            QStringList ordered;
            for (const QString& side : sideOrder())
                if (border.sides.contains(side))
                    ordered += side;
            border.sides = ordered;
            if (const auto written = writeBorder(border))
                b.attrs["border"] = written->toStdString();
            else
                b.attrs.erase("border");
        });
    }
    return refuse(QStringLiteral("Unknown command: ") + command);
}

} // namespace lekhora::word
