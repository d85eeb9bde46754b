#pragma once

// Self-check of the built-in papers (run by the test suite and `lekhora-cli paper-check`).
//
// The envelope checks are common to both kinds; each kind adds its own checks on the snapshots
// and rules:
//   word-processor papers: word::wordPaperProblems (efficiency/word/wordpapercheck.h)
//   spreadsheet papers:    sheet::sheetPaperProblems (efficiency/sheet/sheetpapercheck.h), declared
//                          as  QStringList sheetPaperProblems(const efficiency::Paper& paper);
//                          it is picked up here as soon as that header exists.

#include "efficiency/papers/paper.h"

#include <QStringList>

#include <vector>

namespace lekhora::efficiency {

struct PaperCheckResult {
    PaperKind kind = PaperKind::Word;
    QString slug;
    QString title;
    QString language;
    QStringList problems;   // empty when the paper passes
    bool ok() const { return problems.isEmpty(); }
};

// Checks of the envelope alone: slug form, language, marks adding up to the maximum, pass mark in
// range, question numbering, every question with rules of positive weight.
QStringList envelopeProblems(const Paper& paper);

// Envelope checks plus the checks of the paper's kind.
PaperCheckResult checkPaper(const Paper& paper);

// Every built-in paper of a kind; a file that could not be read is reported as a failed entry.
std::vector<PaperCheckResult> checkBuiltInPapers(PaperKind kind);

} // namespace lekhora::efficiency
