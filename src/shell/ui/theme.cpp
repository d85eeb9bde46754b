/*
 * Turns "@token" colour names in style sheets into colours and builds the small widgets that
 * screens share. sheet() scans for each "@", reads the run of ASCII letters and digits after it
 * and asks tokenColour(), which looks in the role table first and then in the palette's named
 * colours. applicationStyleSheet() and makePrimaryButton() pass their sheets through sheet(),
 * while the title, subtitle and link builders put a colour constant in directly with arg().
 * makeScrollPage() builds on makeScrollArea() and makeBackLink(), and makeBackLink() builds on
 * makeLinkButton().
 */
#include "shell/ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lekhora::shell::theme {

namespace {

// Pairs a token, as written after "@", with the colour of a theme role; because kRoles is searched
// before the palette, a role name would win over a palette name spelled the same.
struct Role {
    const char* token;
    const char* colour;
};

constexpr Role kRoles[] = {
    {"page", kPage},   {"surface", kSurface}, {"text", kText},     {"muted", kMuted},
    {"line", kLine},   {"border", kBorder},   {"faint", kFaint},   {"subtle", kSubtle},
    {"ink", kInk},     {"error", kError},     {"errorStrong", kErrorStrong}, {"errorSoft", kErrorSoft},
};

// A token is only ASCII letters and digits, so a hyphen, semicolon, space or non-ASCII letter ends
// it: in "@errorSoft;" the token is "errorSoft".
bool isTokenCharacter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
           || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

} // namespace

const char* tokenColour(QStringView token)
{
    // The comparison is exact and case-sensitive, so "Text" does not match the role "text".
    for (const Role& r : kRoles)
        if (token == QLatin1String(r.token))
            return r.colour;
    for (const palette::NamedColour& c : palette::kNamedColours)
        if (token == QLatin1String(c.name))
            return c.hex;
    return nullptr;
}

QString sheet(const QString& styleSheet)
{
    qsizetype at = styleSheet.indexOf(QLatin1Char('@'));
    // Without any "@" the input comes back unchanged and nothing is copied.
    if (at < 0)
        return styleSheet;
    QString out;
    out.reserve(styleSheet.size());
    // copied marks how much of the input is already in out; the text from copied up to the next
    // replaced token is appended only at a replacement, so unknown tokens travel through unchanged
    // inside that gap.
    qsizetype copied = 0;
    for (; at >= 0; at = styleSheet.indexOf(QLatin1Char('@'), at + 1)) {
        qsizetype end = at + 1;
        while (end < styleSheet.size() && isTokenCharacter(styleSheet.at(end)))
            ++end;
        const char* colour = tokenColour(QStringView(styleSheet).mid(at + 1, end - at - 1));
        if (!colour)
            continue;
        out += QStringView(styleSheet).mid(copied, at - copied);
        out += QLatin1String(colour);
        copied = end;
        // Setting at to end - 1 makes the loop's next search start at end, just after the replaced
        // token.
        at = end - 1;
    }
    // The text after the last replaced token, or the whole input when no token was known.
    out += QStringView(styleSheet).mid(copied);
    return out;
}

QString applicationStyleSheet()
{
    // The sheet is rebuilt on each call; "@blue600" and "@blue700" come from the palette table and
    // the other tokens from the roles.
    return sheet(QStringLiteral(
        "QToolTip { color: @text; background: @surface; border: 1px solid @border; padding: 4px; }"
        "QScrollArea { background: transparent; border: none; }"
        "QScrollArea > QWidget > QWidget { background: transparent; }"
        "QScrollBar:vertical { background: transparent; width: 12px; margin: 2px; }"
        "QScrollBar:horizontal { background: transparent; height: 12px; margin: 2px; }"
        "QScrollBar::handle { background: @border; border-radius: 4px; }"
        "QScrollBar::handle:vertical { min-height: 32px; }"
        "QScrollBar::handle:horizontal { min-width: 32px; }"
        "QScrollBar::handle:hover { background: @faint; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }"
        // Check boxes keep a visible box on white cards, with a white tick when checked.
        "QCheckBox::indicator { width: 14px; height: 14px; border: 1px solid @faint; border-radius: 3px;"
        " background: @surface; }"
        "QCheckBox::indicator:hover { border-color: @muted; }"
        "QCheckBox::indicator:checked { background: @blue600; border-color: @blue700; image: url(:/icons/check.svg); }"
        "QCheckBox::indicator:disabled { background: @subtle; border-color: @border; }"
        "QCheckBox::indicator:checked:disabled { background: @faint; border-color: @faint; }"));
}

QLabel* makeTitle(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("pageTitle"));
    QFont f = label->font();
    // The title is 1.6 times the point size the label inherits from its parent's font.
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    label->setFont(f);
    // A single colour value is all the sheet needs, so arg() fills it and no token lookup is done.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(kText)));
    label->setWordWrap(true);
    return label;
}

QLabel* makeSubtitle(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("pageSubtitle"));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(kMuted)));
    label->setWordWrap(true);
    return label;
}

QPushButton* makeBackLink(Section section, const QString& toolTip, QWidget* parent)
{
    // Going through makeLinkButton gives the back link the section's ink and the flat link style;
    // the object name is set afterwards.
    QPushButton* back = makeLinkButton(QStringLiteral("← Back"), section, parent);
    back->setObjectName(QStringLiteral("backLink"));
    back->setToolTip(toolTip);
    return back;
}

QScrollArea* makeScrollArea(QWidget* screen)
{
    // This puts a layout on screen itself, so screen must not have a layout yet.
    auto* outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(screen);
    // A resizable widget makes the page follow the viewport's width, which lets the content column
    // grow up to maxWidth.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    return scroll;
}

ScrollPage makeScrollPage(QWidget* screen, Section section, int maxWidth, const QString& backToolTip, int spacing)
{
    QScrollArea* scroll = makeScrollArea(screen);
    // The page has no parent yet; setWidget() at the end gives it to the scroll area.
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(32, 24, 32, 32);
    ScrollPage out;
    out.content = new QWidget(page);
    out.content->setMaximumWidth(maxWidth);
    // A row rather than the column itself: a box layout works out the height of wrapped text at
    // the width the content really gets, within its maximum.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(out.content, 1);
    // With the content at stretch 1 and this stretch at 0, the content takes spare width up to its
    // maximum and the rest falls to its right, so the column stays at the left.
    row->addStretch(0);
    pageLayout->addLayout(row);
    // Below the row, this stretch keeps a short page at the top of the viewport.
    pageLayout->addStretch(1);
    out.column = new QVBoxLayout(out.content);
    out.column->setContentsMargins(0, 0, 0, 0);
    out.column->setSpacing(spacing);
    out.back = makeBackLink(section, backToolTip, out.content);
    // AlignLeft keeps the back link at its own width instead of the column's.
    out.column->addWidget(out.back, 0, Qt::AlignLeft);
    // The page is handed over only once its layout and contents are complete.
    scroll->setWidget(page);
    return out;
}

QPushButton* makeLinkButton(const QString& text, Section section, QWidget* parent)
{
    // The section's ink colour becomes the link's text colour.
    const SectionInfo& s = sectionInfo(section);
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 2px 0; text-align: left; "
                                         "font-weight: 600; background: transparent; }"
                                         "QPushButton:hover { text-decoration: underline; }"
                                         "QPushButton:focus { text-decoration: underline; }")
                              .arg(s.ink));
    // With Maximum width the button is never wider than its text, so it reads as a link.
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return button;
}

QPushButton* makePrimaryButton(const QString& text, Section section, QWidget* parent)
{
    const SectionInfo& s = sectionInfo(section);
    auto* button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    // arg() with two values fills every %1 (accent, the fill and border) and every %2 (ink, for
    // hover and focus); sheet() then resolves "@border" for the disabled state.
    button->setStyleSheet(sheet(QStringLiteral("QPushButton { color: white; background: %1; border: 1px solid %1; "
                                         "border-radius: 8px; padding: 8px 16px; font-weight: 600; }"
                                         "QPushButton:hover { background: %2; border-color: %2; }"
                                         "QPushButton:focus { border: 2px solid %2; }"
                                         "QPushButton:disabled { background: @border; border-color: @border; }")
                              .arg(s.accent, s.ink)));
    return button;
}

} // namespace lekhora::shell::theme
