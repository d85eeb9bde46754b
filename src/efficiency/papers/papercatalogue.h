#pragma once

// The built-in paper catalogues, one per kind. Each kind's papers are the JSON files compiled in
// under its resource folder:
//   word-processor papers  content/papers/word/*.json   (":/papers/word/")
//   spreadsheet papers     content/papers/excel/*.json  (":/papers/excel/")
// so a kind plugs its papers in by adding files there; nothing else needs registering. The
// catalogue is read once, on first use, and lives for the whole run.

#include "efficiency/papers/paper.h"

#include <QStringList>

#include <vector>

namespace lekhora::efficiency {

struct PaperCatalogue {
    std::vector<Paper> papers;   // in the hub's order (see paperorder.h)
    QStringList loadErrors;      // one line per file that could not be read
};

// The resource folder a kind's papers are read from.
QString paperFolder(PaperKind kind);

// Reads every *.json file of a folder as papers of a kind, in the hub's order.
PaperCatalogue loadPaperFolder(const QString& folder, PaperKind kind);

const PaperCatalogue& builtInCatalogue(PaperKind kind);
const std::vector<Paper>& builtInPapers(PaperKind kind);

// Exact, case-sensitive slug match within the kind's catalogue; null when not found.
const Paper* findPaper(PaperKind kind, const QString& slug);

// Every slug of the kind's catalogue, in catalogue order.
QStringList builtInSlugs(PaperKind kind);

} // namespace lekhora::efficiency
