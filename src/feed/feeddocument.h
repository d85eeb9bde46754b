#pragma once

// The control feed of the maker's web service and its normalised form.
//
// The document is a JSON object with (all optional) `rules` (rule key → {visible}), `settings`
// ({notice}) and `tests` (test objects). Normalising keeps what can be used and drops the rest:
// a rule key is switched off only when its `visible` is exactly the boolean false; the notice is
// `settings.notice` when it is a text; each test object becomes a Test record or is dropped.
// A JSON array is accepted as the empty feed; anything else is not a feed.

#include "owntests/testrecord.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>
#include <vector>

namespace lekhora::feed {

// Bodies larger than this are not read as a feed at all.
inline constexpr qint64 kMaxFeedBytes = 5 * 1024 * 1024;
// Feed documents are a few levels deep; anything nested deeper than this is refused unread.
inline constexpr int kMaxFeedNesting = 64;

struct NormalisedFeed {
    std::vector<std::pair<QString, bool>> rules;  // in document order
    QString notice;
    std::vector<owntests::TestRecord> tests;      // in document order

    // True unless the feed switches the key off.
    bool isVisible(const QString& ruleKey) const { return !switchedOff.contains(ruleKey); }

    QSet<QString> switchedOff;
};

// The parsed document, when the bytes are JSON (not too large, not too deeply nested, valid
// UTF-8). Nothing otherwise.
std::optional<nlohmann::ordered_json> parseFeedJson(const QByteArray& bytes);

// The normalised feed of a parsed document; nothing when it is neither an object nor an array.
std::optional<NormalisedFeed> normaliseFeed(const nlohmann::ordered_json& document);
std::optional<NormalisedFeed> normaliseFeed(const QByteArray& bytes);

// One entry of `tests` as a Test record; nothing when `id`, `title`, `language` or `passage` is
// missing or of the wrong kind, the language is not exactly "English" or "Hindi", the passage is
// blank or longer than the passage limit.
std::optional<owntests::TestRecord> testRecordFromFeed(const nlohmann::ordered_json& test);

// {"rules": {key: visible}, "notice": text, "tests": [Test records]}.
nlohmann::ordered_json normalisedFeedToJson(const NormalisedFeed& feed);

} // namespace lekhora::feed
