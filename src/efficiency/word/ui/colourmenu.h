#pragma once

// The colour menus of the ribbon and dialogs: the full palette (theme colours with their tints and
// shades, standard colours, the "none" item and More Colors…) and the highlight palette.

#include <QMenu>

#include <functional>
#include <optional>

namespace lekhora::word {

enum class PaletteKind { Full, Highlight };

// `chosen` receives six capital hex digits, or nothing for the none item ("Automatic",
// "No Fill", "No Color"; an empty `noneLabel` leaves it out).
QMenu* makeColourMenu(QWidget* parent, PaletteKind kind, const QString& noneLabel,
                      std::function<void(std::optional<QString>)> chosen);

// A small square icon of a colour, with a line under it for split buttons.
QIcon colourIcon(const QString& glyph, const QString& hex);

} // namespace lekhora::word
