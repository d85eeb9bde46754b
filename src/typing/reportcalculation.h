#pragma once

// The panels that show how an exam's rules turned mistakes into deducted words: the allowance
// panel (boards that forgive some mistakes) and the calculation panel (boards that deduct
// keystrokes for every mistake, cap mistakes per word or require a minimum of keystrokes).

#include "typing/preset.h"
#include "typing/reportblocks.h"
#include "typing/scoring.h"

#include <QString>

#include <optional>
#include <vector>

namespace lekhora::typing {

struct CalculationPanel {
    QString title = QStringLiteral("How your result was calculated for this exam");
    QString text;
    std::vector<Figure> figures;
    QString closing;

    bool operator==(const CalculationPanel&) const = default;
};

// Only when the profile has a relaxation percent or a grace count.
std::optional<CalculationPanel> allowancePanel(const Preset& preset, const Score& score);

// Only when the profile derives accuracy from the speed ratio, requires a minimum of keystrokes
// or caps the mistake units of a word. `requiredKeystrokes` is the minimum, when there is one.
std::optional<CalculationPanel> calculationPanel(const Preset& preset, const Score& score,
                                                 std::optional<int> requiredKeystrokes);

// How much of a full mistake a half mistake costs: half penalty ÷ full penalty (0.5 when the
// full penalty is 0).
double halfMistakeWeight(const ScoringProfile& profile);

} // namespace lekhora::typing
