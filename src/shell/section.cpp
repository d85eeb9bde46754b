#include "shell/section.h"

#include "shell/address.h"

#include <array>

namespace lekhora::shell {

namespace {

const std::array<SectionInfo, 7>& table()
{
    static const std::array<SectionInfo, 7> sections = {{
        {Section::Home, QStringLiteral("home"), QStringLiteral("Home"), QStringLiteral("🏠"), QStringLiteral("section-home"),
         QStringLiteral("#4f46e5"), QStringLiteral("#eef2ff"), QStringLiteral("#c7d2fe"), QStringLiteral("#3730a3")},
        {Section::Learn, QStringLiteral("learn"), QStringLiteral("Learn Typing"), QStringLiteral("🎓"),
         QStringLiteral("section-learn"), QStringLiteral("#7c3aed"), QStringLiteral("#f5f3ff"), QStringLiteral("#ddd6fe"),
         QStringLiteral("#5b21b6")},
        {Section::Practice, QStringLiteral("practice"), QStringLiteral("Quick Practice"), QStringLiteral("⌨️"),
         QStringLiteral("section-practice"), QStringLiteral("#2563eb"), QStringLiteral("#eff6ff"), QStringLiteral("#bfdbfe"),
         QStringLiteral("#1e40af")},
        {Section::Exam, QStringLiteral("exam"), QStringLiteral("Exam Simulator"), QStringLiteral("📝"),
         QStringLiteral("section-exam"), QStringLiteral("#ea580c"), QStringLiteral("#fff7ed"), QStringLiteral("#fed7aa"),
         QStringLiteral("#9a3412")},
        {Section::Steno, QStringLiteral("steno"), QStringLiteral("Stenography"), QStringLiteral("🎙️"),
         QStringLiteral("section-steno"), QStringLiteral("#0d9488"), QStringLiteral("#f0fdfa"), QStringLiteral("#99f6e4"),
         QStringLiteral("#115e59")},
        {Section::Efficiency, QStringLiteral("efficiency"), QStringLiteral("Word / Excel Efficiency"), QStringLiteral("📊"),
         QStringLiteral("section-efficiency"), QStringLiteral("#16a34a"), QStringLiteral("#f0fdf4"), QStringLiteral("#bbf7d0"),
         QStringLiteral("#166534")},
        {Section::Results, QStringLiteral("results"), QStringLiteral("My Results"), QStringLiteral("🏆"),
         QStringLiteral("section-results"), QStringLiteral("#e11d48"), QStringLiteral("#fff1f2"), QStringLiteral("#fecdd3"),
         QStringLiteral("#9f1239")},
    }};
    return sections;
}

} // namespace

const SectionInfo& sectionInfo(Section section) { return table()[size_t(section)]; }

std::optional<Section> sectionFromName(const QString& name)
{
    for (const SectionInfo& info : table())
        if (info.name == name)
            return info.section;
    return std::nullopt;
}

Section sectionOf(const QString& path, const QUrlQuery& query)
{
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString first = parts.isEmpty() ? QString() : parts.first();
    if (first == QLatin1String("learn"))
        return Section::Learn;
    if (first == QLatin1String("practice"))
        return Section::Practice;
    if (first == QLatin1String("exams"))
        return Section::Exam;
    if (first == QLatin1String("run"))
        return query.queryItemValue(QStringLiteral("mode"), QUrl::FullyDecoded) == QLatin1String("practice")
                   ? Section::Practice
                   : Section::Exam;
    if (first == QLatin1String("stenography") || first == QLatin1String("dictation"))
        return Section::Steno;
    if (first == QLatin1String("efficiency"))
        return Section::Efficiency;
    if (first == QLatin1String("results"))
        return Section::Results;
    return Section::Home;
}

Section sectionOf(const Address& address) { return sectionOf(address.path, address.query); }

} // namespace lekhora::shell
