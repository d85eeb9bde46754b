// The content feed's documents on the command line, for whoever runs the web service and wants
// to check what the application makes of them:
// `feed normalise FILE`: the normalised feed (rules, notice, tests as Test records);
// `feed rule-keys ADDRESS`: the rule keys that guard an address such as /run/ID?mode=practice;
// `feed preset ID --feed FILE`: the Preset a feed Preset id ("remote-…[--board]") becomes;
// `version-newer A B`: whether version A is newer than version B.

#include "command.h"
#include "context.h"

#include "shell/address.h"
#include "feed/feeddocument.h"
#include "feed/feedpresets.h"
#include "feed/rulekeys.h"
#include "feed/versioncompare.h"

#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

namespace lekhora::cli {
namespace {

using nlohmann::ordered_json;

const QString kUsage =
    QStringLiteral("feed normalise FILE | feed rule-keys ADDRESS | feed preset ID --feed FILE");

int usage() { return fail(QStringLiteral("usage: lekhora-cli ") + kUsage, 2); }

void print(const ordered_json& out)
{
    printJson(QByteArray::fromStdString(out.dump(2, ' ', false, ordered_json::error_handler_t::replace)));
}

// The feed document in a file ("-" for standard input), normalised.
bool readFeed(const QString& path, lekhora::feed::NormalisedFeed& feed, QString& error)
{
    QByteArray bytes;
    if (!readInput(path, bytes, error))
        return false;
    std::optional<lekhora::feed::NormalisedFeed> normalised = lekhora::feed::normaliseFeed(bytes);
    if (!normalised) {
        error = QStringLiteral("not a feed document (a JSON object or array of at most 5 MB): ") + path;
        return false;
    }
    feed = std::move(*normalised);
    return true;
}

int runNormalise(const QStringList& words)
{
    if (words.size() != 2)
        return usage();
    lekhora::feed::NormalisedFeed feed;
    QString error;
    if (!readFeed(words.at(1), feed, error))
        return fail(error);
    print(lekhora::feed::normalisedFeedToJson(feed));
    return 0;
}

int runRuleKeys(const QStringList& words)
{
    if (words.size() != 2)
        return usage();
    // An address is a path and a query, read as the screens read it ("//learn//english/" is
    // /learn/english): never as a URL, where a leading "//" would name a host.
    const shell::Address address = shell::Address::parse(words.at(1));
    ordered_json out = ordered_json::array();
    for (const QString& key : lekhora::feed::ruleKeysFor(address.path, address.query))
        out.push_back(key.toStdString());
    print(out);
    return 0;
}

int runPreset(Context& context, const QStringList& args, const QStringList& words)
{
    const QString feedFile = option(args, QStringLiteral("feed"));
    if (words.size() != 2 || feedFile.isEmpty())
        return usage();
    const QString& id = words.at(1);
    if (!lekhora::feed::parseFeedPresetId(id))
        return fail(QStringLiteral("not a feed Preset id (remote- + 36-character test id [+ --board]): ") + id, 2);
    lekhora::feed::NormalisedFeed feed;
    QString error;
    if (!readFeed(feedFile, feed, error))
        return fail(error);
    const std::optional<typing::Preset> preset = lekhora::feed::findFeedPreset(context.presets(), id, feed.tests);
    if (!preset)
        return fail(QStringLiteral("no feed test makes this Preset: ") + id);
    print(typing::presetToJson(*preset));
    return 0;
}

int runFeed(Context& context, const QStringList& args)
{
    const QStringList words = positional(args, {QStringLiteral("feed")});
    if (words.isEmpty())
        return usage();
    const QString& action = words.first();
    if (action == QLatin1String("normalise") || action == QLatin1String("normalize"))
        return runNormalise(words);
    if (action == QLatin1String("rule-keys"))
        return runRuleKeys(words);
    if (action == QLatin1String("preset"))
        return runPreset(context, args, words);
    return usage();
}

int runVersionNewer(const QStringList& args)
{
    const QStringList words = positional(args, {});
    if (words.size() != 2)
        return fail(QStringLiteral("usage: lekhora-cli version-newer A B"), 2);
    printJson(lekhora::feed::isVersionNewer(words.at(0), words.at(1)) ? QByteArray("true") : QByteArray("false"));
    return 0;
}

const bool registeredFeed = registerCommand({QStringLiteral("feed"), kUsage, runFeed, false,
     {QStringLiteral("Shows what the program makes of the content feed: the normalised feed, the rule keys of an address, a feed test's Preset."),
      {QStringLiteral("normalise FILE           the feed document normalised (rules, notice, tests); - for standard input"),
      QStringLiteral("rule-keys ADDRESS        the rule keys that guard a screen address such as /run/ID?mode=practice"),
      QStringLiteral("preset ID --feed FILE    the Preset a feed Preset id (remote-... [--board]) becomes")},
      QStringLiteral("JSON: the normalised feed, an array of rule keys, or the Preset.")}});
const bool registeredVersion =
    registerCommand({QStringLiteral("version-newer"), QStringLiteral("version-newer A B"), runVersionNewer, false,
     {QStringLiteral("Tells whether version A is newer than version B, as the update check decides."),
      {QStringLiteral("A B                      two version texts such as 1.4.2 and 1.10")},
      QStringLiteral("JSON: true or false.")}});

} // namespace
} // namespace lekhora::cli
