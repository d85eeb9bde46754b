#pragma once

#include "efficiency/papers/paper.h"

#include <QStringList>

namespace lekhora::word {

// Checks of a word-processor paper beyond its envelope: the working matter converts; the model
// answer validates and earns every question's full marks; the converted working matter earns
// nothing; every question has a rule the working matter does not already satisfy; every regular
// expression in the rules compiles. One line per problem; empty when the paper is sound.
QStringList wordPaperProblems(const efficiency::Paper& paper);

} // namespace lekhora::word
