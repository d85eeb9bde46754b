/*
 * Covers address parsing, the mapping from an address to a section, the section table's names and
 * colours, and the translation of web paths into app addresses. Address::parse turns text into a
 * path and a query, sectionOf reads both, and toAppAddress maps web-site paths onto the app's own
 * routes or onto home. The colour test checks readability with a relative-luminance contrast ratio
 * computed from the hex strings.
 */
#include "shell/address.h"
#include "shell/appaddress.h"
#include "shell/section.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

using namespace lekhora::shell;

TEST(Address, ParsesPathAndQuery)
{
    // The fragment is dropped by parse and absent from toString, while the query survives.
    const Address a = Address::parse(QStringLiteral("/run/rssb-ldc-english?mode=practice#top"));
    EXPECT_EQ(a.path, QStringLiteral("/run/rssb-ldc-english"));
    EXPECT_EQ(a.queryValue(QStringLiteral("mode")), QStringLiteral("practice"));
    EXPECT_EQ(a.segments(), (QStringList{QStringLiteral("run"), QStringLiteral("rssb-ldc-english")}));
    EXPECT_EQ(a.toString(), QStringLiteral("/run/rssb-ldc-english?mode=practice"));
    // An empty string becomes the root, and a missing leading slash is added.
    EXPECT_EQ(Address::parse(QString()).path, QStringLiteral("/"));
    EXPECT_EQ(Address::parse(QStringLiteral("exams")).path, QStringLiteral("/exams"));
    EXPECT_EQ(Address::parse(QStringLiteral("/own-tests?kind=steno")), Address::parse(QStringLiteral("/own-tests?kind=steno")));
    // Equality compares the query too, so the same path with and without one differs.
    EXPECT_NE(Address::parse(QStringLiteral("/own-tests?kind=steno")), Address::parse(QStringLiteral("/own-tests")));
}

TEST(Section, OfAddress)
{
    const struct {
        const char* address;
        Section section;
    } cases[] = {
        {"/", Section::Home},
        {"/learn/english", Section::Learn},
        {"/practice", Section::Practice},
        {"/exams/ssc-chsl", Section::Exam},
        {"/run/exam-cat-ssc-chsl-english", Section::Exam},
        {"/run/rssb-ldc-english?mode=practice", Section::Practice},
        {"/run/x?mode=exam", Section::Exam},
        {"/stenography/exams/cbi-steno", Section::Steno},
        {"/dictation/steno-cat-cbi-steno-english", Section::Steno},
        {"/efficiency/word2013/letter", Section::Efficiency},
        {"/results", Section::Results},
        {"/own-tests?kind=steno", Section::Home},
        {"/nowhere", Section::Home},
    };
    // A run address counts as Exam unless its mode query says practice, and any path no section
    // claims falls back to Home, own tests included.
    for (const auto& c : cases)
        EXPECT_EQ(sectionOf(Address::parse(QString::fromLatin1(c.address))), c.section) << c.address;
}

namespace {

// WCAG relative luminance and contrast ratio of two "#rrggbb" colours.
double luminance(const QString& hex)
{
    // Reads the two hex digits at the given index and scales them to 0..1, then linearises: values
    // up to 0.03928 are divided by 12.92, larger ones raised to the power 2.4.
    auto channel = [&hex](int at) {
        const double c = hex.mid(at, 2).toInt(nullptr, 16) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // Channels start at 1, 3 and 5, after the hash; white gives 1.0 and black 0.0.
    return 0.2126 * channel(1) + 0.7152 * channel(3) + 0.0722 * channel(5);
}

double contrast(const QString& a, const QString& b)
{
    const double la = luminance(a), lb = luminance(b);
    // The lighter luminance goes on top: white on black gives (1 + 0.05) / (0 + 0.05) = 21, and
    // equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

TEST(Section, LabelsAndColours)
{
    EXPECT_EQ(sectionInfo(Section::Efficiency).label, QStringLiteral("Word / Excel Efficiency"));
    EXPECT_EQ(sectionFromName(QStringLiteral("steno")), Section::Steno);
    // Only the short name is accepted; the longer word gives no section.
    EXPECT_FALSE(sectionFromName(QStringLiteral("stenography")).has_value());

    // Each section is told apart by its own accent, and every shade is readable where it is used:
    // ink text on the soft background, white button text on the accent.
    static const QRegularExpression colour(QStringLiteral("^#[0-9a-f]{6}$"));
    QSet<QString> accents;
    for (Section s : {Section::Home, Section::Learn, Section::Practice, Section::Exam, Section::Steno,
                      Section::Efficiency, Section::Results}) {
        const SectionInfo& info = sectionInfo(s);
        EXPECT_EQ(info.section, s);
        EXPECT_EQ(sectionFromName(info.name), s) << info.name.toStdString();
        for (const QString& c : {info.accent, info.soft, info.border, info.ink})
            EXPECT_TRUE(colour.match(c).hasMatch()) << info.name.toStdString() << " " << c.toStdString();
        accents.insert(info.accent);
        // Ink text on the soft background needs a ratio of at least 4.5, and white button text on
        // the accent at least 3.0.
        EXPECT_GE(contrast(info.ink, info.soft), 4.5) << info.name.toStdString();
        EXPECT_GE(contrast(QStringLiteral("#ffffff"), info.accent), 3.0) << info.name.toStdString();
        // The border must be darker than the soft fill it surrounds.
        EXPECT_GT(luminance(info.soft), luminance(info.border)) << info.name.toStdString();
    }
    // Seven sections with seven distinct accents.
    EXPECT_EQ(accents.size(), 7);
}

TEST(AppAddress, FromWebPaths)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"/typing/exams/category/ssc-chsl", "/exams/ssc-chsl"},
        {"/typing/exams/category/", "/exams"},
        {"/typing/exams", "/exams"},
        {"/typing/exams/whatever", "/exams"},
        {"/typing/practice/stenography/hindi", "/stenography"},
        {"/typing/learn", "/learn"},
        {"/typing/word-efficiency/paper-1", "/efficiency"},
        {"/typing/excel-efficiency", "/efficiency"},
        {"/exams/ssc-cgl", "/exams/ssc-cgl"},
        {"/results", "/results"},
        {"/own-tests?kind=steno", "/own-tests?kind=steno"},
        {"/dictation/abc", "/dictation/abc"},
        {"/resultsx", "/"},
        {"/about", "/"},
        {"", "/"},
    };
    // Web paths under the typing prefix collapse to the nearest app route, and app paths pass
    // through with their query. Anything else goes home, including a path that merely starts with
    // "results".
    for (const auto& c : cases)
        EXPECT_EQ(toAppAddress(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    // Only a full web URL counts as external; app paths are handled inside the app.
    EXPECT_TRUE(isExternalTarget(QStringLiteral("https://example.com")));
    EXPECT_FALSE(isExternalTarget(QStringLiteral("/exams")));
}
