#pragma once

// Rule keys of the content feed: "section:" + section, "learn:" + course, "exam:" + board,
// "steno:" + board, "word:" / "excel:" + paper. The section gate closes an address when any key
// that guards it is switched off.

#include <QString>
#include <QStringList>
#include <QUrlQuery>

namespace lekhora::feed {

// The rule keys guarding an address: "/exams/ssc-cgl" → section:exam, exam:ssc-cgl;
// "/run/exam-cat-ssc-cgl-hindi" → section:exam, exam:ssc-cgl; "/run/…?mode=practice" →
// section:practice; "/dictation/steno-cat-cbi-steno-english" → section:steno, steno:cbi-steno;
// home, results and own tests → none.
QStringList ruleKeysFor(const QString& path, const QUrlQuery& query);

} // namespace lekhora::feed
