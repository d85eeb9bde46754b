/*
 * Builds the table of functions a formula may call once, sorted by name, and builds a hash from
 * name to position in that sorted table the first time a lookup needs it. A lookup upper-cases the
 * name, asks the hash for a position and indexes the vector. The dialog's category views either
 * filter the same vector or resolve the fixed most-recently-used names through findFunction. Both
 * tables are function-local statics created on first call, and the hash is filled from the sorted
 * vector, so its positions follow the sorted order.
 */
#include "efficiency/sheet/functioncatalogue.h"

#include "efficiency/sheet/formulafunctions.h"

#include <QHash>

#include <algorithm>

namespace lekhora::sheet {

namespace {

// Category names shared by the catalogue entries and by functionCategories(); functionsInCategory
// matches them by exact string equality, so an entry whose category differs from these by even one
// character appears only under "All".
const QString kFinancial = QStringLiteral("Financial");
const QString kDate = QStringLiteral("Date & Time");
const QString kMath = QStringLiteral("Math & Trig");
const QString kStat = QStringLiteral("Statistical");
const QString kLookup = QStringLiteral("Lookup & Reference");
const QString kText = QStringLiteral("Text");
const QString kLogical = QStringLiteral("Logical");

// Each brace fills FunctionInfo in field order: name, category, syntax, description, impl. Names
// must be upper case, because functionIndex looks names up without folding case and findFunction
// upper-cases only the query.
std::vector<FunctionInfo> buildCatalogue()
{
    using namespace functions;
    // The returned vector is never changed after this, so pointers and indices into it stay valid
    // for the life of the program.
    std::vector<FunctionInfo> c = {
        {"ABS", kMath, "ABS(number)", "Returns the absolute value of a number, a number without its sign.", fnAbs},
        {"AND", kLogical, "AND(logical1,[logical2],...)", "Checks whether all arguments are TRUE, and returns TRUE if all of them are.", fnAnd},
        {"AVERAGE", kStat, "AVERAGE(number1,[number2],...)", "Returns the average (arithmetic mean) of its arguments.", fnAverage},
        {"AVERAGEIF", kStat, "AVERAGEIF(range,criteria,[average_range])", "Returns the average of the cells that meet a given condition.", fnAverageIf},
        {"AVERAGEIFS", kStat, "AVERAGEIFS(average_range,criteria_range1,criteria1,[criteria_range2,criteria2],...)", "Returns the average of the cells that meet every one of a set of conditions.", fnAverageIfs},
        {"CHOOSE", kLookup, "CHOOSE(index_num,value1,[value2],...)", "Chooses a value from a list of values by its position number.", fnChoose},
        {"CONCATENATE", kText, "CONCATENATE(text1,[text2],...)", "Joins several text strings into one text string.", fnConcatenate},
        {"COUNT", kStat, "COUNT(value1,[value2],...)", "Counts the number of cells in a range that contain numbers.", fnCount},
        {"COUNTA", kStat, "COUNTA(value1,[value2],...)", "Counts the number of cells in a range that are not empty.", fnCountA},
        {"COUNTBLANK", kStat, "COUNTBLANK(range)", "Counts the number of empty cells in a range.", fnCountBlank},
        {"COUNTIF", kStat, "COUNTIF(range,criteria)", "Counts the number of cells within a range that meet the given condition.", fnCountIf},
        {"COUNTIFS", kStat, "COUNTIFS(criteria_range1,criteria1,[criteria_range2,criteria2],...)", "Counts the number of cells that meet every one of a set of conditions.", fnCountIfs},
        {"DATE", kDate, "DATE(year,month,day)", "Returns the serial number that represents a particular date.", fnDate},
        {"DAY", kDate, "DAY(serial_number)", "Returns the day of the month, a number from 1 to 31.", fnDay},
        {"DAYS", kDate, "DAYS(end_date,start_date)", "Returns the number of days between two dates.", fnDays},
        {"EXACT", kText, "EXACT(text1,text2)", "Checks whether two text strings are exactly the same, and returns TRUE or FALSE.", fnExact},
        {"FALSE", kLogical, "FALSE()", "Returns the logical value FALSE.", fnFalse},
        {"FIND", kText, "FIND(find_text,within_text,[start_num])", "Returns the starting position of one text string within another, matching case.", fnFind},
        {"FV", kFinancial, "FV(rate,nper,pmt,[pv],[type])", "Returns the future value of an investment based on periodic, constant payments and a constant interest rate.", fnFv},
        {"HLOOKUP", kLookup, "HLOOKUP(lookup_value,table_array,row_index_num,[range_lookup])", "Looks for a value in the top row of a table and returns the value in the same column from a row you specify.", fnHlookup},
        {"IF", kLogical, "IF(logical_test,[value_if_true],[value_if_false])", "Checks whether a condition is met, and returns one value if TRUE and another value if FALSE.", fnIf},
        {"IFERROR", kLogical, "IFERROR(value,value_if_error)", "Returns value_if_error if the expression is an error, and the value of the expression itself otherwise.", fnIfError},
        {"IFS", kLogical, "IFS(logical_test1,value_if_true1,[logical_test2,value_if_true2],...)", "Checks whether one or more conditions are met and returns the value that goes with the first TRUE condition.", fnIfs},
        {"INDEX", kLookup, "INDEX(array,row_num,[column_num])", "Returns the value of the cell at a given row and column of a range.", fnIndex},
        {"INT", kMath, "INT(number)", "Rounds a number down to the nearest integer.", fnInt},
        {"LARGE", kStat, "LARGE(array,k)", "Returns the k-th largest value in a data set. For example, the fifth largest number.", fnLarge},
        {"LEFT", kText, "LEFT(text,[num_chars])", "Returns the specified number of characters from the start of a text string.", fnLeft},
        {"LEN", kText, "LEN(text)", "Returns the number of characters in a text string.", fnLen},
        {"LOWER", kText, "LOWER(text)", "Converts all letters in a text string to lowercase.", fnLower},
        {"MATCH", kLookup, "MATCH(lookup_value,lookup_array,[match_type])", "Returns the relative position of an item in a range that matches a specified value.", fnMatch},
        {"MAX", kStat, "MAX(number1,[number2],...)", "Returns the largest value in a set of values.", fnMax},
        {"MEDIAN", kStat, "MEDIAN(number1,[number2],...)", "Returns the median, the number in the middle of a set of given numbers.", fnMedian},
        {"MID", kText, "MID(text,start_num,num_chars)", "Returns the characters from the middle of a text string, given a starting position and length.", fnMid},
        {"MIN", kStat, "MIN(number1,[number2],...)", "Returns the smallest number in a set of values.", fnMin},
        {"MOD", kMath, "MOD(number,divisor)", "Returns the remainder after a number is divided by a divisor.", fnMod},
        {"MONTH", kDate, "MONTH(serial_number)", "Returns the month, a number from 1 (January) to 12 (December).", fnMonth},
        {"NOT", kLogical, "NOT(logical)", "Changes FALSE to TRUE, or TRUE to FALSE.", fnNot},
        {"NOW", kDate, "NOW()", "Returns the current date and time formatted as a date and time.", fnNow},
        {"OR", kLogical, "OR(logical1,[logical2],...)", "Checks whether any of the arguments are TRUE, and returns TRUE or FALSE.", fnOr},
        {"PI", kMath, "PI()", "Returns the value of pi, 3.14159265358979, accurate to 15 digits.", fnPi},
        {"PMT", kFinancial, "PMT(rate,nper,pv,[fv],[type])", "Calculates the payment for a loan based on constant payments and a constant interest rate.", fnPmt},
        {"POWER", kMath, "POWER(number,power)", "Returns the result of a number raised to a power.", fnPower},
        {"PRODUCT", kMath, "PRODUCT(number1,[number2],...)", "Multiplies all the numbers given as arguments.", fnProduct},
        {"PROPER", kText, "PROPER(text)", "Converts a text string to proper case, the first letter of each word in uppercase and all other letters in lowercase.", fnProper},
        {"PV", kFinancial, "PV(rate,nper,pmt,[fv],[type])", "Returns the present value of an investment, the total amount that a series of future payments is worth now.", fnPv},
        {"RANK", kStat, "RANK(number,ref,[order])", "Returns the rank of a number in a list of numbers, its size relative to other values in the list.", fnRank},
        {"REPT", kText, "REPT(text,number_times)", "Repeats text a given number of times.", fnRept},
        {"RIGHT", kText, "RIGHT(text,[num_chars])", "Returns the specified number of characters from the end of a text string.", fnRight},
        {"ROUND", kMath, "ROUND(number,num_digits)", "Rounds a number to a specified number of digits.", fnRound},
        {"ROUNDDOWN", kMath, "ROUNDDOWN(number,num_digits)", "Rounds a number down, toward zero.", fnRoundDown},
        {"ROUNDUP", kMath, "ROUNDUP(number,num_digits)", "Rounds a number up, away from zero.", fnRoundUp},
        {"SMALL", kStat, "SMALL(array,k)", "Returns the k-th smallest value in a data set. For example, the fifth smallest number.", fnSmall},
        {"SQRT", kMath, "SQRT(number)", "Returns the square root of a number.", fnSqrt},
        {"SUBSTITUTE", kText, "SUBSTITUTE(text,old_text,new_text,[instance_num])", "Replaces existing text with new text in a text string.", fnSubstitute},
        {"SUM", kMath, "SUM(number1,[number2],...)", "Adds all the numbers in a range of cells.", fnSum},
        {"SUMIF", kMath, "SUMIF(range,criteria,[sum_range])", "Adds the cells specified by a given condition or criteria.", fnSumIf},
        {"SUMIFS", kMath, "SUMIFS(sum_range,criteria_range1,criteria1,[criteria_range2,criteria2],...)", "Adds the cells that meet every one of a set of conditions.", fnSumIfs},
        {"SUMPRODUCT", kMath, "SUMPRODUCT(array1,[array2],...)", "Returns the sum of the products of corresponding ranges or arrays.", fnSumProduct},
        {"TODAY", kDate, "TODAY()", "Returns the current date formatted as a date.", fnToday},
        {"TRIM", kText, "TRIM(text)", "Removes all spaces from a text string except for single spaces between words.", fnTrim},
        {"TRUE", kLogical, "TRUE()", "Returns the logical value TRUE.", fnTrue},
        {"TRUNC", kMath, "TRUNC(number,[num_digits])", "Truncates a number to an integer or to the given number of decimal places by removing the fractional part.", fnTrunc},
        {"UPPER", kText, "UPPER(text)", "Converts a text string to all uppercase letters.", fnUpper},
        {"VLOOKUP", kLookup, "VLOOKUP(lookup_value,table_array,col_index_num,[range_lookup])", "Looks for a value in the leftmost column of a table and returns the value in the same row from a column you specify.", fnVlookup},
        {"YEAR", kDate, "YEAR(serial_number)", "Returns the year of a date, an integer in the range 1900-9999.", fnYear},
    };
    // Sorting makes the order independent of how the literals are written. QString's operator<
    // compares UTF-16 code units, so a prefix comes first: "COUNT" < "COUNTA" < "COUNTBLANK" <
    // "COUNTIF" < "COUNTIFS". Header comment promises this order, and nameIndex records positions
    // only after the sort.
    std::sort(c.begin(), c.end(), [](const FunctionInfo& a, const FunctionInfo& b) { return a.name < b.name; });
    return c;
}

// Lazily built map from function name to its position in the sorted catalogue. The lambda runs
// once, at the first call, under C++ static-initialisation rules. If two entries shared a name,
// QHash::insert would keep the later position.
const QHash<QString, int>& nameIndex()
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        // Calling functionCatalogue() here makes sure the sorted vector exists before the hash is
        // filled from it.
        const auto& c = functionCatalogue();
        for (int i = 0; i < static_cast<int>(c.size()); ++i)
            h.insert(c[i].name, i);
        return h;
    }();
    return index;
}

} // namespace

// The catalogue is built on the first call and returned by reference afterwards; callers must not
// assume any order other than ascending name.
const std::vector<FunctionInfo>& functionCatalogue()
{
    static const std::vector<FunctionInfo> catalogue = buildCatalogue();
    return catalogue;
}

// No case folding happens here: "SUM" gives its position, while "sum" gives -1. Callers with
// mixed-case input go through findFunction.
int functionIndex(const QString& upperName)
{
    return nameIndex().value(upperName, -1);
}

const FunctionInfo* findFunction(const QString& name)
{
    // Example: "vlookup" becomes "VLOOKUP", the hash gives its index, and the result points into
    // the static vector; an unknown name gives -1 and so nullptr.
    const int i = functionIndex(name.toUpper());
    return i < 0 ? nullptr : &functionCatalogue()[i];
}

const QStringList& functionCategories()
{
    // Dialog order: the two views come first, then the real categories in a fixed order that does
    // not depend on the catalogue's alphabetical sort.
    static const QStringList list{QStringLiteral("Most Recently Used"), QStringLiteral("All"), kFinancial, kDate,
                                  kMath, kStat, kLookup, kText, kLogical};
    return list;
}

const QStringList& mostRecentlyUsedFunctions()
{
    // A fixed list of ten names that does not track actual use. Each name is turned into an entry
    // by findFunction in functionsInCategory, and all ten are names present in the catalogue.
    static const QStringList list{QStringLiteral("SUM"),   QStringLiteral("AVERAGE"), QStringLiteral("IF"),
                                  QStringLiteral("MAX"),   QStringLiteral("MIN"),     QStringLiteral("COUNT"),
                                  QStringLiteral("COUNTIF"), QStringLiteral("VLOOKUP"), QStringLiteral("ROUND"),
                                  QStringLiteral("SUMIF")};
    return list;
}

// Three cases: "Most Recently Used" keeps the fixed list's order, "All" returns every entry in
// name order, and any other string keeps only the entries whose category equals it. An unknown
// category yields an empty vector.
std::vector<const FunctionInfo*> functionsInCategory(const QString& category)
{
    std::vector<const FunctionInfo*> out;
    // The views are matched before the category loop because neither name is the category of any
    // entry.
    if (category == QLatin1String("Most Recently Used")) {
        for (const QString& n : mostRecentlyUsedFunctions())
            out.push_back(findFunction(n));
        return out;
    }
    // The "All" test sits inside the loop, so the same pass serves both the whole list and a
    // single category.
    for (const FunctionInfo& f : functionCatalogue())
        if (category == QLatin1String("All") || f.category == category)
            out.push_back(&f);
    return out;
}

} // namespace lekhora::sheet
