/*
 * Checks the analog stream parser line by line and chunk by chunk. Each table case is fed in as
 * text, and the records it yields are compared as strings joined by bars, so each expectation
 * reads as channel, data, scaled value, unit, time, level and level scale. Lines that name a
 * channel but cannot be cut give no record and leave the lines around them alone. Further tests
 * check the returned count and that every text view lies inside the chunk passed in.
 */
#include "link/records/AnalogStreamParser.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <string>
#include <vector>

#include "tests/link/AnalogRecordText.h"

namespace {

using testlink::recordsOf;
using unitlink::parseAnalogStream;

// A null record means the line must yield nothing, which the test turns into an empty expected
// list rather than one record.
struct LineCase {
    const char* name;
    const char* line;
    const char* record;  // channel|data|scaled|unit|time|level|level scale; nullptr = skipped
};

// One line each, ended by CR LF as the unit sends it.
const LineCase kLineCases[] = {
    {"WorkedExampleRuleB", "ch.0 [3],v(512) (12.5 mA),<12:34:56>", "0|512|12.5|mA|12:34:56|3|0"},
    {"WorkedExampleRuleC", "ch.1,v(512),<12:34:56>", "1|512|||12:34:56|0|0"},
    {"WorkedExampleRuleA", "ch.1,\"v(x)(300)\" (3.0 V),<12:34:56>", "1|300|3.0|V|12:34:56|0|0"},
    {"WorkedExampleRuleCQuoted", "ch.1,\"v(x)(300)\",<12:34:56>", "1|300|||12:34:56|0|0"},
    {"LevelPairWithoutClosingParenthesis", "ch.0 [7 (2)],v(5),<t>", "0|5|||t|7|2"},
    {"LevelAlone", "ch.1 [12],v(5),<t>", "1|5|||t|12|0"},
    {"BracketNotAtEndIsNoLevel", "ch.0 [3] x,v(5),<t>", "0|5|||t|0|0"},
    {"BothChannelsNamedIsChannel0", "ch.1 ch.0,v(5),<t>", "0|5|||t|0|0"},
    {"UpperCaseNamesNoChannel", "CH.0,v(5),<t>", nullptr},
    {"ChannelOutsideFirstFieldNamesNone", "x,ch.0(5),<t>", nullptr},
    {"FieldsAfterTheThirdIgnored", "ch.0,v(5),<t>,<u>,v(6)", "0|5|||t|0|0"},
    {"NegativeAndCp932Unit", "ch.0,v(-12) (-0.12 \x81\x8e),<t>", "0|-12|-0.12|\x81\x8e|t|0|0"},
    {"TimeWithoutClosingBracketKeepsRest", "ch.0,v(5),<12:00", "0|5|||12:00|0|0"},
    {"DataWithoutClosingParenthesisKeepsRest", "ch.0,v(5,<t>", "0|5|||t|0|0"},
    {"LoneLineFeedStaysInLine", "ch.0,v(5),<a\nb>", "0|5|||a\nb|0|0"},
    // Lines that name a channel but cannot be cut are skipped on their own.
    {"TwoFieldsOnly", "ch.0,v(5)", nullptr},
    {"OneFieldOnly", "ch.0 [3]", nullptr},
    {"NoOpenParenthesis", "ch.0,v5,<t>", nullptr},
    {"QuotedWithTooFewParentheses", "ch.0,\"v(5)\",<t>", nullptr},
    {"RuleAWithOneSpace", "ch.0,\"v(x)(5)\" (3.0,<t>", nullptr},
    {"RuleAWithoutInnerValue", "ch.0,\"v(5)\" (3.0 V),<t>", nullptr},
    {"RuleBWithoutUnitSpace", "ch.0,v(5) (3.0),<t>", nullptr},
    {"NoTimeOpener", "ch.0,v(5),12:34:56", nullptr},
    {"BracketWithoutOpener", "ch.0 3],v(5),<t>", nullptr},
    {"LevelPairWithoutSpace", "ch.0 [3(2)],v(5),<t>", nullptr},
    {"LevelPairWithoutParenthesis", "ch.0 [3 2)],v(5),<t>", nullptr},
    // Lines near the usual shape: each piece is still cut by the rules.
    {"UsualLineWithLevelPair", "ch.1 [4 (2)],v(123) (3.08 V),<12:34:56>",
     "1|123|3.08|V|12:34:56|4|2"},
    {"EmptyPieces", "ch.0 [],v(),<>", "0||||||0"},
    {"SecondBracketOpenerEndsLevel", "ch.0 [[3],v(5),<t>", "0|5|||t||0"},
    {"BracketCloserBeforeOpener", "ch.0 ]x[3],v(5),<t>", nullptr},
    {"LevelScaleEndsAtSecondParenthesis", "ch.1 [4 ((2)],v(5),<t>", "1|5|||t|4|"},
    {"LevelWithoutClosingParenthesisIsWhole", "ch.0 [3 x(2],v(5),<t>", "0|5|||t|3 x(2|0"},
    {"ChannelAfterBracket", "x [1] ch.1,v(5),<t>", "1|5|||t|0|0"},
    {"RuleBDataEndsAtSecondParenthesis", "ch.0,v(1(2) (3.5 V),<t>", "0|1|2)|V|t|0|0"},
    {"RuleBUnitEndsAtThirdSpace", "ch.0,v(5) (3.5 V x),<t>", "0|5|3.5|V|t|0|0"},
    {"RuleBWithoutSecondSpace", "ch.0,v(5) (3.5(V),<t>", nullptr},
    {"RuleBWithQuoteAfterIt", "ch.0,v(5) (1 V)\"x,<t>", "0|5|1|V|t|0|0"},
    {"TimeEndsAtSecondOpener", "ch.0,v(5),<a<b>", "0|5|||a|0|0"},
    {"TimeEndsAtComma", "ch.0,v(5),<a,b>", "0|5|||a|0|0"},
    // The unit's own shape, and lines that leave it in one place.
    {"UnitShapeWithCp932UnitAndMoreFields", "ch.1 [12 (3)],v(-7) (-0.5 \x81\x8e),<23:59:59>,rest",
     "1|-7|-0.5|\x81\x8e|23:59:59|12|3"},
    {"TextAfterTimeCloser", "ch.0 [3],v(5) (1.5 mA),<12:34:56>x", "0|5|1.5|mA|12:34:56|3|0"},
    {"SignedLevel", "ch.0 [-3],v(5),<t>", "0|5|||t|-3|0"},
    {"TwoSpacesBeforeUnit", "ch.0 [3 (2)],v(5) (1.5  mA),<t>", "0|5|1.5||t|3|2"},
    {"LabelWithSpace", "ch.1,label x(5),<t>", "1|5|||t|0|0"},
    {"TextAfterUnitParenthesis", "ch.0,v(5) (1.5 mA)x,<t>", "0|5|1.5|mA|t|0|0"},
    {"LongTimeEndsAtComma", "ch.0,v(5),<12:34:56,78>", "0|5|||12:34:56|0|0"},
    {"LongTimeEndsAtOpener", "ch.0,v(5),<12:34:5<6>", "0|5|||12:34:5|0|0"},
    {"LongTimeWithoutCloser", "ch.0,v(5),<12:34:56", "0|5|||12:34:56|0|0"},
};

// CR LF is appended to each line, so the table holds only what lies between line ends. For
// example, "ch.1,v(512),<12:34:56>" yields "1|512|||12:34:56|0|0": scaled and unit are empty, and
// the missing level and level scale read 0.
TEST(AnalogStreamParser, CutsEachLineByTheRules) {
    for (const LineCase& c : kLineCases) {
        const QByteArray chunk = QByteArray(c.line) + "\r\n";
        const std::vector<std::string> records = recordsOf(chunk);
        const std::vector<std::string> expected =
            c.record ? std::vector<std::string>{c.record} : std::vector<std::string>{};
        EXPECT_EQ(records, expected) << c.name;
    }
}

// Unlike LineCase, the chunk is given whole with its line ends and may yield several records,
// expected in order.
struct ChunkCase {
    const char* name;
    QByteArray chunk;
    std::vector<std::string> records;
};

TEST(AnalogStreamParser, CutsChunksIntoLinesInOrder) {
    // The cases cover how a chunk is split into lines: an empty chunk and bare CR LF pairs give
    // nothing, and a last line without CR LF still counts. A lone CR does not end a line, so in
    // LoneCarriageReturnIsNoLineEnd both samples form one line that yields only the channel 0
    // record.
    const ChunkCase cases[] = {
        {"Empty", "", {}},
        {"OnlyLineEnds", "\r\n\r\n\r\n", {}},
        {"TwoLinesInOrder", "ch.0,v(1),<a>\r\nch.1,v(2),<b>\r\n", {"0|1|||a|0|0", "1|2|||b|0|0"}},
        {"GreetingBeforeSampleIsSkippedAlone", "x\r\nch.0,v(1),<a>\r\n", {"0|1|||a|0|0"}},
        {"GreetingAfterSample", "ch.0,v(1),<a>\r\nx\r\n", {"0|1|||a|0|0"}},
        {"UncuttableLineIsSkippedAlone", "ch.0,v(1)\r\nch.1,v(2),<b>\r\n", {"1|2|||b|0|0"}},
        {"LastLineWithoutLineEnd",
         "ch.0,v(1),<a>\r\nch.1,v(2),<b>",
         {"0|1|||a|0|0", "1|2|||b|0|0"}},
        {"LoneCarriageReturnIsNoLineEnd", "ch.0,v(1),<a>\rch.1,v(2),<b>\r\n", {"0|1|||a|0|0"}},
    };
    // Each case reports its name, so a failing split shows which case broke.
    for (const ChunkCase& c : cases) {
        EXPECT_EQ(recordsOf(c.chunk), c.records) << c.name;
    }
}

// The greeting "hello" names no channel and is skipped, so the return value counts only the two
// records, matching the callback calls rather than the three lines.
TEST(AnalogStreamParser, ReturnsTheNumberOfRecordsHandedOver) {
    int calls = 0;
    const int result = parseAnalogStream("hello\r\nch.0,v(1),<a>\r\nch.1,v(2),<b>\r\n",
                                         [&](const unitlink::AnalogRecord&) { ++calls; });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(calls, 2);
}

// Records hold views, not copies: every text must lie within the chunk's bytes, so a caller must
// keep the chunk alive while it uses a record.
TEST(AnalogStreamParser, ViewsPointIntoTheChunk) {
    const QByteArray chunk = "ch.0 [3 (2)],v(512) (12.5 mA),<12:34:56>\r\n";
    const char* const begin = chunk.constData();
    const char* const end = begin + chunk.size();
    parseAnalogStream(chunk, [&](const unitlink::AnalogRecord& r) {
        for (QByteArrayView v :
             {r.dataText, r.scaledText, r.unitText, r.timeText, r.levelText, r.levelScaleText}) {
            // Both ends are checked: the view starts no earlier than the chunk's first byte and
            // ends no later than its end, so a view into other memory fails.
            EXPECT_GE(v.data(), begin);
            EXPECT_LE(v.data() + v.size(), end);
        }
    });
}

}  // namespace
