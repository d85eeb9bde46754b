#pragma once

#include "typing/inputsystem.h"
#include "typing/textresult.h"

#include <QString>

namespace lekhora::typing {

// Typed text made ready for comparison with the passage.
struct PreparedText {
    QString comparisonText;
};

// Typographic quotation marks, dashes and the ellipsis become their plain keyboard forms.
QString foldTypography(const QString& text);

// Line endings become LF and no-break spaces plain spaces. Unicode input is then put in NFC and
// folded; Kruti Dev input is left as typed, since its quotation marks are letters and NFC would
// merge keys (e + combining grave) into a different key.
PreparedText prepareTypedText(const QString& typed, const InputSystem& inputSystem);

// The passage shown to the student and compared: the Kruti Dev form for a Kruti Dev input
// system (a failure when it has none), otherwise the passage in NFC and folded. Line endings
// and no-break spaces are prepared exactly as for the typed text.
TextResult preparePassage(const InputSystem& inputSystem, const QString& passage);

// Both sides are compared in Unicode: Kruti Dev text is converted, anything else is unchanged.
QString toComparisonScript(const QString& text, const InputSystem& inputSystem);

inline const QString kMissingLegacyPassageMessage =
    QStringLiteral("Kruti Dev input systems require a matching legacy-encoded passage.");

} // namespace lekhora::typing
