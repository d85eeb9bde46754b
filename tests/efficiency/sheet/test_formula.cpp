/*
 * Checks the formula engine by evaluating formula text with evalIn against small cell stores from
 * sheetOf and comparing the displayed result as text. The cases cover precedence, the error
 * values, limits on nesting, tree height and text length, empty-cell conversions, criteria,
 * lookup, maths, statistics, text and date functions, and defined names. The remaining tests
 * exercise the function catalogue and the text helpers that shift references and complete function
 * names.
 */
#include "sheetfixture.h"

#include "efficiency/sheet/formulaparser.h"
#include "efficiency/sheet/formulatext.h"
#include "efficiency/sheet/functioncatalogue.h"

#include <gtest/gtest.h>

using namespace lekhora::sheet;
using namespace lekhora::sheet::test;

namespace {

// One evaluation case: the formula as typed and the text the cell should display.
struct Case {
    const char* formula;
    const char* expected;
};

// All cases share one cell store and one set of defined names; because the result is compared as
// display text, "=0.1+0.2" must show exactly "0.3".
void expectAll(const CellStore& cells, std::initializer_list<Case> cases, const DefinedNames& names = {})
{
    for (const Case& c : cases)
        EXPECT_EQ(evalIn(cells, QString::fromUtf8(c.formula), names), QString::fromUtf8(c.expected)) << c.formula;
}

} // namespace

TEST(Formula, OperatorsAndPrecedence)
{
    // Worked precedence: "2^3^2" is (2^3)^2 = 64, unary minus binds before ^ so "-2^2" is 4, +
    // binds before & so "1&2+3" joins "1" and "5", and = is lowest so "1+2=3" is TRUE.
    expectAll({}, {
        {"=2^3^2", "64"}, {"=-2^2", "4"}, {"=2^-1", "0.5"}, {"=50%", "0.5"}, {"=1/0", "#DIV/0!"},
        {"=POWER(0,-1)", "#NUM!"}, {"=1+2*3", "7"}, {"=(1+2)*3", "9"}, {"=1&2+3", "15"}, {"=1+2=3", "TRUE"},
        {"=--5", "5"}, {"=200%%", "0.02"}, {"=\"a\"\"b\"", "a\"b"}, {"=1E400", "#NUM!"}, {"=0.1+0.2", "0.3"},
        {"=\"10\"<\"9\"", "TRUE"}, {"=1=\"1\"", "TRUE"}, {"=TRUE=\"true\"", "TRUE"},
    });
}

TEST(Formula, SyntaxErrors)
{
    // An empty argument or a leading operator gives #NAME?, while unbalanced parentheses, two
    // adjacent values or a trailing operator give #ERROR!; IFERROR with a fallback catches both
    // kinds, but IFERROR with one argument is itself #ERROR!.
    expectAll({}, {
        {"=SUM(1,,2)", "#NAME?"}, {"=*2", "#NAME?"}, {"=SUM(1,2", "#ERROR!"}, {"=1 2", "#ERROR!"},
        {"=(1))", "#ERROR!"}, {"=Sheet1!A1", "#NAME?"}, {"=1+", "#ERROR!"}, {"=NOSUCH(1)", "#NAME?"},
        {"=A1:5", "#REF!"}, {"=#REF!+1", "#NAME?"}, {"=\"open", "#NAME?"}, {"=1.", "#NAME?"},
        {"=my_name", "#NAME?"}, {"=IFERROR(1,1/0)", "#DIV/0!"}, {"=IFERROR(1/0)", "#ERROR!"},
        {"=IFERROR(SUM(1,,2),7)", "7"}, {"=IFERROR(1+,7)", "7"}, {"=IFERROR(NOSUCH(),\"x\")", "x"},
    });
}

TEST(Formula, NestingAndTextAreCapped)
{
    // 5000 nested parentheses and 100,000 unary minus signs must both end in #ERROR! rather than
    // running out of stack.
    const QString deep = QStringLiteral("=") + QString(5000, u'(') + u'1' + QString(5000, u')');
    EXPECT_EQ(evalIn({}, deep), QStringLiteral("#ERROR!"));
    const QString signs = QStringLiteral("=") + QString(100000, u'-') + u'1';
    EXPECT_EQ(evalIn({}, signs), QStringLiteral("#ERROR!"));
    // REPT refuses a result that is too long, accepts a count given as text ("2000" gives 4000
    // characters), and the joined 33,000 characters are also refused.
    EXPECT_EQ(evalIn({}, QStringLiteral("=REPT(\"ab\",1E9)")), QStringLiteral("#VALUE!"));
    EXPECT_EQ(evalIn({}, QStringLiteral("=LEN(REPT(\"ab\",\"2000\"))")), QStringLiteral("4000"));
    EXPECT_EQ(evalIn({}, QStringLiteral("=REPT(\"x\",30000)&REPT(\"y\",3000)")), QStringLiteral("#VALUE!"));
    // A long text result is stored cut to 1000 characters.
    EXPECT_EQ(evalIn({}, QStringLiteral("=REPT(\"x\",1500)")).size(), 1000);
}

TEST(Formula, LongOperatorChainsAreCapped)
{
    // Chains of binary operators build trees as tall as they are long: each operator of every
    // precedence counts, and a tree past the limit is the over-deep error, never a crash.
    const auto chain = [](const QString& op, int terms) {
        QString f = QStringLiteral("=1");
        for (int i = 1; i < terms; ++i)
            f += op + u'1';
        return f;
    };
    const struct {
        const char* op;
        const char* atLimit;
    } cases[] = {{"+", "1000"}, {"*", "1"}, {"&", nullptr}, {"^", "1"}, {"=", nullptr}};
    for (const auto& c : cases) {
        const QString op = QString::fromLatin1(c.op);
        EXPECT_EQ(evalIn({}, chain(op, 20000)), QStringLiteral("#ERROR!")) << c.op;
        const QString atLimit = evalIn({}, chain(op, kMaxFormulaTreeHeight));
        EXPECT_NE(atLimit, QStringLiteral("#ERROR!")) << c.op;
        if (c.atLimit) {
            EXPECT_EQ(atLimit, QString::fromLatin1(c.atLimit)) << c.op;
        }
        EXPECT_EQ(evalIn({}, chain(op, kMaxFormulaTreeHeight + 1)), QStringLiteral("#ERROR!")) << c.op;
    }
    // Calls and parentheses add to the height of what they hold.
    EXPECT_EQ(evalIn({}, QStringLiteral("=SUM(") + chain(QStringLiteral("+"), kMaxFormulaTreeHeight).mid(1) + u')'),
              QStringLiteral("#ERROR!"));
    EXPECT_EQ(evalIn({}, QStringLiteral("=SUM(") + chain(QStringLiteral("+"), 900).mid(1) + u')'), QStringLiteral("900"));
}

TEST(Formula, EmptyCellsAndConversions)
{
    // A1 is empty, A2 holds text, and C1 holds "1,000", which converts to 1000.
    const CellStore s = sheetOf({{"A2", "abc"}, {"A3", "5"}, {"B1", "10"}, {"C1", "1,000"}, {"C2", "#N/A"}});
    // An empty cell equals "" but not 0, yet shows 0 alone; ranges skip text while a text cell
    // passed directly gives #VALUE!; AVERAGE(A1,B1) counts the empty A1 as 0, so (0 + 10) / 2 = 5.
    expectAll(s, {
        {"=A1=0", "FALSE"}, {"=A1=\"\"", "TRUE"}, {"=A1", "0"}, {"=SUM(A1:A3)", "5"}, {"=SUM(A2)", "#VALUE!"},
        {"=A2+1", "#VALUE!"}, {"=C1+1", "1001"}, {"=SUM(A2:A2)", "0"}, {"=AVERAGE(A1,B1)", "5"},
        {"=C2", "#N/A"}, {"=SUM(C1:C2)", "#N/A"}, {"=IFERROR(C2,\"none\")", "none"}, {"=\" 0x1F \"+0", "31"},
    });
}

TEST(Formula, IfAndErrorsInArguments)
{
    const CellStore s = sheetOf({{"A1", "5"}, {"B1", "0"}});
    // IF without an else returns FALSE; IFS with no true condition gives #N/A; OR stops at TRUE,
    // so a later text argument only errors when it is reached; CHOOSE past its last option gives
    // #VALUE!.
    expectAll(s, {
        {"=IF(B1=0,0,A1/B1)", "#DIV/0!"}, {"=IFERROR(A1/B1,0)", "0"}, {"=IF(A1>3,\"big\")", "big"},
        {"=IF(A1<3,\"big\")", "FALSE"}, {"=IF(,1,2)", "#NAME?"}, {"=IFS(A1>9,1,A1>4,2)", "2"},
        {"=IFS(A1>9,1)", "#N/A"}, {"=IFS(TRUE)", "#N/A"}, {"=AND(A1>1,B1=0)", "TRUE"}, {"=OR(A1>9,\"x\")", "#VALUE!"},
        {"=AND()", "TRUE"}, {"=OR()", "FALSE"}, {"=NOT()", "TRUE"}, {"=OR(TRUE,\"x\")", "TRUE"},
        {"=CHOOSE(2,\"a\",\"b\")", "b"}, {"=CHOOSE(3,\"a\",\"b\")", "#VALUE!"},
    });
}

TEST(Formula, Criteria)
{
    const CellStore s = sheetOf({{"A1", "Pass"}, {"A2", "PASS"}, {"A3", "fail"}, {"A4", "45"}, {"A5", "39"},
                                 {"A6", "pending"}, {"B1", "10"}, {"B2", "20"}, {"B3", "30"}, {"B4", "40"},
                                 {"B5", "50"}, {"B6", "60"}});
    // Criteria match text without regard to case and allow * and ?; in the SUMIF(B1:B6,">25")
    // case, 30 + 40 + 50 + 60 = 180; for SUMIFS with "<>fail" and "<=50" the sum is 10 + 20 + 40 +
    // 50 = 120; ranges of different sizes or a missing criterion give #VALUE!.
    expectAll(s, {
        {"=COUNTIF(A1:A7,\">=40\")", "1"}, {"=COUNTIF(A1:A7,\"pass\")", "2"}, {"=COUNTIF(A1:A7,\"P*\")", "3"},
        {"=COUNTIF(A1:A7,\"<>\")", "6"}, {"=COUNTIF(A1:A7,\"\")", "1"}, {"=COUNTIF(A1:A7,45)", "1"},
        {"=COUNTIF(A1:A7,\"f?il\")", "1"}, {"=COUNTIF(A1:A7,\"<b\")", "0"}, {"=SUMIF(A1:A6,\"pass\",B1:B6)", "30"},
        {"=SUMIF(B1:B6,\">25\")", "180"}, {"=AVERAGEIF(A1:A6,\"p*\",B1:B6)", "30"},
        {"=AVERAGEIF(A1:A6,\"zz\",B1:B6)", "#DIV/0!"}, {"=COUNTIFS(A1:A6,\"p*\",B1:B6,\">15\")", "2"},
        {"=SUMIFS(B1:B6,A1:A6,\"<>fail\",B1:B6,\"<=50\")", "120"}, {"=COUNTIFS(A1:A6,\"p*\",B1:B5,\">1\")", "#VALUE!"},
        {"=SUMIFS(B1:B6,A1:A6)", "#VALUE!"}, {"=AVERAGEIFS(B1:B6,A1:A6,\"pass\")", "15"},
    });
}

TEST(Formula, Lookups)
{
    const CellStore s = sheetOf({{"A1", "10"}, {"B1", "Low"}, {"A2", "20"}, {"B2", "Mid"}, {"A3", "30"},
                                 {"B3", "High"}, {"D1", "x"}, {"E1", "y"}, {"F1", "z"}, {"D2", "1"}, {"E2", "2"}});
    // Approximate VLOOKUP of 25 takes the last key not above it, 20, giving "Mid"; a key below the
    // first gives #N/A; a column past the table width gives #REF!; an empty result cell (F2) shows
    // 0.
    expectAll(s, {
        {"=VLOOKUP(25,A1:B3,2)", "Mid"}, {"=VLOOKUP(25,A1:B3,2,FALSE)", "#N/A"}, {"=VLOOKUP(30,A1:B3,2,0)", "High"},
        {"=VLOOKUP(5,A1:B3,2)", "#N/A"}, {"=VLOOKUP(20,A1:B3,3,FALSE)", "#REF!"}, {"=HLOOKUP(\"y\",D1:F2,2,FALSE)", "2"},
        {"=HLOOKUP(\"z\",D1:F2,2,FALSE)", "0"}, {"=MATCH(25,A1:A3,-1)", "2"}, {"=MATCH(25,A1:A3)", "2"},
        {"=MATCH(\"HIGH\",B1:B3,0)", "3"}, {"=MATCH(\"m*\",B1:B3,0)", "2"}, {"=INDEX(A1:B3,2,2)", "Mid"},
        {"=INDEX(D1:F1,3)", "z"}, {"=INDEX(A1:B3,4,1)", "#REF!"}, {"=INDEX(A1:B3,0,1)", "#REF!"},
    });
}

TEST(Formula, RoundingAndMath)
{
    // ROUND goes half away from zero, so 2.675 gives 2.68 and -2.5 gives -3; MOD takes the sign of
    // the divisor, so MOD(-7,3) is 2 and MOD(7,-3) is -2; PMT at zero rate is -1000/10 = -100.
    expectAll({}, {
        {"=ROUND(2.675,2)", "2.68"}, {"=ROUNDUP(0.1*3,1)", "0.3"}, {"=ROUND(-2.5,0)", "-3"}, {"=ROUNDDOWN(-2.7,0)", "-2"},
        {"=INT(-2.7)", "-3"}, {"=MOD(-7,3)", "2"}, {"=MOD(7,-3)", "-2"}, {"=MOD(1,0)", "#DIV/0!"}, {"=SQRT(-1)", "#NUM!"},
        {"=ROUND(1234.5678,-2)", "1200"}, {"=TRUNC(8.97)", "8"}, {"=TRUNC(-8.97,1)", "-8.9"}, {"=PRODUCT()", "1"},
        {"=MEDIAN(3,1,2,10)", "2.5"}, {"=MEDIAN()", "#NUM!"}, {"=LARGE(5,1)", "5"}, {"=SMALL(5,2)", "#NUM!"},
        {"=MAX()", "0"}, {"=ABS(-3)", "3"}, {"=ROUND(PI(),4)", "3.1416"}, {"=SUMPRODUCT(2,3)", "6"},
        {"=ROUND(PMT(0.1/12,12,-100000),2)", "8791.59"}, {"=ROUND(FV(0.05,10,-1000),2)", "12577.89"},
        {"=ROUND(PV(0.08,5,-2000),2)", "7985.42"}, {"=PMT(0,10,1000)", "-100"},
    });
}

TEST(Formula, StatisticsOverRanges)
{
    const CellStore s = sheetOf({{"A1", "40"}, {"A2", "70"}, {"A3", "abc"}, {"A4", "70"}, {"A5", "55"}, {"B1", "2"},
                                 {"B2", "3"}, {"B3", "4"}, {"B4", "5"}, {"B5", "6"}, {"C1", ""}});
    // The text in A3 is skipped; 70 appears twice and both rank 1; SUMPRODUCT is 40*2 + 70*3 +
    // 70*5 + 55*6 = 970 with the text row adding nothing; AVERAGE is 235 / 4 = 58.75.
    expectAll(s, {
        {"=RANK(70,A1:A5)", "1"}, {"=RANK(55,A1:A5)", "3"}, {"=RANK(55,A1:A5,1)", "2"}, {"=RANK(56,A1:A5)", "#N/A"},
        {"=COUNT(A1:A5,\"7\",TRUE,3)", "5"}, {"=COUNTA(A1:A5,\"\")", "5"}, {"=COUNTBLANK(A1:C2)", "2"},
        {"=SUMPRODUCT(A1:A5,B1:B5)", "970"}, {"=SUMPRODUCT(A1:A5,B1:B4)", "#VALUE!"}, {"=LARGE(A1:A5,2)", "70"},
        {"=SMALL(A1:A5,1)", "40"}, {"=AVERAGE(A1:A5)", "58.75"},
    });
}

TEST(Formula, TextFunctions)
{
    // PROPER capitalises after any non-letter, including an apostrophe or a digit; a number joined
    // to text shows up to ten decimals.
    expectAll({}, {
        {"=PROPER(\"rAJ kUMAR\")", "Raj Kumar"}, {"=PROPER(\"o'neil 2nd\")", "O'Neil 2Nd"},
        {"=TRIM(\"  a   b \")", "a b"}, {"=LEFT(\"abc\",-1)", "ab"}, {"=MID(\"abc\",0,2)", "ab"}, {"=RIGHT(\"abc\",5)", "abc"},
        {"=RIGHT(\"abc\",0)", ""}, {"=LEFT(\"abc\")", "a"}, {"=FIND(\"b\",\"abcb\",3)", "4"}, {"=FIND(\"B\",\"abc\")", "#VALUE!"},
        {"=FIND(\"\",\"abc\",9)", "4"}, {"=SUBSTITUTE(\"a-b-c\",\"-\",\"+\")", "a+b+c"},
        {"=SUBSTITUTE(\"a-b-c\",\"-\",\"+\",2)", "a-b+c"}, {"=SUBSTITUTE(\"abc\",\"\",\"x\")", "abc"},
        {"=EXACT(\"a\",\"A\")", "FALSE"}, {"=CONCATENATE(\"a\",1,TRUE)", "a1TRUE"}, {"=LEN(\"नमस्ते\")", "6"},
        {"=UPPER(\"abc\")&LOWER(\"DEF\")", "ABCdef"}, {"=1/3&\"\"", "0.3333333333"}, {"=REPT(\"ab\",2.9)", "abab"},
    });
}

TEST(Formula, Dates)
{
    // Dates past the month or year roll over into the next one, a two-digit year maps to 19xx, and
    // the expected TODAY and NOW values show that evalIn uses a fixed clock, with NOW half a day
    // after TODAY.
    expectAll({}, {
        {"=DATE(2024,2,30)", "45352"}, {"=DAYS(DATE(2024,3,1),DATE(2024,2,1))", "29"}, {"=DATE(2024,13,1)", "45658"},
        {"=YEAR(DATE(99,1,1))", "1999"}, {"=DAY(1)", "31"}, {"=MONTH(61)", "3"}, {"=DAY(61)", "1"},
        {"=TODAY()", "45000"}, {"=NOW()", "45000.5"},
    });
}

TEST(Formula, DefinedNamesAndLowerCase)
{
    const CellStore s = sheetOf({{"A1", "2"}, {"A2", "3"}, {"B5", "7"}});
    // Names are matched without regard to case; a name whose target is not a reference gives
    // #REF!, while an unknown name gives #NAME?.
    DefinedNames names{{QStringLiteral("RATES"), QStringLiteral("$A$1:$A$2")},
                       {QStringLiteral("BONUS"), QStringLiteral("B5")},
                       {QStringLiteral("BROKEN"), QStringLiteral("nowhere")}};
    expectAll(s, {{"=SUM(rates)", "5"}, {"=bonus*2", "14"}, {"=broken", "#REF!"}, {"=unknown", "#NAME?"},
                  {"=sum($a$1:a2)", "5"}},
              names);
}

TEST(Formula, CatalogueHasSixtyFiveEntries)
{
    const auto& c = functionCatalogue();
    ASSERT_EQ(c.size(), 65u);
    // Every entry's syntax starts with its name and "(", its description ends with a full stop,
    // its category is listed, and its implementation is set.
    for (const FunctionInfo& f : c) {
        EXPECT_TRUE(f.syntax.startsWith(f.name + u'(')) << f.name.toStdString();
        EXPECT_TRUE(f.description.endsWith(u'.')) << f.name.toStdString();
        EXPECT_TRUE(functionCategories().contains(f.category)) << f.name.toStdString();
        EXPECT_NE(f.impl, nullptr);
    }
    EXPECT_EQ(findFunction(QStringLiteral("sum"))->description, QStringLiteral("Adds all the numbers in a range of cells."));
    EXPECT_EQ(functionsInCategory(QStringLiteral("Most Recently Used")).size(), 10u);
}

TEST(FormulaText, ShiftReferences)
{
    struct S {
        const char* in;
        int rows, cols;
        const char* out;
    } cases[] = {
        {"=A1+$B$1+B$2", 1, 1, "=B2+$B$1+C$2"},
        {"=A1", 0, -1, "=#REF!"},
        {"=SUM(a1:b2)&\"A1\"", 2, 0, "=SUM(A3:B4)&\"A1\""},
        {"=LOG10(A1)", 1, 0, "=LOG10(A2)"},
        {"=$A1*A$1", 3, 3, "=$A4*D$1"},
        {"=Z1", 0, 1, "=AA1"},
        {"=A1", 0, 0, "=A1"},
    };
    for (const S& c : cases)
        EXPECT_EQ(shiftReferences(QString::fromLatin1(c.in), c.rows, c.cols), QString::fromLatin1(c.out)) << c.in;
    // The #REF! left by a failed shift evaluates to #NAME?, matching "=#REF!+1" above.
    EXPECT_EQ(evalIn({}, shiftReferences(QStringLiteral("=A1"), 0, -1)), QStringLiteral("#NAME?"));
}

TEST(FormulaText, Completion)
{
    // The token is the identifier that ends at the caret after the last separator, here "vl";
    // applying VLOOKUP replaces it, adds "(", and puts the caret at the end.
    const QString text = QStringLiteral("=SUM(A1,vl");
    const CompletionToken t = completionToken(text, static_cast<int>(text.size()));
    ASSERT_TRUE(t.valid);
    EXPECT_EQ(t.text, QStringLiteral("vl"));
    EXPECT_EQ(completionNames(t.text), QStringList{QStringLiteral("VLOOKUP")});
    const AppliedCompletion a = applyCompletion(text, t, QStringLiteral("VLOOKUP"));
    EXPECT_EQ(a.text, QStringLiteral("=SUM(A1,VLOOKUP("));
    EXPECT_EQ(a.caret, a.text.size());

    // When "(" already follows the token, none is added and the caret stops just after it, at 7 in
    // "=COUNT(A1)".
    const QString withParen = QStringLiteral("=cou(A1)");
    const CompletionToken t2 = completionToken(withParen, 4);
    const AppliedCompletion b = applyCompletion(withParen, t2, QStringLiteral("COUNT"));
    EXPECT_EQ(b.text, QStringLiteral("=COUNT(A1)"));
    EXPECT_EQ(b.caret, 7);

    EXPECT_FALSE(completionToken(QStringLiteral("=\"su"), 4).valid);   // inside a string literal
    EXPECT_FALSE(completionToken(QStringLiteral("su"), 2).valid);      // not a formula
    EXPECT_EQ(completionNames(QStringLiteral("c")).size(), 7);   // CHOOSE, CONCATENATE, COUNT…
    EXPECT_EQ(completionNames(QStringLiteral("su")).first(), QStringLiteral("SUBSTITUTE"));
}
