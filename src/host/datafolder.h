#pragma once

#include <QString>

namespace lekhora::host {

// The per-user data folder holding results.db, the preference store and the diagnostic log.
// Resolution order: an explicit override (--data-dir, tests), the LEKHORA_DATA_DIR environment
// variable, then QStandardPaths::AppDataLocation. The folder is created on demand.
QString dataFolder();
QString dataFilePath(const QString& name);

void setDataFolderOverride(const QString& path);
QString dataFolderOverride();

// Scans argv for "--data-dir DIR" / "--data-dir=DIR", applies it and removes it from the list.
void applyDataDirArgument(QStringList& arguments);

} // namespace lekhora::host
