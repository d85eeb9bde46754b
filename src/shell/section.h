#pragma once

#include <QString>
#include <QUrlQuery>

#include <optional>

namespace lekhora::shell {

struct Address;

// Every address belongs to one section, which names it in the header and colours the frame.
enum class Section { Home, Learn, Practice, Exam, Steno, Efficiency, Results };

struct SectionInfo {
    Section section;
    QString name;         // "home", "learn", … (also the item of the "section:" rule key)
    QString label;        // "Learn Typing"
    QString icon;         // the section's emoji, e.g. for accessible names
    QString iconName;     // compiled-in SVG icon, host::iconResource(iconName)
    QString accent;       // "#7c3aed"
    QString soft;         // background shade
    QString border;       // border shade
    QString ink;          // dark ink shade
};

const SectionInfo& sectionInfo(Section section);
std::optional<Section> sectionFromName(const QString& name);

// The section of an address, decided by its first path part: "learn", "practice", "exams",
// "run" (practice with mode=practice, else exam), "stenography"/"dictation", "efficiency",
// "results"; anything else is home.
Section sectionOf(const QString& path, const QUrlQuery& query);
Section sectionOf(const Address& address);

} // namespace lekhora::shell
