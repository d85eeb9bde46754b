#include "sheetfixture.h"

#include <gtest/gtest.h>

using namespace lekhora::sheet;
using namespace lekhora::sheet::test;

namespace {

QString at(const CellStore& s, const char* addr)
{
    const CellRecord* r = s.find(*parseAddress(QString::fromLatin1(addr)));
    return r ? resultText(r->value) : QStringLiteral("<absent>");
}

void type(CellStore& s, const char* addr, const char* text)
{
    applyTypedText(*s.edit(*parseAddress(QString::fromLatin1(addr))), QString::fromUtf8(text));
}

} // namespace

// A running total entered bottom-up is longer than any fixed evaluation depth: every row must
// still compute, in one pass.
TEST(Recalculation, LongChainsComputeInAnyOrder)
{
    CellStore s;
    for (int row = 500; row >= 2; --row) {
        CellRecord r;
        r.formula = QStringLiteral("=B%1+A%2").arg(row - 1).arg(row);
        s.set({row, 1}, r);
        s.set({row, 0}, CellRecord{CellValue(1.0)});
    }
    s.set({1, 1}, CellRecord{CellValue(1.0)});
    Recalculator calc;
    calc.recalculateAll(s, {}, 0);
    EXPECT_EQ(at(s, "B500"), QStringLiteral("500"));
    EXPECT_EQ(at(s, "B21"), QStringLiteral("21"));

    type(s, "B1", "101");
    calc.recalculateChanged(s, {}, {{1, 1}}, 0);
    EXPECT_EQ(at(s, "B500"), QStringLiteral("600"));
}

TEST(Recalculation, CyclesGiveRefErrorOnlyOnTheCycle)
{
    CellStore s = sheetOf({{"A1", "=B1+1"}, {"B1", "=A1+1"}, {"C1", "=A1*2"}, {"D1", "=IFERROR(A1,7)"},
                           {"E1", "=SUM(E2:E4)"}, {"E3", "=E1"}, {"F1", "=F1"}, {"G1", "5"}, {"G2", "=G1*2"}});
    Recalculator calc;
    calc.recalculateAll(s, {}, 0);
    for (const char* a : {"A1", "B1", "C1", "E1", "E3", "F1"})
        EXPECT_EQ(at(s, a), QStringLiteral("#REF!")) << a;
    EXPECT_EQ(at(s, "D1"), QStringLiteral("7"));
    EXPECT_EQ(at(s, "G2"), QStringLiteral("10"));

    // Breaking the cycle brings every cell back.
    type(s, "B1", "4");
    calc.recalculateChanged(s, {}, {{1, 1}}, 0);
    EXPECT_EQ(at(s, "A1"), QStringLiteral("5"));
    EXPECT_EQ(at(s, "C1"), QStringLiteral("10"));
    EXPECT_EQ(at(s, "D1"), QStringLiteral("5"));
}

// The changed-cells pass reaches every dependant, including ones read through ranges, lower-case
// references and defined names, however deep.
TEST(Recalculation, ChangedCellsReachEveryDependant)
{
    CellStore s = sheetOf({{"A1", "1"}, {"A2", "2"}, {"B1", "=sum(a1:a2)"}, {"C1", "=Total*10"}, {"D1", "=C1+1"},
                           {"E1", "=RANK(A2,$A$1:$A$3)"}});
    DefinedNames names{{QStringLiteral("TOTAL"), QStringLiteral("$B$1")}};
    Recalculator calc;
    calc.recalculateAll(s, names, 0);
    EXPECT_EQ(at(s, "D1"), QStringLiteral("31"));
    type(s, "A2", "5");
    const auto changed = calc.recalculateChanged(s, names, {{2, 0}}, 0);
    EXPECT_EQ(at(s, "B1"), QStringLiteral("6"));
    EXPECT_EQ(at(s, "D1"), QStringLiteral("61"));
    EXPECT_EQ(changed.size(), 3u);   // B1, C1, D1 (E1 stays 1)

    // A formula edit rebuilds the dependencies.
    type(s, "C1", "=B1*100");
    calc.recalculateChanged(s, names, {{1, 2}}, 0);
    EXPECT_EQ(at(s, "D1"), QStringLiteral("601"));
    // Formatting-only changes recalculate nothing.
    EXPECT_TRUE(calc.recalculateChanged(s, names, {}, 0).empty());
}

TEST(Recalculation, StoredResults)
{
    CellStore s = sheetOf({{"A1", "=1>0"}, {"A2", "=A1"}, {"A3", "=NOT(A2)"}, {"A4", "=C9"}, {"A5", "=B1:B2"},
                           {"B1", "x"}, {"A6", "=1E308*10"}, {"A7", "TRUE"}, {"A8", "=NOT(A7)"}});
    Recalculator calc;
    calc.recalculateAll(s, {}, 0);
    EXPECT_EQ(at(s, "A1"), QStringLiteral("TRUE"));
    EXPECT_EQ(at(s, "A3"), QStringLiteral("FALSE"));   // a formula's TRUE reads as the logical
    EXPECT_EQ(at(s, "A4"), QStringLiteral("0"));
    EXPECT_EQ(at(s, "A5"), QStringLiteral("x"));
    EXPECT_EQ(at(s, "A6"), QStringLiteral("#NUM!"));
    EXPECT_EQ(at(s, "A8"), QStringLiteral("FALSE"));   // typed TRUE is a text, which converts too
}

TEST(Recalculation, VolatileFormulasFollowTheClock)
{
    CellStore s = sheetOf({{"A1", "=TODAY()"}, {"B1", "=A1+1"}, {"C1", "3"}});
    Recalculator calc;
    calc.recalculateAll(s, {}, 100.25);
    EXPECT_EQ(at(s, "B1"), QStringLiteral("101"));
    calc.recalculateChanged(s, {}, {{1, 2}}, 200.75);
    EXPECT_EQ(at(s, "B1"), QStringLiteral("201"));
}
