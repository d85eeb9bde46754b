/*
 * Serializes a finished ReportModel into ordered JSON, whose keys keep the order they are inserted
 * in. reportToJson writes the top-level identity, verdict and marks first. Then it writes one
 * object per section in the model's section order, followed by the entry views (with details for
 * marked words), the tab views, category cards, analyses and guide. The section helpers
 * dereference the model's optional panels without checking, so makeReport must fill the panel of
 * every section it lists. Every QString goes through utf8 on its way out.
 */
#include "typing/reportjson.h"

#include "typing/scoringjson.h"

namespace lekhora::typing {

using nlohmann::ordered_json;

namespace {

// QString::toStdString encodes the text as UTF-8, which is what the JSON library expects in a
// std::string.
std::string utf8(const QString& s) { return s.toStdString(); }

ordered_json strings(const QStringList& list)
{
    ordered_json out = ordered_json::array();
    for (const QString& s : list)
        out.push_back(utf8(s));
    return out;
}

ordered_json richLine(const RichLine& line)
{
    ordered_json spans = ordered_json::array();
    for (const TextSpan& span : line)
        spans.push_back({{"text", utf8(span.text)}, {"bold", span.bold}});
    // Both the plain text and the spans are written, so a reader that ignores emphasis still has
    // the whole sentence.
    return {{"text", utf8(plainText(line))}, {"spans", spans}};
}

ordered_json figures(const std::vector<Figure>& list)
{
    ordered_json out = ordered_json::array();
    for (const Figure& f : list)
        out.push_back({{"label", utf8(f.label)}, {"value", utf8(f.value)}});
    return out;
}

ordered_json box(const FigureBox& b)
{
    return {{"title", utf8(b.title)}, {"total", utf8(b.total)}, {"tone", utf8(toneName(b.tone))}, {"figures", figures(b.figures)}};
}

ordered_json spacing(const std::optional<SpacingMark>& mark)
{
    // An absent mark is written as null instead of leaving the key out, so every entry has the
    // same keys.
    if (!mark)
        return nullptr;
    return {{"mark", utf8(mark->mark)}, {"explanation", utf8(mark->explanation)}};
}

ordered_json optionalText(const std::optional<QString>& text)
{
    return text ? ordered_json(utf8(*text)) : ordered_json(nullptr);
}

ordered_json banner(const Banner& b)
{
    // Any kind other than the two named ones, including the verdict kind, is written as "verdict".
    return {{"kind", b.kind == BannerKind::Insufficient ? "insufficient"
                 : b.kind == BannerKind::NotAttempted ? "not-attempted"
                                                      : "verdict"},
            {"tone", utf8(toneName(b.tone))},
            {"title", utf8(b.title)},
            {"label", utf8(b.label)},
            {"line", utf8(b.line)}};
}

ordered_json marksPanel(const MarksPanel& p)
{
    ordered_json out = {{"overline", utf8(p.overline)}, {"title", utf8(p.title)}, {"figures", figures(p.figures)},
                        {"durationWarning", optionalText(p.durationWarning)}};
    // The calculation key appears only when the panel has one, and the scale only when it has
    // rows; the rules are always written, even when empty.
    if (p.calculation)
        out["calculation"] = {{"title", utf8(p.calculation->title)},
                              {"figures", figures(p.calculation->figures)},
                              {"sentence", utf8(p.calculation->sentence)}};
    if (!p.scale.empty()) {
        ordered_json rows = ordered_json::array();
        for (const MarksScaleRow& r : p.scale)
            rows.push_back({{"speed", utf8(r.speed)}, {"marks", utf8(r.marks)}, {"highlight", utf8(toneName(r.highlight))}});
        out["scale"] = {{"header", strings(p.scaleHeader)}, {"rows", rows}};
    }
    out["rules"] = {{"title", utf8(p.rulesTitle)}, {"lines", strings(p.rules)}};
    return out;
}

ordered_json speedPanel(const SpeedPanel& p)
{
    ordered_json units = ordered_json::array();
    for (const SpeedUnitFigures& u : p.units)
        units.push_back({{"unit", utf8(u.unit)}, {"figures", figures(u.figures)}});
    ordered_json notes = ordered_json::array();
    for (const RichLine& line : p.notes)
        notes.push_back(richLine(line));
    // The panel's units, notes, overview and mistake boxes nest under fixed keys; the SpeedDetails
    // section merges them in at its own level.
    return {{"title", utf8(p.title)},
            {"units", units},
            {"accuracyNote", richLine(p.accuracyNote)},
            {"overview", {{"title", utf8(p.overviewTitle)}, {"figures", figures(p.overview)}}},
            {"fullMistakes", box(p.fullMistakes)},
            {"halfMistakes", box(p.halfMistakes)},
            {"mistakesLine", utf8(p.mistakesLine)},
            {"notes", notes}};
}

ordered_json calculationPanel(const CalculationPanel& p)
{
    return {{"title", utf8(p.title)}, {"text", utf8(p.text)}, {"figures", figures(p.figures)}, {"closing", utf8(p.closing)}};
}

ordered_json guide(const MistakeGuide& g)
{
    ordered_json kinds = ordered_json::array();
    // The applied penalty belongs to the guide, so every kind carries the same value.
    for (const MistakeGuideKind& k : g.kinds)
        kinds.push_back({{"key", utf8(k.key)},
                         {"label", utf8(k.label)},
                         {"explanation", utf8(k.explanation)},
                         {"scoringCategory", utf8(k.scoringCategory())},
                         {"appliedPenalty", utf8(g.appliedPenalty)},
                         {"typedExample", optionalText(k.typedExample)},
                         {"expectedExample", optionalText(k.expectedExample)},
                         {"spokenLabel", utf8(k.spokenLabel())}});
    return {{"heading", utf8(g.heading)},
            {"subheading", utf8(g.subheading)},
            {"status", {{"reconciled", g.status.reconciled}, {"text", utf8(g.status.text)}}},
            {"columns", strings(g.columns)},
            {"kinds", kinds}};
}

ordered_json categoryPanel(const CategoryAnalysisPanel& p)
{
    ordered_json lines = ordered_json::array();
    for (const CategoryGroupLine& l : p.lines)
        lines.push_back({{"label", utf8(l.label)}, {"count", utf8(l.countLine)}, {"words", utf8(l.wordsLine)}});
    // total goes into the JSON as it is, not through utf8; the empty message is null when it is
    // absent.
    return {{"title", utf8(p.title)}, {"total", p.total}, {"groups", lines}, {"emptyMessage", optionalText(p.emptyMessage)}};
}

ordered_json categoryAnalysis(const CategoryAnalysis& a)
{
    return {{"title", utf8(a.title)}, {"full", categoryPanel(a.full)}, {"half", categoryPanel(a.half)}};
}

ordered_json selfAnalysis(const SelfAnalysis& s)
{
    ordered_json cards = ordered_json::array();
    // Each card carries an emptyMessage: the shared no-mistakes text when it has no items,
    // otherwise null.
    for (const SelfAnalysisCard& c : s.cards)
        cards.push_back({{"title", utf8(c.title)},
                         {"items", strings(c.items)},
                         {"emptyMessage", c.items.isEmpty() ? ordered_json(utf8(kNoMistakesIdentified)) : ordered_json(nullptr)}});
    return {{"title", utf8(s.title)},
            {"cards", cards},
            {"practicePassage", {{"title", utf8(s.practicePassageTitle)}, {"text", utf8(s.practicePassage)}}},
            {"teacherAdvice", {{"title", utf8(s.teacherAdviceTitle)}, {"text", utf8(s.teacherAdvice)}}}};
}

ordered_json entryViewJson(const EntryView& v)
{
    // The status is written by its name, and spacingMark is null when the display has none.
    ordered_json out = {{"id", utf8(v.id)},
                        {"status", utf8(entryStatusName(v.status))},
                        {"text", utf8(v.display.text)},
                        {"expected", optionalText(v.display.expected)},
                        {"spacingMark", spacing(v.display.spacing)},
                        {"separator", utf8(v.separator)}};
    // The tooltip and spoken label are written only for marked entries; unmarked entries leave
    // these keys out.
    if (v.marked) {
        out["tooltip"] = utf8(v.tooltip);
        out["spokenLabel"] = utf8(v.spokenLabel);
    }
    return out;
}

ordered_json detailsJson(const EntryDetails& d)
{
    return {{"heading", utf8(d.heading)},
            {"expected", utf8(d.expectedLine())},
            {"typed", utf8(d.typedLine())},
            {"spacingMark", spacing(d.spacing)},
            {"penalty", utf8(d.penaltyLine())}};
}

ordered_json views(const ReportModel& m)
{
    ordered_json out = ordered_json::array();
    // Only entry tabs become views; a tab with a message writes that message instead of an entries
    // list.
    for (ResultTab tab : resultTabs()) {
        if (!isEntryTab(tab))
            continue;
        ordered_json view = {{"title", utf8(resultTabTitle(tab))}};
        if (const auto message = m.viewMessage(tab)) {
            view["message"] = utf8(*message);
        } else {
            ordered_json ids = ordered_json::array();
            // viewEntries yields indexes into the model's entries, and each one is written as that
            // entry's id.
            for (int i : m.viewEntries(tab))
                ids.push_back(utf8(m.entries[size_t(i)].id));
            view["entries"] = ids;
        }
        out.push_back(view);
    }
    return out;
}

ordered_json section(const ReportModel& m, ReportSection s)
{
    // Each section object starts with its name; update then merges the panel's keys in at the same
    // level.
    ordered_json out = {{"section", utf8(reportSectionName(s))}};
    switch (s) {
    // The optional is dereferenced directly, which assumes makeReport filled it whenever this
    // section is listed; the same holds for the other panel cases below.
    case ReportSection::GradedNotice: out["text"] = utf8(*m.gradedNotice); break;
    case ReportSection::ReviewHead:
        out["heading"] = utf8(m.reviewHead->heading);
        out["title"] = utf8(m.reviewHead->title);
        out["wordLength"] = optionalText(m.reviewHead->wordLengthLine);
        out["student"] = utf8(m.reviewHead->student);
        break;
    case ReportSection::CorrectWordMarks: out.update(marksPanel(*m.correctWordMarksPanel)); break;
    case ReportSection::SpeedBandMarks: out.update(marksPanel(*m.speedBandMarksPanel)); break;
    case ReportSection::Banner: out.update(banner(*m.banner)); break;
    case ReportSection::AccuracyTables: {
        ordered_json tables = ordered_json::array();
        for (const AccuracyTable& t : m.accuracyTables)
            tables.push_back({{"title", utf8(t.title)}, {"rows", figures(t.rows)}});
        out["tables"] = tables;
        break;
    }
    case ReportSection::DetailedResult:
        out["title"] = utf8(m.detailedResult->title);
        out["figures"] = figures(m.detailedResult->figures);
        out["fullMistakes"] = box(m.detailedResult->fullMistakes);
        out["halfMistakes"] = box(m.detailedResult->halfMistakes);
        break;
    case ReportSection::SpeedDetails: out.update(speedPanel(m.speedPanel)); break;
    case ReportSection::CategoryCards: {
        ordered_json cards = ordered_json::array();
        for (const CategoryCard& c : m.categoryCards)
            cards.push_back({{"label", utf8(c.label)},
                             {"count", c.count},
                             {"penalty", utf8(c.penaltyText())},
                             {"tone", utf8(toneName(c.tone))}});
        out["cards"] = cards;
        break;
    }
    // These three sections carry only a title here; their content is written in the top-level
    // entries, views, categoryAnalysis and selfAnalysis keys.
    case ReportSection::DetailedComparison: out["title"] = utf8(kDetailedComparisonTitle); break;
    case ReportSection::Allowance: out.update(calculationPanel(*m.allowancePanel)); break;
    case ReportSection::Calculation: out.update(calculationPanel(*m.calculationPanel)); break;
    case ReportSection::MistakeGuide: out.update(guide(*m.guide)); break;
    case ReportSection::CategoryAnalysis: out["title"] = utf8(m.categoryAnalysis.title); break;
    case ReportSection::SelfAnalysis: out["title"] = utf8(m.selfAnalysis.title); break;
    case ReportSection::ResultViews: {
        ordered_json tabs = ordered_json::array();
        // Lists every tab title, while views writes objects only for the entry tabs.
        for (ResultTab tab : resultTabs())
            tabs.push_back(utf8(resultTabTitle(tab)));
        out["tabs"] = tabs;
        out["jumpButton"] = utf8(kJumpToDetailedResult);
        break;
    }
    }
    return out;
}

} // namespace

ordered_json reportToJson(const ReportModel& m)
{
    // The order of insertion here is the key order of the output.
    ordered_json out;
    out["presetId"] = utf8(m.presetId);
    out["presetTitle"] = utf8(m.presetTitle);
    out["layout"] = utf8(reportLayoutName(m.layout));
    out["mode"] = utf8(reportModeName(m.mode));
    out["language"] = utf8(m.language);
    out["textFont"] = strings(m.textFont);
    out["verdict"] = utf8(m.verdict.label);
    out["passed"] = m.verdict.positive;
    out["insufficient"] = m.insufficient;
    // Null when the model has no required keystrokes, so the key is always present.
    out["requiredKeystrokes"] = m.requiredKeystrokes ? ordered_json(*m.requiredKeystrokes) : ordered_json(nullptr);
    out["summary"] = resultSummaryToJson(m.summary);
    // The marks objects are left out when absent, unlike the guide at the end, which is written as
    // null.
    if (m.correctWordMarks)
        out["correctWordMarks"] = correctWordMarksToJson(*m.correctWordMarks);
    if (m.speedBandMarks)
        out["speedBandMarks"] = speedBandMarksToJson(*m.speedBandMarks);
    ordered_json sections = ordered_json::array();
    for (ReportSection s : m.sections)
        sections.push_back(section(m, s));
    out["sections"] = sections;
    // The jump link is not among these buttons; it is written with the ResultViews section.
    out["buttons"] = strings({kTryAgain, kPracticeMistakes, kPrintReport});

    ordered_json entries = ordered_json::array();
    for (const EntryView& v : m.entryViews) {
        ordered_json e = entryViewJson(v);
        // Details are computed here for marked entries only, from the entry at the view's index
        // and the model's scoring profile.
        if (v.marked)
            e["details"] = detailsJson(entryDetails(m.entries[size_t(v.index)], m.profile));
        entries.push_back(e);
    }
    out["entries"] = entries;
    out["views"] = views(m);
    ordered_json cards = ordered_json::array();
    // This top-level copy of the cards leaves out the tone that the CategoryCards section
    // includes.
    for (const CategoryCard& c : m.categoryCards)
        cards.push_back({{"label", utf8(c.label)}, {"count", c.count}, {"penalty", utf8(c.penaltyText())}});
    out["categoryCards"] = cards;
    out["categoryAnalysis"] = categoryAnalysis(m.categoryAnalysis);
    out["selfAnalysis"] = selfAnalysis(m.selfAnalysis);
    out["guide"] = m.guide ? guide(*m.guide) : ordered_json(nullptr);
    return out;
}

} // namespace lekhora::typing
