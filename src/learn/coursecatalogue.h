#pragma once

#include "learn/coursesource.h"

#include <QString>

#include <functional>
#include <vector>

namespace lekhora::learn {

// The three steps of a course that have items, in screen order.
enum class ItemKind { Lesson, WordSet, Paragraph };

QString itemKindName(ItemKind kind); // "lesson", "wordSet", "paragraph"

// One practice item: the source title unchanged and the exact text the student types.
struct CatalogueItem {
    QString title;
    QString target;
};

struct CourseCatalogue {
    QString course;
    std::vector<CatalogueItem> lessons;
    std::vector<CatalogueItem> wordSets;
    std::vector<CatalogueItem> paragraphs;

    const std::vector<CatalogueItem>& items(ItemKind kind) const;
};

// Turns one source text (a drill, a word or a paragraph) into the text that is typed.
using TextConverter = std::function<QString(const QString&)>;

// Builds the items: a lesson's drills converted and joined by three spaces, a word set's words
// converted and joined by one space, a paragraph's text converted.
CourseCatalogue buildCatalogue(const CourseSource& source, const TextConverter& convert);

// The converter of a course: Kruti Dev key sequences for the Hindi course, unchanged text for
// English.
TextConverter courseTextConverter(const QString& courseId);

// The built-in catalogue of a course, built on first use and kept for the whole run; an empty
// catalogue for an unknown course.
const CourseCatalogue& catalogue(const QString& courseId);

} // namespace lekhora::learn
