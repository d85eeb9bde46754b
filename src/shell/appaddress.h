#pragma once

#include <QString>

namespace lekhora::shell {

// Turns a "back" or "return" target given as one of the maker's web paths into an application
// address: "/typing/exams/category/NAME" → "/exams/NAME", "/typing/exams…" → "/exams",
// "/typing/practice/stenography…" → "/stenography", "/typing/learn…" → "/learn",
// "/typing/word-efficiency…" and "/typing/excel-efficiency…" → "/efficiency"; application paths
// ("/exams", "/stenography", "/learn", "/efficiency", "/results", "/run", "/dictation",
// "/own-tests", each followed by "/", a query or the end) stay as they are; anything else → "/".
QString toAppAddress(const QString& path);

// Whether a target is a web address to hand to the system's browser instead ("http:", "https:").
bool isExternalTarget(const QString& target);

} // namespace lekhora::shell
