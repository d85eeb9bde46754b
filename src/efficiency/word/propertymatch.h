#pragma once

// Comparisons used by marking: loose equality (empty values alike, no-break spaces as spaces,
// optional case-blindness), strict equality, property specs and property sets.

#include "efficiency/papers/jsontext.h"

namespace lekhora::word {

using efficiency::Json;

// Empty values: absent (null pointer), null, false, 0, "", "0", "0pt", "0in", "0px".
bool isEmptyValue(const Json* value);

// Deep equality: numbers by value, strings exactly, arrays and objects member by member.
// Values nested deeper than a sane document are never equal (no unbounded recursion).
bool strictEqual(const Json* a, const Json* b);

// Deeply equal, or both empty, or two strings equal once no-break spaces are spaces (and, with
// `ignoreCase`, once lower-cased).
bool looseEqual(const Json* a, const Json& b, bool ignoreCase);

// A property spec: an array (any element), {"notIn": [...]}, {"regex": "..."} or a plain value.
bool matchesSpec(const Json* value, const Json& spec);

// A property set: member name → spec; every listed member must match (missing members are null).
// A set that is not an object matches anything.
bool matchesPropertySet(const Json* object, const Json& set);

} // namespace lekhora::word
