/*
 * Builds the popup colour menus and the small colour icons for split buttons. Each menu holds one
 * panel of swatch buttons, placed in the menu through a QWidgetAction, followed by ordinary
 * actions for the optional none item and, on the full palette only, More Colors…. Every path ends
 * in the caller's `chosen` callback: a swatch passes its hex string, the none item passes nothing,
 * and the colour dialog passes the colour it returns.
 */
#include "efficiency/word/ui/colourmenu.h"

#include "efficiency/word/colourpalette.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace lekhora::word {

namespace {

// Builds a 16×16 button filled with the colour's hex, named for tooltips and accessibility. It
// takes no focus, so clicking a swatch does not pull keyboard focus into the panel.
QToolButton* swatch(QWidget* parent, const NamedColour& c)
{
    auto* b = new QToolButton(parent);
    b->setFixedSize(16, 16);
    b->setToolTip(c.name);
    b->setAccessibleName(c.name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(false);
    b->setStyleSheet(QStringLiteral("QToolButton { background: #%1; border: 1px solid #c8c8c8; }"
                                    " QToolButton:hover { border: 1px solid #e68a00; }")
                         .arg(c.hex));
    return b;
}

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("font-weight: bold; color: #444; background: #f0f0f0; padding: 2px 4px;"));
    return l;
}

} // namespace

QIcon colourIcon(const QString& glyph, const QString& hex)
{
    // The glyph is drawn in the top 15 rows and the colour bar fills rows 16–19. `hex` comes
    // without '#', so one is added before the QColor is built.
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    QFont f = p.font();
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x33, 0x33, 0x33));
    p.drawText(QRect(0, 0, 20, 15), Qt::AlignCenter, glyph);
    p.fillRect(QRect(2, 16, 16, 4), QColor(QLatin1Char('#') + hex));
    return QIcon(pm);
}

QMenu* makeColourMenu(QWidget* parent, PaletteKind kind, const QString& noneLabel,
                      std::function<void(std::optional<QString>)> chosen)
{
    auto* menu = new QMenu(parent);
    auto* panel = new QWidget(menu);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    // Clicking a widget inside a QWidgetAction does not close the menu the way a plain action
    // does, so each swatch closes it here before reporting its colour.
    const auto pick = [menu, chosen](std::optional<QString> hex) {
        menu->close();
        chosen(std::move(hex));
    };
    if (kind == PaletteKind::Highlight) {
        column->addWidget(heading(QStringLiteral("Highlight Colors"), panel));
        auto* grid = new QGridLayout;
        grid->setSpacing(3);
        int i = 0;
        for (const NamedColour& c : highlightColours()) {
            auto* b = swatch(panel, c);
            b->setFixedSize(22, 22);
            QObject::connect(b, &QToolButton::clicked, menu, [pick, hex = c.hex] { pick(hex); });
            // Highlight swatches fill five columns, so the eighth colour (i = 7) goes to row 1,
            // column 2.
            grid->addWidget(b, i / 5, i % 5);
            ++i;
        }
        column->addLayout(grid);
    } else {
        column->addWidget(heading(QStringLiteral("Theme Colors"), panel));
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(1);
        const auto& theme = themeColours();
        // Theme colours are read as 10 bases of 6 entries. Entry 0 of each base sits in row 0, and
        // its variants go to rows 2–7, which leaves row 1 as a 4-pixel gap. For example, base 3
        // with v = 2 reads index 20 and is placed at row 3, column 3.
        for (int base = 0; base < 10; ++base)
            for (int v = 0; v < 6; ++v) {
                const NamedColour& c = theme[size_t(base * 6 + v)];
                auto* b = swatch(panel, c);
                QObject::connect(b, &QToolButton::clicked, menu, [pick, hex = c.hex] { pick(hex); });
                grid->addWidget(b, v == 0 ? 0 : v + 1, base);
            }
        grid->setRowMinimumHeight(1, 4);
        column->addLayout(grid);
        column->addWidget(heading(QStringLiteral("Standard Colors"), panel));
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        for (const NamedColour& c : standardColours()) {
            auto* b = swatch(panel, c);
            QObject::connect(b, &QToolButton::clicked, menu, [pick, hex = c.hex] { pick(hex); });
            row->addWidget(b);
        }
        row->addStretch(1);
        column->addLayout(row);
    }
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(panel);
    menu->addAction(action);
    if (!noneLabel.isEmpty())
        QObject::connect(menu->addAction(noneLabel), &QAction::triggered, menu, [chosen] { chosen(std::nullopt); });
    if (kind == PaletteKind::Full) {
        QObject::connect(menu->addAction(QStringLiteral("More Colors…")), &QAction::triggered, menu, [parent, chosen] {
            const QColor c = QColorDialog::getColor(Qt::black, parent, QStringLiteral("Colors"));
            // A cancelled dialog returns an invalid colour, and then nothing is reported. name()
            // gives "#rrggbb", which becomes six capital hex digits.
            if (c.isValid())
                chosen(c.name().mid(1).toUpper());
        });
    }
    return menu;
}

} // namespace lekhora::word
