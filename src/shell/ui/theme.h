#pragma once

#include "shell/section.h"

#include <QString>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace lekhora::shell {

// Shared look of the screens: neutral page colours and the few building blocks every page uses,
// so that screens of different subsystems look alike.
namespace theme {

inline constexpr const char* kPage = "#f8fafc";      // page background
inline constexpr const char* kSurface = "#ffffff";   // cards, panels
inline constexpr const char* kText = "#0f172a";
inline constexpr const char* kMuted = "#475569";
inline constexpr const char* kLine = "#e2e8f0";       // dividers, card borders
inline constexpr const char* kBorder = "#cbd5e1";     // input and box borders
inline constexpr const char* kFaint = "#94a3b8";      // hints, placeholders, disabled text
inline constexpr const char* kSubtle = "#f1f5f9";     // hover and inactive fills
inline constexpr const char* kInk = "#334155";        // body text on cards
inline constexpr const char* kError = "#b91c1c";      // wrong text, error lines
inline constexpr const char* kErrorStrong = "#dc2626";
inline constexpr const char* kErrorSoft = "#fee2e2";  // background of an error

// The application-wide style sheet (buttons, inputs, scroll bars), set once on the application.
QString applicationStyleSheet();

// Page title ("Exam Simulator"), bold and large.
QLabel* makeTitle(const QString& text, QWidget* parent = nullptr);
// A muted line of explanation under a title, word-wrapped.
QLabel* makeSubtitle(const QString& text, QWidget* parent = nullptr);
// A flat link-like button ("← Back") in the section's ink colour.
QPushButton* makeLinkButton(const QString& text, Section section, QWidget* parent = nullptr);
// "← Back" as a link button named "backLink", with a tooltip saying where it leads.
QPushButton* makeBackLink(Section section, const QString& toolTip, QWidget* parent = nullptr);
// A frameless, resizable scroll area filling `screen` edge to edge; the screen sets its page.
QScrollArea* makeScrollArea(QWidget* screen);
// A scrolling page filling `screen`: a column at most `maxWidth` wide on the left, headed by the
// "← Back" link in the section's colours. The screen adds its title and parts to `column`, with
// `content` as their parent, and connects `back`.
struct ScrollPage {
    QWidget* content = nullptr;
    QVBoxLayout* column = nullptr;
    QPushButton* back = nullptr;
};
ScrollPage makeScrollPage(QWidget* screen, Section section, int maxWidth, const QString& backToolTip, int spacing = 12);
// A filled button in the section's accent colour ("Start English Test").
QPushButton* makePrimaryButton(const QString& text, Section section, QWidget* parent = nullptr);

} // namespace theme
} // namespace lekhora::shell
