#pragma once

#include "shell/palette.h"
#include "shell/section.h"

#include <QString>
#include <QStringView>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace lekhora::shell {

// Shared look of the screens: neutral page colours and the few building blocks every page uses,
// so that screens of different subsystems look alike.
namespace theme {

inline constexpr const char* kPage = palette::kSlate50;      // page background
inline constexpr const char* kSurface = palette::kWhite;     // cards, panels
inline constexpr const char* kText = palette::kSlate900;
inline constexpr const char* kMuted = palette::kSlate600;
inline constexpr const char* kLine = palette::kSlate200;       // dividers, card borders
inline constexpr const char* kBorder = palette::kSlate300;     // input and box borders
inline constexpr const char* kFaint = palette::kSlate400;      // hints, placeholders, disabled text
inline constexpr const char* kSubtle = palette::kSlate100;     // hover and inactive fills
inline constexpr const char* kInk = palette::kSlate700;        // body text on cards
inline constexpr const char* kError = palette::kRed700;        // wrong text, error lines
inline constexpr const char* kErrorStrong = palette::kRed600;
inline constexpr const char* kErrorSoft = palette::kRed100;    // background of an error

// A style sheet with its colour tokens replaced: "@" + a role above without its "k" and with a
// small first letter ("@text", "@line", "@errorSoft") or a palette shade ("@violet600",
// "@white"). Screens write their style sheets with tokens, so every colour comes from here:
//   label->setStyleSheet(theme::sheet(QStringLiteral("color: @muted; border: 1px solid @line;")));
// An "@" that starts no known token is left as it is.
QString sheet(const QString& styleSheet);
// The colour of a token without its "@" ("muted", "violet600"), or nothing when unknown.
const char* tokenColour(QStringView token);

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
