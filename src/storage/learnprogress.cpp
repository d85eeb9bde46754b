/*
 * Keeps each course's lesson, word and paragraph position as one member of a single JSON object
 * stored under one key. Reading picks out the course's member and takes each index only when it is
 * an integral number that fits in int. Writing reads the whole object again and replaces only this
 * course's member, so other courses' entries survive.
 */
#include "storage/learnprogress.h"

#include "storage/jsonvalue.h"

#include <limits>

namespace lekhora::storage {

using nlohmann::ordered_json;

namespace {

int indexField(const ordered_json& entry, const char* member)
{
    const std::optional<qint64> n = jsonInteger(entry, member);
    // A missing, fractional or out-of-range value reads as 0 instead of being truncated;
    // 3000000000, for example, gives 0.
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return 0;
    return int(*n);
}

} // namespace

LearnProgress readLearnProgress(KeyValueStore& store, const QString& course)
{
    LearnProgress p;
    const std::optional<ordered_json> v = readJsonValue(store, LearnProgress::storeKey());
    if (!v || !v->is_object())
        return p;
    const auto it = v->find(course.toStdString());
    if (it == v->end() || !it->is_object())
        return p;
    p.lessonIdx = indexField(*it, "lessonIdx");
    p.wordIdx = indexField(*it, "wordIdx");
    p.paraIdx = indexField(*it, "paraIdx");
    return p;
}

bool writeLearnProgress(KeyValueStore& store, const QString& course, const LearnProgress& p)
{
    std::optional<ordered_json> all = readJsonValue(store, LearnProgress::storeKey());
    // A stored value that is absent or not an object is replaced by an empty object, so the write
    // then keeps only this course.
    if (!all || !all->is_object())
        all = ordered_json::object();
    ordered_json entry = ordered_json::object();
    entry["lessonIdx"] = p.lessonIdx;
    entry["wordIdx"] = p.wordIdx;
    entry["paraIdx"] = p.paraIdx;
    (*all)[course.toStdString()] = std::move(entry);
    return writeJsonValue(store, LearnProgress::storeKey(), *all);
}

} // namespace lekhora::storage
