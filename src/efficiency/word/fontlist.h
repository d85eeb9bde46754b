#pragma once

#include <QString>
#include <QStringList>

namespace lekhora::word {

// The 55 font families the editor offers, in menu order; the first two are the theme fonts.
const QStringList& fontList();
bool isListedFont(const QString& family);

// A theme font name stands for its family: "Calibri (Body)" → "Calibri",
// "Calibri Light (Headings)" → "Calibri Light"; other names are returned unchanged.
QString themeFontFamily(const QString& name);

} // namespace lekhora::word
