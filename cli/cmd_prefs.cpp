// `prefs get KEY`, `prefs set KEY VALUE` (or `--stdin` for the value), `prefs remove KEY`: the
// persisted preference store of the data folder. Values are texts, most of them JSON documents.

#include "command.h"

#include "storage/preferencestore.h"

#include <nlohmann/json.hpp>

namespace lekhora::cli {
namespace {

using nlohmann::ordered_json;

// Reads, writes or deletes one key of the preference store through a PreferenceStore made for each
// run, and echoes the key and the result as JSON. runPrefs takes the action and the key from the
// first two positional words and checks the word count for each action; any other combination ends
// in usage(). kUsage is the single usage text, shared by usage() and the command's registration.
const QString kUsage = QStringLiteral("prefs get KEY | prefs set KEY VALUE|--stdin | prefs remove KEY");

int usage() { return fail(QStringLiteral("usage: lekhora-cli ") + kUsage, 2); }

void print(const ordered_json& out)
{
    // error_handler_t::replace makes dump substitute invalid UTF-8 in stored values instead of
    // throwing.
    printJson(QByteArray::fromStdString(out.dump(2, ' ', false, ordered_json::error_handler_t::replace)));
}

int runPrefs(const QStringList& args)
{
    const QStringList words = positional(args, {});
    if (words.size() < 2)
        return usage();
    const QString& action = words.at(0);
    const QString& key = words.at(1);
    // An empty key, as in `prefs get ""`, is refused before the store is opened.
    if (key.isEmpty())
        return fail(QStringLiteral("the key must not be empty"), 2);
    storage::PreferenceStore store;
    ordered_json out = ordered_json::object();
    out["key"] = key.toStdString();

    if (action == QLatin1String("get") && words.size() == 2) {
        const std::optional<QString> value = store.getItem(key);
        // An absent key prints "value": null rather than failing.
        out["value"] = value ? ordered_json(value->toStdString()) : ordered_json(nullptr);
        print(out);
        return 0;
    }
    if (action == QLatin1String("set")) {
        QString value;
        // --stdin counts only when no value word is given; `prefs set K V --stdin` stores V.
        if (hasFlag(args, QStringLiteral("stdin")) && words.size() == 2) {
            QByteArray bytes;
            QString error;
            if (!readInput(QStringLiteral("-"), bytes, error))
                return fail(error);
            // The line break that ends piped or typed input is not part of the value.
            while (bytes.endsWith('\n') || bytes.endsWith('\r'))
                bytes.chop(1);
            // After the loop, input such as "on\r\n\n" is stored as "on"; the remaining bytes are
            // decoded as UTF-8.
            value = QString::fromUtf8(bytes);
        } else if (words.size() == 3) {
            value = words.at(2);
        } else {
            return usage();
        }
        // A failed write names the store's file and prints no JSON.
        if (!store.setItem(key, value))
            return fail(QStringLiteral("cannot write ") + store.filePath());
        out["value"] = value.toStdString();
        print(out);
        return 0;
    }
    if (action == QLatin1String("remove") && words.size() == 2) {
        if (!store.removeItem(key))
            return fail(QStringLiteral("cannot write ") + store.filePath());
        out["removed"] = true;
        print(out);
        return 0;
    }
    // Reached for an unknown action or a wrong word count, such as `prefs get K extra`.
    return usage();
}

const bool registered = registerCommand({QStringLiteral("prefs"), kUsage, runPrefs, false,
     {QStringLiteral("Reads or writes one key of the data folder's preference store."),
      {QStringLiteral("get KEY                  the value stored under KEY (null when absent)"),
      QStringLiteral("set KEY VALUE            store VALUE under KEY (other programs' keys are kept)"),
      QStringLiteral("set KEY --stdin          store standard input (without its final line break)"),
      QStringLiteral("remove KEY               delete KEY")},
      QStringLiteral("JSON: {\"key\", \"value\"} for get and set, {\"key\", \"removed\": true} for remove.")}});

} // namespace
} // namespace lekhora::cli
