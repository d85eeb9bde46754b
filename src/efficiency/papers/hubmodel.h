#pragma once

// What the efficiency hub shows, as plain data: two sections (word processor, spreadsheet), each
// grouped by language with the visible papers in title order and the address each entry opens.

#include "efficiency/papers/paper.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace lekhora::efficiency {

// Whether the content feed lets an item show; called with keys such as "word:efficiency-test-1".
using FeedVisibility = std::function<bool(const QString& key)>;

// "word:" or "excel:" followed by the slug.
QString feedKey(PaperKind kind, const QString& slug);

// The test page of a paper: "/efficiency/excel/<slug>" for spreadsheet papers,
// "/efficiency/word2013/<slug>" for word-processor papers among `builtInWordSlugs`, otherwise the
// block-editor page "/efficiency/word/<slug>".
QString paperRoute(PaperKind kind, const QString& slug, const QStringList& builtInWordSlugs);

struct HubEntry {
    QString slug;
    QString title;
    QString detail;       // "13 questions · 25 marks"
    QString route;
    int questionCount = 0;
    double maximumMarks = 0;
};

struct HubGroup {
    QString language;     // "English" or "Hindi"
    QString heading;      // "English 3 tests", "Hindi (हिंदी) 8 tests"
    std::vector<HubEntry> entries;
};

struct HubSection {
    PaperKind kind = PaperKind::Word;
    QString heading;      // "Word Efficiency" or "Excel Efficiency"
    std::vector<HubGroup> groups;   // languages without visible papers are left out
};

struct HubModel {
    QString backLabel;
    QString backRoute;
    QString title;
    QString subtitle;
    std::vector<HubSection> sections;
};

HubModel buildHubModel(const std::vector<Paper>& wordPapers, const std::vector<Paper>& excelPapers,
                       const QStringList& builtInWordSlugs, const FeedVisibility& visible);

// The hub from the built-in catalogues.
HubModel buildBuiltInHubModel(const FeedVisibility& visible);

} // namespace lekhora::efficiency
