/*
 * Exercises the table that collects decoded discovery answers and the static lookups from a
 * product code to a unit type and model. Answers are added one at a time. The first answer for an
 * address is kept and later ones for it are refused. A table built with a capacity refuses new
 * addresses once full. Reads past the stored entries give empty text. Class_Initialize empties the
 * table. The lookup cases cover each listed code and several near misses that fall back to the
 * default model.
 */
#include "discovery/SearchedUnitsCls.h"

#include <gtest/gtest.h>

#include "tests/discovery/FakeDatagrams.h"
#include "tests/support/QtPrinters.h"

namespace {

using discovery::SearchedUnitsCls;
using discoverytest::unitAnswer;

// Every answer carries the same product code and the name "UNIT", so only the address and the MAC
// differ between answers; the MAC is given as twelve hex digits and read back colon-separated.
discovery::UnitAnswer answerFrom(const char* address, const char* macHex = "020000000001") {
    return *discovery::decodeAnswer(unitAnswer(address, "UNIT", "02010014", macHex));
}

TEST(SearchedUnits, KeepsTheFirstAnswerOfAnAddress) {
    SearchedUnitsCls table;
    EXPECT_TRUE(table.addUnit(answerFrom("127.0.0.2", "0200000000AA")));
    EXPECT_TRUE(table.addUnit(answerFrom("127.0.0.3")));
    EXPECT_FALSE(table.addUnit(answerFrom("127.0.0.2", "0200000000BB")));
    EXPECT_EQ(table.getNumUnit(), 2);
    EXPECT_EQ(table.getIPAddr(0), "127.0.0.2");
    EXPECT_EQ(table.getMACAddr(0), "02:00:00:00:00:AA");
    EXPECT_EQ(table.getIPAddr(1), "127.0.0.3");
    EXPECT_EQ(table.getIPAddr(2), "") << "a free entry";
    EXPECT_TRUE(table.isAlreadySearched_IPAddr("127.0.0.3"));
    EXPECT_FALSE(table.isAlreadySearched_IPAddr("127.0.0.30"));

    table.Class_Initialize();
    EXPECT_EQ(table.getNumUnit(), 0);
    EXPECT_EQ(table.getIPAddr(0), "");
    EXPECT_FALSE(table.isAlreadySearched_IPAddr("127.0.0.2"));
}

// Capacity 2: the third address is refused and must not be marked as searched, and the per-field
// lists must still hold one value for each of the two entries.
TEST(SearchedUnits, FullTableTakesNoFurtherAddress) {
    SearchedUnitsCls table(2);
    EXPECT_TRUE(table.addUnit(answerFrom("127.0.0.2")));
    EXPECT_TRUE(table.addUnit(answerFrom("127.0.0.3")));
    EXPECT_TRUE(table.isFull());
    EXPECT_FALSE(table.addUnit(answerFrom("127.0.0.4")));
    EXPECT_EQ(table.getNumUnit(), 2);
    EXPECT_FALSE(table.isAlreadySearched_IPAddr("127.0.0.4"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(table.getProductCode(i).isEmpty()) << "the lists stay aligned, entry " << i;
        EXPECT_EQ(table.getUnitName(i).size(), 17);
    }
    EXPECT_EQ(table.getVersion(2), "");
}

// Lookups must match the whole code exactly: a lower-case letter, an extra digit, a missing digit
// or the empty code all give model "QSL-TMX" and an empty type; some listed codes have a model but
// no type.
TEST(SearchedUnits, ModelAndTypeFromTheProductCode) {
    struct Case {
        const char* code;
        const char* type;
        const char* model;
    };
    // Every row of the table, then codes that are not in it.
    const Case cases[] = {
        {"02010001", "TypeA", "QSL-TM01"},
        {"02010002", "TypeA", "QSL-TM01-1"},
        {"02010003", "TypeA4", "QSL-TM04"},
        {"02010004", "TypeB(_Auth)", "QSLM-TM11P1"},
        {"02010005", "TypeB", "QSLM-TM11"},
        {"02010006", "TypeA4_Auth", "QSL-TM04-Z427"},
        {"02010007", "TypeA", "QSL-TM01P1"},
        {"02010008", "TypeA4", "QSL-TM04P1"},
        {"02010009", "TypeB_Auth", "QSLM-TM11-Z451(Z444)"},
        {"02010010", "TypeA5_Auth", "QSL-TM05"},
        {"02010011", "TypeA_CGI", "QSL-TM25"},
        {"02010012", "TypeB_CGI", "QSLM-TM21"},
        {"02010013", "TypeA6", "QSL-TM06"},
        {"02010014", "TypeA41", "QSL-TM41A1 (0-20mA)"},
        {"02010015", "TypeA41", "QSL-TM41V2 (0-5V)"},
        {"02010016", "TypeA41", "QSL-TM41V1 (0-10V)"},
        {"02010017", "TypeA7", "QSL-TM07"},
        {"02010018", "TypeA31", "QSL-TM31CT"},
        {"02010019", "TypeA6", "QSL-WTM06"},
        {"0201001A", "", "QSL-WTM41A1 (0-20mA)"},
        {"0201001B", "", "QSL-WTM41V2 (0-5V)"},
        {"0201001C", "", "QSL-WTM41V1 (0-10V)"},
        {"0201001D", "", "QSL-WTM07"},
        {"0201001E", "", "QSL-WTM31CT"},
        {"0201001F", "", "QSL-TM31CV"},
        {"02010020", "", "QSL-TM42A1 (0-20mA)"},
        {"02010021", "", "QSL-TM42V2 (0-5V)"},
        {"02010022", "", "QSL-TM42V1 (0-10V)"},
        {"0A010017", "", "QEX-01"},
        {"0201001a", "", "QSL-TMX"},   // lower case is another code
        {"02010023", "", "QSL-TMX"},   // just past the last row
        {"020100014", "", "QSL-TMX"},  // a listed code with more after it
        {"0201001", "", "QSL-TMX"},
        {"FFFFFFFF", "", "QSL-TMX"},
        {"", "", "QSL-TMX"},
    };
    // The code is streamed into each expectation so that a failure names the row it came from.
    for (const Case& c : cases) {
        EXPECT_EQ(SearchedUnitsCls::getUnitType(c.code), QString::fromLatin1(c.type)) << c.code;
        EXPECT_EQ(SearchedUnitsCls::getUnitModel(c.code), QString::fromLatin1(c.model)) << c.code;
    }
}

}  // namespace
