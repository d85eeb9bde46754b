#pragma once

#include "typing/comparisonentry.h"
#include "typing/scoringprofile.h"

#include <QStringList>

#include <string>
#include <vector>

namespace lekhora::typing::test {

// The profile of an English typing test: capitalization graded.
inline ScoringProfile englishTypingProfile()
{
    ScoringProfile p;
    p.capitalizationErrors = true;
    return p;
}

// A Hindi typing test: capitalization not graded, Hindi classes judged as spelling.
inline ScoringProfile hindiTypingProfile()
{
    ScoringProfile p;
    p.capitalizationErrors = false;
    return p;
}

// A stenography test: the Hindi difference classes are half mistakes of their own.
inline ScoringProfile stenographyProfile()
{
    ScoringProfile p;
    p.capitalizationErrors = false;
    p.matraErrors = true;
    p.halantErrors = true;
    p.genderErrors = true;
    p.vachanErrors = true;
    return p;
}

// "status original|typed [categories]" for each entry, to compare whole lists at a glance.
inline std::vector<std::string> describe(const std::vector<Entry>& entries)
{
    std::vector<std::string> out;
    for (const Entry& e : entries) {
        QString line = entryStatusName(e.status) + ' ' + e.original.value_or("-") + '|' + e.typed.value_or("-");
        if (!e.halfErrorCategories.empty()) {
            QStringList names;
            for (HalfErrorCategory c : e.halfErrorCategories)
                names << halfErrorCategoryName(c);
            line += " [" + names.join(',') + ']';
        }
        out.push_back(line.toStdString());
    }
    return out;
}

} // namespace lekhora::typing::test
