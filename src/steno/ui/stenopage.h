#pragma once

// The frame shared by the stenography pages: a scrolling page with a column of limited width,
// and the page head ("← Back", title, subtitle) in the stenography section's colours.

#include <QString>

class QPushButton;
class QVBoxLayout;
class QWidget;

namespace lekhora::shell {
class Services;
}

namespace lekhora::steno::ui {

struct StenoPage {
    QWidget* content = nullptr;     // the column's widget: parent of the page's parts
    QVBoxLayout* column = nullptr;  // add the page's parts here
    QPushButton* back = nullptr;    // the "← Back" link (objectName "backLink")
};

// Fills `screen` with a scrolling page whose column is at most `maxWidth` wide, headed by the
// back link (with its tooltip), the title and, when not empty, the subtitle.
StenoPage makeStenoPage(QWidget* screen, int maxWidth, const QString& backTooltip, const QString& title,
                        const QString& subtitle);

// Starts the computer's speech voices in the background, so that a dictation opened from this
// page knows them by then (some speech engines take seconds to list their voices).
void warmUpSpeech(const shell::Services& services);

} // namespace lekhora::steno::ui
