#pragma once

#include "efficiency/papers/paper.h"

#include <QStringList>

namespace lekhora::sheet {

// The spreadsheet side of the paper self-check: the snapshots are well-formed sheets, the model
// answer's stored results are what the formula engine computes, the model answer passes the
// submission checks and earns full marks, and the untouched working sheet earns nothing.
QStringList sheetPaperProblems(const efficiency::Paper& paper);

} // namespace lekhora::sheet
