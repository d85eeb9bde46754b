#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <functional>

class QMenu;

namespace lekhora::sheet::ui {

// The menus of the ribbon's data tools, filled in by the ribbon bar: `run` runs a ribbon command
// with its arguments, `open` opens a dialog by name (SheetDialogHost).
using RunCommand = std::function<void(const QString& command, const nlohmann::ordered_json& args)>;
using OpenDialog = std::function<void(const QString& name)>;

// Conditional Formatting: Highlight Cells Rules, Top/Bottom Rules, Data Bars, Color Scales, Icon
// Sets, New Rule..., Clear Rules, Manage Rules....
void fillConditionalMenu(QMenu* menu, const RunCommand& run, const OpenDialog& open);
// Format as Table: the Light, Medium and Dark styles and an inert "New Table Style...".
void fillTableGallery(QMenu* menu, const RunCommand& run);
// Sort & Filter: Sort A to Z, Sort Z to A, Custom Sort..., Filter, Clear, Reapply.
void fillSortFilterMenu(QMenu* menu, const RunCommand& run, const OpenDialog& open);

} // namespace lekhora::sheet::ui
