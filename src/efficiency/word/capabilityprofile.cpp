/*
 * Reads, writes and queries capability profiles against the ribbon's own tab, group and command
 * tables from ribbonTabs and commandIds. A profile holds only what is switched off, so queries
 * test absence from the disabled sets, a group is keyed "tab/group", and a command is checked
 * through the tab and group that contain it. readCapabilityProfile starts from the full profile
 * and switches things off from either the schema "2" form or the older list form, then narrows
 * fonts and bounds the sizes. capabilityProfileToJson writes the schema "2" form back with every
 * ribbon entry listed.
 */
#include "efficiency/word/capabilityprofile.h"

#include "efficiency/word/fontlist.h"
#include "efficiency/word/ribboncommands.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace lekhora::word {

using efficiency::jsonString;
using efficiency::numberOf;

namespace {

// Linear search of the whole ribbon; the first tab and group holding the id win, and groupOut is
// left untouched when nothing is found.
const RibbonTab* tabOfCommand(const QString& id, const RibbonGroup** groupOut)
{
    for (const RibbonTab& t : ribbonTabs())
        for (const RibbonGroup& g : t.groups)
            for (const RibbonCommand& c : g.commands)
                if (c.id == id) {
                    if (groupOut)
                        *groupOut = &g;
                    return &t;
                }
    return nullptr;
}

// Editing-command names of the older profile form, where they differ from the identifiers.
QString legacyCommandName(const QString& id)
{
    // Ids not in the table map to themselves. Several ids share one old name (dateTime and symbol
    // both map to insertText), so listing that name enables all of them.
    static const QHash<QString, QString> names{
        {"bullets", "insertUnorderedList"}, {"numbering", "insertOrderedList"}, {"decreaseIndent", "outdent"},
        {"increaseIndent", "indent"},       {"alignLeft", "justifyLeft"},        {"alignCenter", "justifyCenter"},
        {"alignRight", "justifyRight"},     {"justify", "justifyFull"},          {"replace", "findReplace"},
        {"insertTable", "insertHTML"},      {"dateTime", "insertText"},          {"symbol", "insertText"}};
    return names.value(id, id);
}

int sizeBound(const Json& value, int fallback)
{
    // Missing, non-numeric, infinite or NaN values give the fallback; others are rounded and
    // clamped to 1–1638, so 0.4 becomes 1 and 2000 becomes 1638.
    const auto n = numberOf(value);
    if (!n || !std::isfinite(*n))
        return fallback;
    return int(std::clamp(std::round(*n), 1.0, 1638.0));
}

bool isFalse(const Json& object, const char* member)
{
    const auto it = object.find(member);
    // Only an explicit boolean false counts; a missing member, true, or a non-boolean such as 0 or
    // "false" leaves the thing enabled.
    return it != object.end() && it->is_boolean() && !it->get<bool>();
}

} // namespace

bool CapabilityProfile::isTabEnabled(const QString& tab) const { return !disabledTabs.contains(tab); }

bool CapabilityProfile::isGroupEnabled(const QString& tab, const QString& group) const
{
    return isTabEnabled(tab) && !disabledGroups.contains(tab + QLatin1Char('/') + group);
}

bool CapabilityProfile::isCommandAvailable(const QString& commandId) const
{
    const RibbonGroup* group = nullptr;
    const RibbonTab* tab = tabOfCommand(commandId, &group);
    // A command absent from the ribbon is never available, whatever the disabled sets hold.
    if (!tab)
        return false;
    return isGroupEnabled(tab->id, group->id) && !disabledCommands.contains(commandId);
}

CapabilityProfile fullCapabilityProfile()
{
    CapabilityProfile p;
    p.fonts = fontList();
    return p;
}

CapabilityProfile readCapabilityProfile(const Json& value)
{
    // Starting from the full profile keeps anything the input omits enabled; a non-object input,
    // null included, returns it as is.
    CapabilityProfile p = fullCapabilityProfile();
    if (!value.is_object())
        return p;

    const auto schema = value.find("schemaVersion");
    // Only the string "2" selects the current form; a numeric 2 or any other value falls to the
    // older reading.
    const bool current = schema != value.end() && schema->is_string() && schema->get<std::string>() == "2";
    const auto tabs = value.find("tabs");
    if (current) {
        if (tabs != value.end() && tabs->is_object()) {
            for (auto t = tabs->begin(); t != tabs->end(); ++t) {
                if (!t->is_object())
                    continue;
                // Tab and group keys are stored as written, without checking them against the
                // ribbon.
                const QString tabId = QString::fromStdString(t.key());
                if (isFalse(*t, "enabled"))
                    p.disabledTabs.insert(tabId);
                const auto groups = t->find("groups");
                if (groups == t->end() || !groups->is_object())
                    continue;
                for (auto g = groups->begin(); g != groups->end(); ++g) {
                    if (!g->is_object())
                        continue;
                    if (isFalse(*g, "enabled"))
                        p.disabledGroups.insert(tabId + QLatin1Char('/') + QString::fromStdString(g.key()));
                    const auto options = g->find("options");
                    if (options == g->end() || !options->is_object())
                        continue;
                    // Only boolean false options count, and they disable the command id itself,
                    // which isCommandAvailable checks wherever that id appears.
                    for (auto o = options->begin(); o != options->end(); ++o)
                        if (o->is_boolean() && !o->get<bool>())
                            p.disabledCommands.insert(QString::fromStdString(o.key()));
                }
            }
        }
    } else {
        // Older form: enabled tabs and editing-command names are listed; File and Design are off.
        QSet<QString> enabledTabs;
        if (tabs != value.end() && tabs->is_array())
            for (const Json& t : *tabs)
                enabledTabs.insert(jsonString(t));
        QSet<QString> enabledCommands;
        const auto commands = value.find("commands");
        if (commands != value.end() && commands->is_array())
            for (const Json& c : *commands)
                enabledCommands.insert(jsonString(c));
        // In the older form a tab is enabled only when listed, and File and Design are disabled
        // even when listed; a missing `tabs` array disables every tab.
        for (const RibbonTab& t : ribbonTabs())
            if (!enabledTabs.contains(t.id) || t.id == QLatin1String("File") || t.id == QLatin1String("Design"))
                p.disabledTabs.insert(t.id);
        // Each ribbon command stays enabled only when its legacy name is listed; e.g. alignLeft
        // needs "justifyLeft" in `commands`.
        for (const QString& id : commandIds())
            if (!enabledCommands.contains(legacyCommandName(id)))
                p.disabledCommands.insert(id);
    }

    const auto fonts = value.find("fonts");
    if (fonts != value.end() && fonts->is_array()) {
        QStringList kept;
        for (const Json& f : *fonts) {
            const QString name = jsonString(f);
            // A font must be in the font list and is kept once, in the profile's order; if none
            // survive, the full list from fullCapabilityProfile stays.
            if (isListedFont(name) && !kept.contains(name))
                kept += name;
        }
        if (!kept.isEmpty())
            p.fonts = kept;
    }
    // A missing member reads as null, which sizeBound turns into the fallback.
    p.fontSizeMin = sizeBound(value.value("fontSizeMin", Json()), 1);
    // The maximum is raised to at least the minimum, so a minimum of 20 and a maximum of 10 read
    // as 20–20.
    p.fontSizeMax = std::max(p.fontSizeMin, sizeBound(value.value("fontSizeMax", Json()), 1638));
    return p;
}

Json capabilityProfileToJson(const CapabilityProfile& profile)
{
    Json tabs = Json::object();
    for (const RibbonTab& t : ribbonTabs()) {
        Json groups = Json::object();
        for (const RibbonGroup& g : t.groups) {
            Json options = Json::object();
            for (const RibbonCommand& c : g.commands)
                options[c.id.toStdString()] = !profile.disabledCommands.contains(c.id);
            Json group = Json::object();
            group["enabled"] = !profile.disabledGroups.contains(t.id + QLatin1Char('/') + g.id);
            group["options"] = std::move(options);
            groups[g.id.toStdString()] = std::move(group);
        }
        Json tab = Json::object();
        // Tabs use isTabEnabled while groups test the set directly, so a group inside a disabled
        // tab is written enabled unless it is disabled itself.
        tab["enabled"] = profile.isTabEnabled(t.id);
        tab["groups"] = std::move(groups);
        tabs[t.id.toStdString()] = std::move(tab);
    }
    Json out = Json::object();
    out["schemaVersion"] = "2";
    out["tabs"] = std::move(tabs);
    Json fonts = Json::array();
    for (const QString& f : profile.fonts)
        fonts.push_back(f.toStdString());
    out["fonts"] = std::move(fonts);
    out["fontSizeMin"] = profile.fontSizeMin;
    out["fontSizeMax"] = profile.fontSizeMax;
    return out;
}

} // namespace lekhora::word
