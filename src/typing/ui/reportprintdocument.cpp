/*
 * Writes the result report as one HTML document for printing by walking the model's sections in
 * order and appending an HTML fragment for each. Colours come from a fixed token table and are
 * substituted into the program's own style templates by printStyle; every piece of attempt or
 * model text goes through e, the HTML escape. ReportPrintState carries the screen's current
 * choices (speed unit, tab, selected entry, guide open, practice passage shown), so the printout
 * follows what the user has open. Typed and expected words are set in the caller's list of text
 * fonts.
 */
#include "typing/ui/reportprintdocument.h"

#include "shell/palette.h"
#include "typing/ui/reportstyle.h"

namespace lekhora::typing::ui {

namespace {

// The colours of printed reports, kept apart from the screen's theme: paper and ink, the rules
// of tables, and the marks of each kind of word.
struct PrintColourEntry {
    const char* token;
    const char* colour;
};

// Token to colour table searched linearly by both printColour and printStyle; adding a colour
// means adding one entry here.
constexpr PrintColourEntry kPrintColours[] = {
    {"rule", shell::palette::kSlate300},
    {"caption", shell::palette::kSlate600},
    {"caution", shell::palette::kAmber700},
    {"paper", shell::palette::kWhite},
    {"correct", shell::palette::kGreen700},
    {"remaining", shell::palette::kSlate400},
    {"wrong", shell::palette::kRed600},
    {"missing", shell::palette::kRed700},
    {"missingBack", shell::palette::kRed100},
    {"repeated", shell::palette::kOrange800},
    {"repeatedBack", shell::palette::kOrange100},
    {"half", shell::palette::kBlue700},
    {"hint", shell::palette::kSlate500},
    {"ink", shell::palette::kSlate900},
};

// Looks up a token by exact string match. An unknown token trips the assertion in debug builds and
// yields an empty string in release builds.
QString printColour(const char* token)
{
    for (const PrintColourEntry& c : kPrintColours)
        if (qstrcmp(c.token, token) == 0)
            return QString::fromLatin1(c.colour);
    Q_ASSERT_X(false, "printColour", token);
    return QString();
}

// A style template with its print colour tokens ("@rule", "@caption", …) replaced. Applied to
// the program's own templates before any text of the attempt is put in.
QString printStyle(QString style)
{
    // Only "@token;" with its semicolon is replaced, so templates must end each token with ';'.
    // The semicolon also stops "@missing;" from matching inside "@missingBack;". Templates are
    // filled before any attempt text is inserted, so typed text containing such a token is never
    // changed.
    for (const PrintColourEntry& c : kPrintColours)
        style.replace(QLatin1Char('@') + QLatin1String(c.token) + QLatin1Char(';'),
                      QLatin1String(c.colour) + QLatin1Char(';'));
    return style;
}

// Escapes HTML special characters so typed words such as "<b>" print as text instead of markup.
QString e(const QString& text) { return text.toHtmlEscaped(); }

QString heading(const QString& text, int level = 2)
{
    return QStringLiteral("<h%1>%2</h%1>").arg(level).arg(e(text));
}

QString paragraph(const QString& text, const QString& style = {})
{
    // The style goes into the attribute as given; callers pass only program-written templates or
    // colour strings.
    return QStringLiteral("<p style=\"%1\">%2</p>").arg(style, e(text));
}

// A rich line becomes one paragraph; its spans are joined in order, with bold spans wrapped in
// <b>.
QString rich(const RichLine& line)
{
    QString html;
    for (const TextSpan& span : line)
        html += span.bold ? QString(QStringLiteral("<b>") + e(span.text) + QStringLiteral("</b>")) : e(span.text);
    return QStringLiteral("<p>") + html + QStringLiteral("</p>");
}

QString figureTable(const std::vector<Figure>& figures)
{
    // A bordered two-column table: label on the left, bold value aligned right, matching the
    // screen's figure grid.
    QString html = printStyle(QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\" border=\"1\" style=\"border-color:@rule;\">"));
    for (const Figure& f : figures)
        html += QStringLiteral("<tr><td>%1</td><td align=\"right\"><b>%2</b></td></tr>").arg(e(f.label), e(f.value));
    return html + QStringLiteral("</table>");
}

QString box(const FigureBox& b)
{
    // A mistake box prints as a tone-coloured bold line "title: total" followed by its figures
    // table.
    return QStringLiteral("<p style=\"color:%1;\"><b>%2: %3</b></p>").arg(toneInk(b.tone), e(b.title), e(b.total))
           + figureTable(b.figures);
}

QString banner(const Banner& b)
{
    // The banner prints as a single-cell bordered table tinted by its tone. The title is
    // uppercased here, where the screen uses small caps, and the verdict label is set at 20 pt.
    return QStringLiteral("<table width=\"100%\" cellpadding=\"8\" style=\"background:%1; border-color:%2;\" border=\"1\">"
                          "<tr><td><span style=\"font-size:9pt; font-weight:bold;\">%3</span><br/>"
                          "<span style=\"font-size:20pt; font-weight:bold; color:%4;\">%5</span><br/>%6</td></tr></table>")
        .arg(toneSoft(b.tone), toneBorder(b.tone), e(b.title.toUpper()), toneInk(b.tone), e(b.label), e(b.line));
}

QString marksPanel(const MarksPanel& p)
{
    QString html = paragraph(p.overline.toUpper(), printStyle(QStringLiteral("color:@caption; font-size:8pt;"))) + heading(p.title)
                   + figureTable(p.figures);
    if (p.durationWarning)
        html += paragraph(*p.durationWarning, printStyle(QStringLiteral("color:@caution;")));
    if (p.calculation)
        html += heading(p.calculation->title, 3) + figureTable(p.calculation->figures) + paragraph(p.calculation->sentence);
    if (!p.scale.empty()) {
        html += printStyle(QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\" border=\"1\" style=\"border-color:@rule;\"><tr>"));
        for (const QString& h : p.scaleHeader)
            html += QStringLiteral("<th>") + e(h) + QStringLiteral("</th>");
        html += QStringLiteral("</tr>");
        for (const MarksScaleRow& r : p.scale) {
            // Neutral rows print on paper colour at normal weight; highlighted rows print bold on
            // the tone's soft colour, marking the row that applies.
            const QString bg = r.highlight == Tone::Neutral ? printColour("paper") : toneSoft(r.highlight);
            const QString weight = r.highlight == Tone::Neutral ? QStringLiteral("normal") : QStringLiteral("bold");
            html += QStringLiteral("<tr style=\"background:%1; font-weight:%2;\"><td>%3</td><td>%4</td></tr>")
                        .arg(bg, weight, e(r.speed), e(r.marks));
        }
        html += QStringLiteral("</table>");
    }
    // The rules heading and list are always printed, even when the list is empty.
    html += heading(p.rulesTitle, 3) + QStringLiteral("<ul>");
    for (const QString& rule : p.rules)
        html += QStringLiteral("<li>") + e(rule) + QStringLiteral("</li>");
    return html + QStringLiteral("</ul>");
}

QString speedPanel(const SpeedPanel& p, int unit)
{
    QString html = heading(p.title);
    // The figures of only the unit chosen on screen are printed; a negative or out-of-range unit,
    // such as -1, prints no unit table at all.
    if (unit >= 0 && unit < int(p.units.size()))
        html += figureTable(p.units[size_t(unit)].figures);
    html += rich(p.accuracyNote) + heading(p.overviewTitle, 3) + figureTable(p.overview) + box(p.fullMistakes)
            + box(p.halfMistakes) + paragraph(p.mistakesLine);
    for (const RichLine& n : p.notes)
        html += rich(n);
    return html;
}

QString calculation(const CalculationPanel& p)
{
    return heading(p.title) + paragraph(p.text) + figureTable(p.figures) + QStringLiteral("<p><b>") + e(p.closing)
           + QStringLiteral("</b></p>");
}

// Print look of one word; an empty background or decoration means that style property is left out
// of the span.
struct WordStyle {
    QString color;
    bool bold = false;
    QString background;
    QString decoration;
};

// Correct and remaining words get only a colour. Each mistake kind adds weight, a background or a
// decoration, so kinds stay apart even on a print without colour.
WordStyle styleOf(EntryStatus s)
{
    WordStyle st;
    switch (s) {
    case EntryStatus::Correct: st.color = printColour("correct"); break;
    case EntryStatus::Remaining: st.color = printColour("remaining"); break;
    case EntryStatus::Substituted:
        st = {printColour("wrong"), true, QString(), QStringLiteral("underline")};
        break;
    case EntryStatus::Missing: st = {printColour("missing"), false, printColour("missingBack"), QString()}; break;
    case EntryStatus::Repeated:
        st = {printColour("repeated"), true, printColour("repeatedBack"), QStringLiteral("line-through")};
        break;
    case EntryStatus::Extra: st = {printColour("wrong"), true, QString(), QStringLiteral("line-through")}; break;
    case EntryStatus::HalfError: st = {printColour("half"), true, QString(), QStringLiteral("underline")}; break;
    }
    return st;
}

// A newline becomes a line break, a tab becomes four non-breaking spaces, and any other character
// becomes one space. Example: "\n\t" gives "<br/>" and four "&nbsp;".
QString separatorHtml(const QString& separator)
{
    QString html;
    for (QChar c : separator) {
        if (c == QLatin1Char('\n'))
            html += QStringLiteral("<br/>");
        else if (c == QLatin1Char('\t'))
            html += QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");
        else
            html += QStringLiteral(" ");
    }
    return html;
}

QString entriesHtml(const ReportModel& m, ResultTab tab, const QString& fonts)
{
    // When the model has a message for this tab, the message is printed in place of the word list.
    if (const auto message = m.viewMessage(tab))
        return paragraph(*message, printStyle(QStringLiteral("color:@correct; font-weight:bold;")));
    QString html = QStringLiteral("<p style=\"font-family:%1; font-size:12pt; line-height:150%;\">").arg(fonts);
    for (int index : m.viewEntries(tab)) {
        const EntryView& v = m.entryViews[size_t(index)];
        const WordStyle st = styleOf(v.status);
        QString style = QStringLiteral("color:%1;").arg(st.color);
        if (st.bold)
            style += QStringLiteral(" font-weight:bold;");
        if (!st.background.isEmpty())
            style += QStringLiteral(" background-color:%1;").arg(st.background);
        if (!st.decoration.isEmpty())
            style += QStringLiteral(" text-decoration:%1;").arg(st.decoration);
        // A word with no typed text, such as a missing word, prints only its bracketed expected
        // form; the space before the bracket appears only when typed text precedes it.
        if (!v.display.text.isEmpty())
            html += QStringLiteral("<span style=\"%1\">%2</span>").arg(style, e(v.display.text));
        // A spacing mistake is printed as a small white-on-red marker right after the word.
        if (v.display.spacing)
            html += printStyle(QStringLiteral("<span style=\"color:@paper; background-color:@wrong; font-size:8pt;\">&nbsp;%1&nbsp;</span>"))
                        .arg(e(v.display.spacing->mark));
        if (v.display.expected)
            html += (v.display.text.isEmpty() ? QString() : QStringLiteral(" "))
                    + printStyle(QStringLiteral("<span style=\"color:@hint;%1\">[%2]</span>"))
                          .arg(v.status == EntryStatus::Missing ? printStyle(QStringLiteral(" background-color:@missingBack;")) : QString(),
                               e(*v.display.expected));
        html += separatorHtml(v.separator);
    }
    return html + QStringLiteral("</p>");
}

QString categoryAnalysisHtml(const CategoryAnalysis& a)
{
    QString html = heading(a.title);
    // Prints the full panel first, then the half panel, each titled with its total, e.g. "Full
    // mistakes (4)".
    for (const CategoryAnalysisPanel* p : {&a.full, &a.half}) {
        html += heading(p->title + QStringLiteral(" (") + QString::number(p->total) + QLatin1Char(')'), 3);
        if (p->emptyMessage)
            html += paragraph(*p->emptyMessage);
        for (const CategoryGroupLine& l : p->lines)
            html += QStringLiteral("<p><b>%1</b> — %2<br/>%3</p>").arg(e(l.label), e(l.countLine), e(l.wordsLine));
    }
    return html;
}

QString selfAnalysisHtml(const SelfAnalysis& s, bool practiceShown)
{
    QString html = heading(s.title);
    for (const SelfAnalysisCard& c : s.cards) {
        html += heading(c.title, 3);
        // A card with no items prints kNoMistakesIdentified instead of an empty line.
        html += paragraph(c.items.isEmpty() ? kNoMistakesIdentified : c.items.join(QStringLiteral(", ")));
    }
    // The practice passage is printed only when it is open on screen.
    if (practiceShown)
        html += heading(s.practicePassageTitle, 3) + paragraph(s.practicePassage);
    return html + heading(s.teacherAdviceTitle, 3) + paragraph(s.teacherAdvice);
}

QString guideHtml(const MistakeGuide& g, bool open)
{
    // The status line is green when reconciled and red otherwise.
    QString html = heading(g.heading) + paragraph(g.status.text, QStringLiteral("color:%1; font-weight:bold;")
                                                                    .arg(toneInk(g.status.reconciled ? Tone::Green : Tone::Red)));
    // A closed guide prints only its heading and status line, not its table.
    if (!open)
        return html;
    html += heading(g.subheading, 3)
            + printStyle(QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\" border=\"1\" style=\"border-color:@rule;\"><tr>"));
    for (const QString& c : g.columns)
        html += QStringLiteral("<th>") + e(c) + QStringLiteral("</th>");
    html += QStringLiteral("</tr>");
    for (const MistakeGuideKind& k : g.kinds) {
        // The example cell is the typed example, struck through when flagged, followed by the
        // expected example in grey brackets. Every row shows the same applied penalty from the
        // guide.
        QString example = k.typedExample ? e(*k.typedExample) : QString();
        if (k.typedStruckThrough)
            example = QStringLiteral("<s>") + example + QStringLiteral("</s>");
        if (k.expectedExample)
            example += printStyle(QStringLiteral(" <span style=\"color:@hint;\">[")) + e(*k.expectedExample) + QStringLiteral("]</span>");
        html += QStringLiteral("<tr><td>%1</td><td><b>%2</b></td><td>%3</td><td>%4</td><td>%5</td></tr>")
                    .arg(example, e(k.label), e(k.explanation), e(k.scoringCategory()), e(g.appliedPenalty));
    }
    return html + QStringLiteral("</table>");
}

QString detailsHtml(const ReportModel& m, const QString& entryId)
{
    // An entry id the model does not know yields no details and no output.
    const auto d = m.detailsOf(entryId);
    if (!d)
        return {};
    QString html = heading(d->heading, 3) + paragraph(d->expectedLine())
                   + paragraph(d->typedLine() + (d->spacing ? QString(QStringLiteral(" ") + d->spacing->mark) : QString()));
    if (d->spacing)
        html += paragraph(d->spacing->explanation + QLatin1Char('.'));
    return html + paragraph(d->penaltyLine());
}

} // namespace

QString reportPrintHtml(const ReportModel& m, const ReportPrintState& state, const QStringList& textFonts)
{
    // Each font name is put in single quotes and the names are joined with commas, e.g. {"A", "B
    // C"} gives "'A', 'B C'", for the CSS font-family list.
    QStringList quoted;
    for (const QString& f : textFonts)
        quoted += QLatin1Char('\'') + f + QLatin1Char('\'');
    const QString fonts = quoted.join(QStringLiteral(", "));
    QString html = printStyle(QStringLiteral("<html><body style=\"font-size:10pt; color:@ink;\">"));
    for (ReportSection s : m.sections) {
        switch (s) {
        case ReportSection::GradedNotice: break;  // not printed
        case ReportSection::ReviewHead:
            // The review head prints as an uppercased caption, a level-1 title, the optional
            // word-length line and the student's name.
            html += paragraph(m.reviewHead->heading.toUpper(), printStyle(QStringLiteral("color:@caption; font-size:8pt;")))
                    + heading(m.reviewHead->title, 1);
            if (m.reviewHead->wordLengthLine)
                html += paragraph(*m.reviewHead->wordLengthLine);
            html += paragraph(m.reviewHead->student);
            break;
        case ReportSection::CorrectWordMarks: html += marksPanel(*m.correctWordMarksPanel); break;
        case ReportSection::SpeedBandMarks: html += marksPanel(*m.speedBandMarksPanel); break;
        case ReportSection::Banner: html += banner(*m.banner); break;
        case ReportSection::AccuracyTables:
            for (const AccuracyTable& t : m.accuracyTables)
                html += heading(t.title, 3) + figureTable(t.rows);
            break;
        case ReportSection::DetailedResult:
            html += heading(m.detailedResult->title) + figureTable(m.detailedResult->figures)
                    + box(m.detailedResult->fullMistakes) + box(m.detailedResult->halfMistakes);
            break;
        case ReportSection::SpeedDetails: html += speedPanel(m.speedPanel, state.speedUnit); break;
        case ReportSection::CategoryCards: {
            std::vector<Figure> cards;
            // Category cards print as one two-column table whose value reads "count · penalty".
            for (const CategoryCard& c : m.categoryCards)
                cards.push_back({c.label, QString::number(c.count) + QStringLiteral(" · ") + c.penaltyText()});
            html += figureTable(cards);
            break;
        }
        case ReportSection::DetailedComparison:
            // The detailed comparison always prints the combined tab. The selected entry's details
            // are added here only when no ResultViews section exists, since that section prints
            // them otherwise, so they appear once.
            html += heading(kDetailedComparisonTitle) + entriesHtml(m, ResultTab::Combined, fonts);
            if (!state.selectedEntryId.isEmpty() && !m.shows(ReportSection::ResultViews))
                html += detailsHtml(m, state.selectedEntryId);
            break;
        case ReportSection::Allowance: html += calculation(*m.allowancePanel); break;
        case ReportSection::Calculation: html += calculation(*m.calculationPanel); break;
        case ReportSection::MistakeGuide: html += guideHtml(*m.guide, state.guideOpen); break;
        case ReportSection::CategoryAnalysis: html += categoryAnalysisHtml(m.categoryAnalysis); break;
        case ReportSection::SelfAnalysis: html += selfAnalysisHtml(m.selfAnalysis, state.practicePassageShown); break;
        case ReportSection::ResultViews:
            // Only the tab open on screen is printed: a word list for entry tabs, otherwise the
            // category analysis or the self analysis.
            html += heading(resultTabTitle(state.tab));
            if (isEntryTab(state.tab))
                html += entriesHtml(m, state.tab, fonts);
            else if (state.tab == ResultTab::CategoryAnalysis)
                html += categoryAnalysisHtml(m.categoryAnalysis);
            else
                html += selfAnalysisHtml(m.selfAnalysis, state.practicePassageShown);
            if (!state.selectedEntryId.isEmpty())
                html += detailsHtml(m, state.selectedEntryId);
            break;
        }
    }
    return html + QStringLiteral("</body></html>");
}

} // namespace lekhora::typing::ui
