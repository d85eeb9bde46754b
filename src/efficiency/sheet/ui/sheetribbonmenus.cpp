/*
 * Fills three ribbon drop-down menus with actions that do no work themselves but forward to the
 * two callbacks the caller supplies: `run` with a ribbon command name and JSON arguments, or
 * `open` with a dialog name. Each triggered lambda holds its own copy of the callback it uses, so
 * the menus keep working after the caller's std::function arguments go away. Each connection uses
 * a menu as its context object, so it ends when that menu is destroyed. The conditional menu uses
 * both routes; the table gallery only runs commands.
 */
#include "efficiency/sheet/ui/sheetribbonmenus.h"

#include "efficiency/sheet/sheetdatatools.h"

#include <QMenu>

namespace lekhora::sheet::ui {

using nlohmann::ordered_json;

void fillConditionalMenu(QMenu* menu, const RunCommand& run, const OpenDialog& open)
{
    // Rules that need a threshold or pattern go through a dialog named "conditional:" followed by
    // the rule type; e.g. "Greater Than..." opens "conditional:greaterThan".
    auto dialog = [&](QMenu* m, const QString& label, const QString& type) {
        QObject::connect(m->addAction(label), &QAction::triggered, m, [open, type] { open(QStringLiteral("conditional:") + type); });
    };
    QMenu* highlight = menu->addMenu(QStringLiteral("Highlight Cells Rules"));
    dialog(highlight, QStringLiteral("Greater Than..."), QStringLiteral("greaterThan"));
    dialog(highlight, QStringLiteral("Less Than..."), QStringLiteral("lessThan"));
    dialog(highlight, QStringLiteral("Between..."), QStringLiteral("between"));
    dialog(highlight, QStringLiteral("Equal To..."), QStringLiteral("equalTo"));
    dialog(highlight, QStringLiteral("Text that Contains..."), QStringLiteral("textContains"));
    dialog(highlight, QStringLiteral("Duplicate Values..."), QStringLiteral("duplicate"));
    // More Rules... has no dialog of its own and opens the same one as Greater Than...; the
    // Top/Bottom More Rules... below likewise reuses "top".
    dialog(highlight, QStringLiteral("More Rules..."), QStringLiteral("greaterThan"));
    QMenu* topBottom = menu->addMenu(QStringLiteral("Top/Bottom Rules"));
    dialog(topBottom, QStringLiteral("Top 10 Items..."), QStringLiteral("top"));
    dialog(topBottom, QStringLiteral("Top 10%..."), QStringLiteral("topPercent"));
    dialog(topBottom, QStringLiteral("Bottom 10 Items..."), QStringLiteral("bottom"));
    dialog(topBottom, QStringLiteral("Bottom 10%..."), QStringLiteral("bottomPercent"));
    dialog(topBottom, QStringLiteral("Above Average..."), QStringLiteral("aboveAverage"));
    dialog(topBottom, QStringLiteral("Below Average..."), QStringLiteral("belowAverage"));
    dialog(topBottom, QStringLiteral("More Rules..."), QStringLiteral("top"));
    // Rules with no user-chosen value skip the dialog and run conditionalFormat at once with a
    // fixed type and style; e.g. Green Data Bar sends {"type":"dataBar","style":"greenBar"}. The
    // captured char pointers point at string literals, which live for the whole program.
    auto direct = [&](QMenu* m, const QString& label, const char* type, const char* style) {
        QObject::connect(m->addAction(label), &QAction::triggered, m, [run, type, style] {
            run(QStringLiteral("conditionalFormat"), {{"type", type}, {"style", style}});
        });
    };
    QMenu* bars = menu->addMenu(QStringLiteral("Data Bars"));
    direct(bars, QStringLiteral("Blue Data Bar"), "dataBar", "blueBar");
    direct(bars, QStringLiteral("Green Data Bar"), "dataBar", "greenBar");
    direct(bars, QStringLiteral("Red Data Bar"), "dataBar", "redBar");
    direct(bars, QStringLiteral("Orange Data Bar"), "dataBar", "orangeBar");
    QMenu* scales = menu->addMenu(QStringLiteral("Color Scales"));
    direct(scales, QStringLiteral("Green - Yellow - Red Color Scale"), "colorScale", "greenYellowRed");
    direct(scales, QStringLiteral("Red - Yellow - Green Color Scale"), "colorScale", "redYellowGreen");
    direct(scales, QStringLiteral("Green - White Color Scale"), "colorScale", "greenWhite");
    direct(scales, QStringLiteral("Red - White Color Scale"), "colorScale", "redWhite");
    QMenu* icons = menu->addMenu(QStringLiteral("Icon Sets"));
    direct(icons, QStringLiteral("3 Arrows (Colored)"), "iconSet", "arrows3");
    direct(icons, QStringLiteral("3 Traffic Lights"), "iconSet", "trafficLights3");
    menu->addSeparator();
    // New Rule... also starts from the greaterThan dialog.
    dialog(menu, QStringLiteral("New Rule..."), QStringLiteral("greaterThan"));
    QMenu* clear = menu->addMenu(QStringLiteral("Clear Rules"));
    // Both clear entries run the same command and differ only in the scope argument, "selection"
    // or "sheet".
    QObject::connect(clear->addAction(QStringLiteral("Clear Rules from Selected Cells")), &QAction::triggered, menu,
                     [run] { run(QStringLiteral("clearConditionalFormat"), {{"scope", "selection"}}); });
    QObject::connect(clear->addAction(QStringLiteral("Clear Rules from Entire Sheet")), &QAction::triggered, menu,
                     [run] { run(QStringLiteral("clearConditionalFormat"), {{"scope", "sheet"}}); });
    // Listed but disabled and given no handler, so it cannot be chosen.
    menu->addAction(QStringLiteral("Manage Rules..."))->setEnabled(false);
}

void fillTableGallery(QMenu* menu, const RunCommand& run)
{
    // section holds the kind of the previous style name, and a new submenu is added each time the
    // kind changes. Names of one kind must therefore come one after another from tableStyleNames()
    // to share a submenu; a kind that comes back later gets a second submenu of the same title.
    QString section;
    QMenu* current = nullptr;
    for (const QString& name : tableStyleNames()) {
        // The kind is the third space-separated word of the name (index 2, counting from zero).
        const QString kind = name.section(u' ', 2, 2);   // Light, Medium, Dark
        if (kind != section) {
            section = kind;
            current = menu->addMenu(kind);
        }
        // The full style name is sent as a UTF-8 std::string in the style argument of
        // formatAsTable.
        QObject::connect(current->addAction(name), &QAction::triggered, menu,
                         [run, name] { run(QStringLiteral("formatAsTable"), {{"style", name.toStdString()}}); });
    }
    menu->addSeparator();
    // Disabled entry with no handler.
    menu->addAction(QStringLiteral("New Table Style..."))->setEnabled(false);
}

void fillSortFilterMenu(QMenu* menu, const RunCommand& run, const OpenDialog& open)
{
    // The sort and filter commands carry only an empty JSON object as arguments; only Custom
    // Sort... goes through a dialog, named "sort".
    QObject::connect(menu->addAction(QStringLiteral("Sort A to Z")), &QAction::triggered, menu,
                     [run] { run(QStringLiteral("sortAscending"), ordered_json::object()); });
    QObject::connect(menu->addAction(QStringLiteral("Sort Z to A")), &QAction::triggered, menu,
                     [run] { run(QStringLiteral("sortDescending"), ordered_json::object()); });
    QObject::connect(menu->addAction(QStringLiteral("Custom Sort...")), &QAction::triggered, menu, [open] { open(QStringLiteral("sort")); });
    menu->addSeparator();
    QObject::connect(menu->addAction(QStringLiteral("Filter")), &QAction::triggered, menu,
                     [run] { run(QStringLiteral("filter"), ordered_json::object()); });
    QObject::connect(menu->addAction(QStringLiteral("Clear")), &QAction::triggered, menu,
                     [run] { run(QStringLiteral("filterClear"), ordered_json::object()); });
    QObject::connect(menu->addAction(QStringLiteral("Reapply")), &QAction::triggered, menu,
                     [run] { run(QStringLiteral("filterReapply"), ordered_json::object()); });
}

} // namespace lekhora::sheet::ui
