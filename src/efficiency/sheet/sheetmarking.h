#pragma once

#include "efficiency/sheet/sheetdocument.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <vector>

namespace lekhora::sheet {

// One part of a multi-part question as marked.
struct PartMark {
    QString label;
    double weight = 0;
    bool counted = false;   // at least one of its rules was not already satisfied
    bool passed = false;
};

// A question as marked: by parts when its rules carry two or more part labels that the instruction
// shows, otherwise whole.
struct QuestionMark {
    int questionNumber = 0;
    double marks = 0;    // maximum
    double earned = 0;   // 0 … marks, two decimals
    bool byParts = false;
    std::vector<PartMark> parts;
};

// Marks one question of a paper: the submitted document against the question's rules, setting aside
// the rules the untouched working sheet already satisfies.
QuestionMark markQuestion(const SheetDocument& submitted, const nlohmann::ordered_json& rules, double marks,
                          const SheetDocument& working, const QString& instruction, int questionNumber = 0);

// One rule (criteria rule or operation rule) against a document; nullptr fails every rule.
bool checkRule(const SheetDocument* doc, const nlohmann::ordered_json& rule);
// One criterion (`cells`, `merged`, `value`, `sheet`, `sameFormat`, `anyOf`, `allOf`).
bool checkCriterion(const SheetDocument& doc, const nlohmann::ordered_json& criterion);

// The working sheet as marking reads it: its cells and merged ranges as stored, no settings.
SheetDocument workingSheetForMarking(const nlohmann::ordered_json& workingSnapshot);

// How many part markers ("a)" … "h)" at the start or after white space or "(") an instruction shows.
int countPartMarkers(const QString& instruction);

// A cell property as marking reads it (defaults applied as for comparison).
nlohmann::ordered_json cellPropertyForMarking(const CellRecord* cell, const QString& property);

// Rounds to two decimals, halves up.
double roundMarks(double x);

} // namespace lekhora::sheet
