#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace lekhora::sheet {

class FunctionCall;
struct Value;
using FunctionImpl = Value (*)(FunctionCall&);

// One entry of the function list shown by formula completion and the Insert Function dialog.
struct FunctionInfo {
    QString name;
    QString category;
    QString syntax;
    QString description;
    FunctionImpl impl = nullptr;
};

// The 65 functions a formula may call, sorted by name.
const std::vector<FunctionInfo>& functionCatalogue();
// Index into functionCatalogue() by upper-case name; -1 when unknown.
int functionIndex(const QString& upperName);
const FunctionInfo* findFunction(const QString& name);   // any case

// Dialog categories in order ("Most Recently Used" and "All" are views), and the fixed
// "Most Recently Used" list.
const QStringList& functionCategories();
const QStringList& mostRecentlyUsedFunctions();
// The entries shown for a category view, in dialog order.
std::vector<const FunctionInfo*> functionsInCategory(const QString& category);

} // namespace lekhora::sheet
