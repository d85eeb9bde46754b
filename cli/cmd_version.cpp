/*
 * Registers a "version" command that takes no arguments, prints the product name and version as a
 * two-space indented JSON object with "product" before "version", and exits 0.
 */
#include "command.h"

#include "host/version.h"

#include <nlohmann/json.hpp>

namespace lekhora::cli {
namespace {

int runVersion(const QStringList&)
{
    nlohmann::ordered_json out;
    out["product"] = host::productName().toStdString();
    out["version"] = host::version().toStdString();
    printJson(QByteArray::fromStdString(out.dump(2)));
    return 0;
}

const bool registered = registerCommand({QStringLiteral("version"), QStringLiteral("version"), runVersion, false,
     {QStringLiteral("Prints the program's version."),
      {},
      QStringLiteral("The version text.")}});

} // namespace
} // namespace lekhora::cli
