/*
 * Builds the hub as plain data from two paper lists. buildHubModel fixes the header texts and
 * makes one section for each kind, word processor first. buildSection filters a list by language
 * and by the visibility callback, sorts it by title and turns each paper into an entry with its
 * detail text and route. feedKey makes the keys the callback is asked about, and paperRoute picks
 * the address from the kind and the built-in word slugs.
 */
#include "efficiency/papers/hubmodel.h"

#include "efficiency/papers/papercatalogue.h"
#include "efficiency/papers/paperorder.h"

#include <algorithm>

namespace lekhora::efficiency {

QString feedKey(PaperKind kind, const QString& slug) { return kindName(kind) + QLatin1Char(':') + slug; }

QString paperRoute(PaperKind kind, const QString& slug, const QStringList& builtInWordSlugs)
{
    // Spreadsheet papers are routed by kind alone; the built-in slug list matters only for
    // word-processor papers.
    if (kind == PaperKind::Excel)
        return QStringLiteral("/efficiency/excel/") + slug;
    if (builtInWordSlugs.contains(slug))
        return QStringLiteral("/efficiency/word2013/") + slug;
    return QStringLiteral("/efficiency/word/") + slug;
}

namespace {

QString languageLabel(const QString& language)
{
    if (language == QLatin1String("Hindi"))
        return QStringLiteral("Hindi (हिंदी)");
    return language;
}

HubSection buildSection(PaperKind kind, const std::vector<Paper>& papers, const QStringList& builtInWordSlugs,
                        const FeedVisibility& visible)
{
    HubSection section;
    section.kind = kind;
    section.heading = kind == PaperKind::Word ? QStringLiteral("Word Efficiency") : QStringLiteral("Excel Efficiency");
    // Only these two languages form groups, English first, so a paper in any other language never
    // appears in the hub.
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Hindi")}) {
        std::vector<const Paper*> shown;
        for (const Paper& p : papers)
            if (p.language == language && (!visible || visible(feedKey(kind, p.slug))))
                shown.push_back(&p);
        if (shown.empty())
            continue;
        // stable_sort keeps catalogue order among papers whose titles titleOrderLess ranks equal.
        std::stable_sort(shown.begin(), shown.end(),
                         [](const Paper* a, const Paper* b) { return titleOrderLess(a->title, b->title); });
        HubGroup group;
        group.language = language;
        // Empty groups were skipped above, so the count here is at least 1, e.g. three visible
        // Hindi papers give "Hindi (हिंदी) 3 tests".
        group.heading = languageLabel(language) + QLatin1Char(' ') + QString::number(shown.size()) + QStringLiteral(" tests");
        for (const Paper* p : shown) {
            HubEntry e;
            e.slug = p->slug;
            e.title = p->title;
            e.questionCount = int(p->questions.size());
            e.maximumMarks = p->version.maximumMarks;
            // numberText writes whole marks without a decimal point: 13 questions and 25 marks
            // give "13 questions · 25 marks", while 12.5 marks stays "12.5".
            e.detail = QString::number(e.questionCount) + QStringLiteral(" questions · ") + numberText(e.maximumMarks)
                       + QStringLiteral(" marks");
            e.route = paperRoute(kind, p->slug, builtInWordSlugs);
            group.entries.push_back(std::move(e));
        }
        section.groups.push_back(std::move(group));
    }
    return section;
}

} // namespace

HubModel buildHubModel(const std::vector<Paper>& wordPapers, const std::vector<Paper>& excelPapers,
                       const QStringList& builtInWordSlugs, const FeedVisibility& visible)
{
    HubModel model;
    model.backLabel = QStringLiteral("← Back");
    model.backRoute = QStringLiteral("/");
    model.title = QStringLiteral("Word / Excel Efficiency");
    model.subtitle = QStringLiteral("Document and spreadsheet formatting tests, graded by the same rules the website uses.");
    model.sections.push_back(buildSection(PaperKind::Word, wordPapers, builtInWordSlugs, visible));
    // The built-in word slugs are passed here as well, but paperRoute returns before it consults
    // them for spreadsheet papers.
    model.sections.push_back(buildSection(PaperKind::Excel, excelPapers, builtInWordSlugs, visible));
    return model;
}

HubModel buildBuiltInHubModel(const FeedVisibility& visible)
{
    return buildHubModel(builtInPapers(PaperKind::Word), builtInPapers(PaperKind::Excel),
                         builtInSlugs(PaperKind::Word), visible);
}

} // namespace lekhora::efficiency
