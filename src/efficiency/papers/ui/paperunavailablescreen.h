#pragma once

#include "efficiency/papers/paper.h"
#include "shell/ui/screencontext.h"

#include <QWidget>

namespace lekhora::efficiency {

// Shown at a paper's address (/efficiency/word/:slug, /efficiency/word2013/:slug,
// /efficiency/excel/:slug) while this build has no editor for its kind: the paper's title, a line
// saying its test is not available yet, and "← Back" to the efficiency hub. Registered as a
// fallback, so the editor's own test screen replaces it as soon as that screen is registered.
class PaperUnavailableScreen : public QWidget {
    Q_OBJECT
public:
    PaperUnavailableScreen(const shell::ScreenContext& context, PaperKind kind, QWidget* parent = nullptr);

private:
    shell::ScreenContext context_;
};

} // namespace lekhora::efficiency
