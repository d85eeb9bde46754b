#include "shell/address.h"
#include "shell/appaddress.h"
#include "shell/section.h"

#include <gtest/gtest.h>

using namespace lekhora::shell;

TEST(Address, ParsesPathAndQuery)
{
    const Address a = Address::parse(QStringLiteral("/run/rssb-ldc-english?mode=practice#top"));
    EXPECT_EQ(a.path, QStringLiteral("/run/rssb-ldc-english"));
    EXPECT_EQ(a.queryValue(QStringLiteral("mode")), QStringLiteral("practice"));
    EXPECT_EQ(a.segments(), (QStringList{QStringLiteral("run"), QStringLiteral("rssb-ldc-english")}));
    EXPECT_EQ(a.toString(), QStringLiteral("/run/rssb-ldc-english?mode=practice"));
    EXPECT_EQ(Address::parse(QString()).path, QStringLiteral("/"));
    EXPECT_EQ(Address::parse(QStringLiteral("exams")).path, QStringLiteral("/exams"));
    EXPECT_EQ(Address::parse(QStringLiteral("/own-tests?kind=steno")), Address::parse(QStringLiteral("/own-tests?kind=steno")));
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
    for (const auto& c : cases)
        EXPECT_EQ(sectionOf(Address::parse(QString::fromLatin1(c.address))), c.section) << c.address;
}

TEST(Section, LabelsAndColours)
{
    EXPECT_EQ(sectionInfo(Section::Efficiency).label, QStringLiteral("Word / Excel Efficiency"));
    EXPECT_EQ(sectionInfo(Section::Results).accent, QStringLiteral("#e11d48"));
    EXPECT_EQ(sectionInfo(Section::Steno).soft, QStringLiteral("#f0fdfa"));
    EXPECT_EQ(sectionInfo(Section::Exam).ink, QStringLiteral("#9a3412"));
    EXPECT_EQ(sectionFromName(QStringLiteral("steno")), Section::Steno);
    EXPECT_FALSE(sectionFromName(QStringLiteral("stenography")).has_value());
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
    for (const auto& c : cases)
        EXPECT_EQ(toAppAddress(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    EXPECT_TRUE(isExternalTarget(QStringLiteral("https://example.com")));
    EXPECT_FALSE(isExternalTarget(QStringLiteral("/exams")));
}
