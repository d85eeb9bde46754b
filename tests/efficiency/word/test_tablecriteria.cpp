// The "table" criterion, one condition at a time: shape, sorted column, header cells, cell
// properties, and which table it reads.

#include "efficiency/word/criteria.h"

#include "wordfixtures.h"

#include <gtest/gtest.h>

using namespace lekhora;
using namespace lekhora::word;
using namespace lekhora::word::test;

namespace {

Json table(const char* attrs)
{
    return block("table", {run("")}, Json::parse(attrs));
}

bool holds(const char* criterion, const Json& doc)
{
    const MarkedDocument marked(doc);
    return criterionHolds(Json::parse(criterion), marked);
}

} // namespace

TEST(TableCriterion, EachConditionOnItsOwn)
{
    const Json doc = document(
        {paragraph({run("Staff list")}),
         table(R"j({"rows":[["Name","Post","Pay"],["asha","Typist","9000"],["Bharat","clerk","12000"],["chetan","Clerk",""]],
                    "cellFormats":[[{"bold":true},{"bold":true},{"bold":true}],[{},{"italic":true},{}],[{},{},{}],[{},{},{}]]})j"),
         table(R"j({"rows":[["Only"]]})j")});
    struct Case {
        const char* criterion;
        bool expected;
    };
    const Case cases[] = {
        {R"j({"rule":"table","columns":3,"rowCount":4})j", true},
        {R"j({"rule":"table","columns":2})j", false},
        {R"j({"rule":"table","rowCount":3})j", false},
        {R"j({"rule":"table","columns":"3"})j", false},                 // not a number
        {R"j({"rule":"table","sortedColumn":0})j", true},               // asha, Bharat, chetan in any case
        {R"j({"rule":"table","sortedColumn":2})j", true},               // 9000, 12000 as numbers; blank passed over
        {R"j({"rule":"table","sortedColumn":1})j", false},              // Typist before clerk
        {R"j({"rule":"table","sortedColumn":7})j", false},              // nothing to compare
        {R"j({"rule":"table","headerAt":{"0":"name","2":" PAY "}})j", true},
        {R"j({"rule":"table","headerAt":{"1":"Designation"}})j", false},
        {R"j({"rule":"table","headerAt":{"9":"Name"}})j", false},
        {R"j({"rule":"table","cellProps":{"bold":[true]},"onlyRow":0})j", true},
        {R"j({"rule":"table","cellProps":{"bold":[true]}})j", false},
        {R"j({"rule":"table","cellProps":{"italic":[true]},"columnHeader":"post","onlyRow":1})j", true},
        {R"j({"rule":"table","cellProps":{"italic":[true]},"onlyColumn":1})j", false},
        {R"j({"rule":"table","place":1,"columns":1,"rowCount":1})j", true},
        {R"j({"rule":"table","place":2})j", false},
        {R"j({"rule":"table","place":-1})j", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(holds(c.criterion, doc), c.expected) << c.criterion;

    // A document without a table holds no table criterion, however loose.
    EXPECT_FALSE(holds(R"j({"rule":"table"})j", document({paragraph({run("No table here")})})));
}
