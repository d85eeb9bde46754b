#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace lekhora::learn {

inline const QString courseKrutiDev = QStringLiteral("krutidev");
inline const QString courseEnglish = QStringLiteral("english");

bool isCourseId(const QString& courseId);
// The input system a course is typed in: "hindi-krutidev-010" or "english-qwerty"; empty otherwise.
QString courseInputSystem(const QString& courseId);

// A course as written in content/lessons/<course>.json. Hindi texts are Unicode Devanagari except
// drills written directly as Kruti Dev key sequences. `keys` names the keys a lesson introduces and
// `afterLesson` the lesson (1-based) after which every key of a word set has been taught; both are
// teaching notes checked by the content tests and are not shown.
struct LessonSource {
    QString title;
    QString keys;
    QStringList drills;
};

struct WordSetSource {
    QString title;
    int afterLesson = 0;
    QStringList words;
};

struct ParagraphSource {
    QString title;
    QString text;
};

struct CourseSource {
    QString course;
    std::vector<LessonSource> lessons;
    std::vector<WordSetSource> wordSets;
    std::vector<ParagraphSource> paragraphs;
};

struct CourseSourceResult {
    std::optional<CourseSource> source;
    QString error;
};

CourseSourceResult parseCourseSource(const QByteArray& json);

// The compiled-in source of a course (":/lessons/<course>.json"); none for an unknown course or
// an unreadable file.
std::optional<CourseSource> builtInCourseSource(const QString& courseId);

} // namespace lekhora::learn
