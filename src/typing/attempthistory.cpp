/*
 * Reads saved attempts as a history: it sorts each one into typing, stenography or efficiency,
 * takes a board slug out of the preset id, applies the history filters and writes the list as CSV.
 * The kind and the board come only from text patterns in the preset id, the title and the
 * input-system label. filterAttempts and attemptsCsv both keep the list's order, and every text
 * cell of the CSV passes through csvText.
 */
#include "typing/attempthistory.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace lekhora::typing {

namespace {

const QString kExamPrefix = QStringLiteral("exam-cat-");
const QString kStenoPrefix = QStringLiteral("steno-cat-");
const QString kRemotePrefix = QStringLiteral("remote-");

// Strips a trailing "-english" or "-hindi"; when neither is there the slug is empty, so
// "cgl-hindi" gives "cgl" but "cgl" gives "".
QString withoutLanguage(const QString& rest)
{
    for (const char* suffix : {"-english", "-hindi"})
        if (rest.endsWith(QLatin1String(suffix)))
            return rest.chopped(int(qstrlen(suffix)));
    return {};
}

// The apostrophe is added before quoting, so =SUM(A1) becomes '=SUM(A1) and -1,5 becomes "'-1,5";
// inner double quotes are doubled, so a"b becomes "a""b".
QString csvText(QString text)
{
    if (!text.isEmpty()) {
        const QChar first = text.front();
        if (first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r')
            text.prepend(u'\'');
    }
    if (text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r')) {
        text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return u'"' + text + u'"';
    }
    return text;
}

// Infinite and NaN values are written as 0. The C locale keeps a point as the decimal separator
// whatever the user's locale, and 'g' with 15 digits writes 42.5 as 42.5.
QString csvNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    return QLocale::c().toString(value, 'g', 15);
}

} // namespace

QString attemptKindName(AttemptKind kind)
{
    switch (kind) {
    case AttemptKind::Typing:
        return QStringLiteral("typing");
    case AttemptKind::Stenography:
        return QStringLiteral("stenography");
    case AttemptKind::Efficiency:
        return QStringLiteral("efficiency");
    }
    // Reached only for a value outside the enum's three members.
    return {};
}

std::optional<AttemptKind> attemptKindFromName(const QString& name)
{
    for (AttemptKind k : {AttemptKind::Typing, AttemptKind::Stenography, AttemptKind::Efficiency})
        if (attemptKindName(k) == name)
            return k;
    return std::nullopt;
}

// Efficiency is tested before stenography, so an attempt that matches both counts as efficiency;
// one that matches neither is typing.
AttemptKind attemptKindOf(const storage::Attempt& a)
{
    if (a.presetId.startsWith(QLatin1String("word-efficiency:")) || a.presetId.startsWith(QLatin1String("excel-efficiency:"))
        || a.inputSystemLabel == QLatin1String("Efficiency"))
        return AttemptKind::Efficiency;
    if (a.presetId.startsWith(kStenoPrefix) || a.presetTitle.endsWith(QLatin1String(" (Dictation)")))
        return AttemptKind::Stenography;
    return AttemptKind::Typing;
}

QString boardSlugOf(const QString& presetId)
{
    if (presetId.startsWith(kExamPrefix))
        return withoutLanguage(presetId.mid(kExamPrefix.size()));
    if (presetId.startsWith(kStenoPrefix))
        return withoutLanguage(presetId.mid(kStenoPrefix.size()));
    if (presetId.startsWith(kRemotePrefix)) {
        // The search starts after the prefix, so "remote-42--ssc" gives "ssc"; an id without "--"
        // has no board.
        const qsizetype sep = presetId.indexOf(QLatin1String("--"), kRemotePrefix.size());
        if (sep > 0)
            return presetId.mid(sep + 2);
    }
    return {};
}

bool typedNothing(const storage::Attempt& a)
{
    // All three figures exactly zero mark an attempt with nothing typed, and attemptsCsv then
    // leaves its accuracy cell empty.
    return attemptKindOf(a) != AttemptKind::Efficiency && a.grossWpm == 0 && a.netWpm == 0 && a.accuracy == 0;
}

bool HistoryFilter::matches(const storage::Attempt& a) const
{
    if (kind && attemptKindOf(a) != *kind)
        return false;
    if (!language.isEmpty() && a.language != language)
        return false;
    // A board filter drops every attempt whose id yields no slug.
    if (!board.isEmpty() && boardSlugOf(a.presetId) != board)
        return false;
    switch (mode) {
    case ModeFilter::Any:
        return true;
    case ModeFilter::Exam:
        // Attempts saved without a mark are taken as they were recorded: an exam unless they
        // say otherwise; efficiency tests are always exams.
        return a.mode != QLatin1String("practice");
    case ModeFilter::Practice:
        return a.mode == QLatin1String("practice");
    }
    return true;
}

std::vector<int> filterAttempts(const QList<storage::Attempt>& attempts, const HistoryFilter& filter)
{
    std::vector<int> out;
    out.reserve(size_t(attempts.size()));
    for (int i = 0; i < attempts.size(); ++i)
        if (filter.matches(attempts.at(i)))
            out.push_back(i);
    return out;
}

QStringList boardsOf(const QList<storage::Attempt>& attempts)
{
    QStringList out;
    for (const storage::Attempt& a : attempts) {
        const QString slug = boardSlugOf(a.presetId);
        if (!slug.isEmpty())
            out += slug;
    }
    // Sorting puts equal slugs next to each other, and removeDuplicates then keeps one of each.
    out.sort();
    out.removeDuplicates();
    return out;
}

QByteArray attemptsCsv(const QList<storage::Attempt>& attempts)
{
    QString out = QStringLiteral(
        "id,created_at,kind,board,preset_id,preset_title,language,input_system,mode,official,duration_seconds,"
        "gross_wpm,net_wpm,accuracy,full_mistakes,half_mistakes,passed\r\n");
    // Each row has the header's 17 cells in the same order. The official cell is "yes" when no
    // reason is kept; otherwise it is "no: " plus the reason, passed through csvText.
    for (const storage::Attempt& a : attempts) {
        const bool nothing = typedNothing(a);
        const QStringList cells = {
            QString::number(a.id),
            csvText(a.createdAt),
            attemptKindName(attemptKindOf(a)),
            csvText(boardSlugOf(a.presetId)),
            csvText(a.presetId),
            csvText(a.presetTitle),
            csvText(a.language),
            csvText(a.inputSystemLabel),
            csvText(a.mode),
            a.unofficialReason.isEmpty() ? QStringLiteral("yes") : csvText(QStringLiteral("no: ") + a.unofficialReason),
            QString::number(a.durationSeconds),
            csvNumber(a.grossWpm),
            csvNumber(a.netWpm),
            nothing ? QString() : csvNumber(a.accuracy),
            csvNumber(a.fullMistakes),
            csvNumber(a.halfMistakes),
            a.passed ? QStringLiteral("yes") : QStringLiteral("no"),
        };
        out += cells.join(u',');
        out += QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

} // namespace lekhora::typing
