/*
 * Holds one fixed table that describes each section: its name, label, emoji, icon name and four
 * colours. It answers lookups by enum value, by name and by address. The table is built on first
 * use and indexed by the enum's integer value, so its rows must follow the order of Section.
 * sectionOf looks only at the first path part, and for "run" also at the "mode" query item.
 */
#include "shell/section.h"

#include "shell/address.h"
#include "shell/palette.h"

#include <array>

namespace lekhora::shell {

namespace {

// A function-local static, so the QStrings are built on the first call rather than during static
// initialisation.
const std::array<SectionInfo, 7>& table()
{
    // Rows run Home through Results, matching the enum order that sectionInfo relies on. Each row
    // takes its hue's 600 shade as accent, 50 as soft, 200 as border and 800 as ink.
    static const std::array<SectionInfo, 7> sections = {{
        {Section::Home, QStringLiteral("home"), QStringLiteral("Home"), QStringLiteral("🏠"), QStringLiteral("section-home"),
         QString::fromLatin1(shell::palette::kIndigo600), QString::fromLatin1(shell::palette::kIndigo50), QString::fromLatin1(shell::palette::kIndigo200), QString::fromLatin1(shell::palette::kIndigo800)},
        {Section::Learn, QStringLiteral("learn"), QStringLiteral("Learn Typing"), QStringLiteral("🎓"),
         QStringLiteral("section-learn"), QString::fromLatin1(shell::palette::kViolet600), QString::fromLatin1(shell::palette::kViolet50), QString::fromLatin1(shell::palette::kViolet200),
         QString::fromLatin1(shell::palette::kViolet800)},
        {Section::Practice, QStringLiteral("practice"), QStringLiteral("Quick Practice"), QStringLiteral("⌨️"),
         QStringLiteral("section-practice"), QString::fromLatin1(shell::palette::kBlue600), QString::fromLatin1(shell::palette::kBlue50), QString::fromLatin1(shell::palette::kBlue200),
         QString::fromLatin1(shell::palette::kBlue800)},
        {Section::Exam, QStringLiteral("exam"), QStringLiteral("Exam Simulator"), QStringLiteral("📝"),
         QStringLiteral("section-exam"), QString::fromLatin1(shell::palette::kOrange600), QString::fromLatin1(shell::palette::kOrange50), QString::fromLatin1(shell::palette::kOrange200),
         QString::fromLatin1(shell::palette::kOrange800)},
        {Section::Steno, QStringLiteral("steno"), QStringLiteral("Stenography"), QStringLiteral("🎙️"),
         QStringLiteral("section-steno"), QString::fromLatin1(shell::palette::kTeal600), QString::fromLatin1(shell::palette::kTeal50), QString::fromLatin1(shell::palette::kTeal200),
         QString::fromLatin1(shell::palette::kTeal800)},
        {Section::Efficiency, QStringLiteral("efficiency"), QStringLiteral("Word / Excel Efficiency"), QStringLiteral("📊"),
         QStringLiteral("section-efficiency"), QString::fromLatin1(shell::palette::kGreen600), QString::fromLatin1(shell::palette::kGreen50), QString::fromLatin1(shell::palette::kGreen200),
         QString::fromLatin1(shell::palette::kGreen800)},
        {Section::Results, QStringLiteral("results"), QStringLiteral("My Results"), QStringLiteral("🏆"),
         QStringLiteral("section-results"), QString::fromLatin1(shell::palette::kRose600), QString::fromLatin1(shell::palette::kRose50), QString::fromLatin1(shell::palette::kRose200),
         QString::fromLatin1(shell::palette::kRose800)},
    }};
    return sections;
}

} // namespace

// The enum's integer value is the row index. For example, Section::Exam is 3, so it returns the
// fourth row, the orange one.
const SectionInfo& sectionInfo(Section section) { return table()[size_t(section)]; }

std::optional<Section> sectionFromName(const QString& name)
{
    // Checks the seven rows in order and compares names exactly. "Learn" or "exams" therefore find
    // no row and give std::nullopt.
    for (const SectionInfo& info : table())
        if (info.name == name)
            return info.section;
    return std::nullopt;
}

Section sectionOf(const QString& path, const QUrlQuery& query)
{
    // Skipping empty parts makes "/learn", "learn" and "//learn/" all start with "learn". "/"
    // gives no parts at all, so its empty first part falls through to Home.
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString first = parts.isEmpty() ? QString() : parts.first();
    if (first == QLatin1String("learn"))
        return Section::Learn;
    if (first == QLatin1String("practice"))
        return Section::Practice;
    if (first == QLatin1String("exams"))
        return Section::Exam;
    // Only a fully decoded mode of exactly "practice" picks Practice. "/run?mode=exam", "/run" and
    // "/run?mode=Practice" all give Exam.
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

// Applies the same rules to the address's own path and query.
Section sectionOf(const Address& address) { return sectionOf(address.path, address.query); }

} // namespace lekhora::shell
