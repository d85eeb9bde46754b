#pragma once

// Which ribbon tabs, groups and commands, which fonts and which font sizes the editor offers for a
// paper. A profile only switches things off: anything it does not mention is enabled.

#include "efficiency/papers/jsontext.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace lekhora::word {

using efficiency::Json;

struct CapabilityProfile {
    QSet<QString> disabledTabs;       // tab identifiers
    QSet<QString> disabledGroups;     // "Tab/group"
    QSet<QString> disabledCommands;   // command identifiers
    QStringList fonts;                // offered fonts, in font-list order of the profile
    int fontSizeMin = 1;
    int fontSizeMax = 1638;

    bool isTabEnabled(const QString& tab) const;
    bool isGroupEnabled(const QString& tab, const QString& group) const;
    // A command is available when its tab, its group and itself are enabled.
    bool isCommandAvailable(const QString& commandId) const;
};

// Everything enabled, the whole font list, sizes 1 to 1638.
CapabilityProfile fullCapabilityProfile();

// Reads a profile (schema "2", or the older form with `tabs` and `commands` arrays); a missing or
// null profile is the full profile. Unknown fonts are dropped (all fonts when none is left); sizes
// are rounded, kept within 1–1638, and the maximum is raised to the minimum.
CapabilityProfile readCapabilityProfile(const Json& value);

// The profile in its schema "2" form, every tab, group and command listed.
Json capabilityProfileToJson(const CapabilityProfile& profile);

} // namespace lekhora::word
