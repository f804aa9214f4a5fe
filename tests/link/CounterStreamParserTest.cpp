/*
 * Checks the two counter decoders. decodeCounterFrame reads seven comma-separated fields by
 * position: sequence, a channel marker, sum, per-count, coefficient, a bracketed time stamp and
 * seconds. Any text before an '=' is ignored. parseCounterStream cuts "[[...]]" frames out of a
 * reception, passes each frame body to a callback and counts good and bad frames. Table-driven
 * cases pin down the edge rules: number rounding and the 32-bit range, the channel marker, and the
 * clock inside the stamp.
 */
#include "link/records/CounterStreamParser.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <string>
#include <vector>

namespace {

using unitlink::CounterFrame;
using unitlink::decodeCounterFrame;
using unitlink::parseCounterStream;

// Worked example: sequence 12, marker "Ch=0" so channel 0, sum 345, per-count 6, coefficient 2,
// the stamp between the angle brackets, and 60 seconds. The clock after ')' gives 8:45:10.
const char kWorkedExample[] = "x=12,Ch=0,x=345,x=6,x=2,x=<15/01/31(Sat)08:45:10>,x=60";

// A decoded frame as "ch|seq|sum|per|coeff|stamp|seconds|h:m:s", so a mismatch shows all values.
std::string textOf(const CounterFrame& f) {
    // The hour, minute and second are printed without zero padding, so a clock of "08" shows as
    // "8".
    return std::to_string(f.channel) + "|" + std::to_string(f.Seq) + "|" +
           std::to_string(f.CountSum) + "|" + std::to_string(f.CountPer) + "|" +
           std::to_string(f.NumofCoeff) + "|" + f.TimeStamp.toByteArray().toStdString() + "|" +
           std::to_string(f.SampleSeconds) + "|" + std::to_string(f.hour) + ":" +
           std::to_string(f.minute) + ":" + std::to_string(f.second);
}

TEST(CounterStreamParser, WorkedExampleDecodes) {
    const auto frame = decodeCounterFrame(kWorkedExample);
    ASSERT_TRUE(frame);
    EXPECT_EQ(textOf(*frame), "0|12|345|6|2|15/01/31(Sat)08:45:10|60|8:45:10");
    // 345 × 2 = 690. The sum is widened to int64 before multiplying, so the product cannot
    // overflow.
    EXPECT_EQ(std::int64_t{frame->CountSum} * frame->NumofCoeff, 690);
}

struct FrameCase {
    const char* name;
    const char* text;
    const char* decoded;  // nullptr: a bad frame
};

// Rules these cases pin down. Channel 0 is chosen only when the trimmed marker contains "Ch=0",
// case-sensitively, so "xCh=0" gives channel 0 and "Ch=10" gives channel 1. A number is the
// trimmed text between the first '=' and the next '='. Fractions round half to even, e.g. 2.5→2,
// 3.5→4 and -2.5→-2, and the result must fit in int32. The stamp runs from '<' to the first '>',
// and the clock after ')' needs h:m:s with one or two digits each and valid ranges.
TEST(CounterStreamParser, DecodesFieldsByPosition) {
    const FrameCase cases[] = {
        {"KeysAreNotExamined", "a=1,Ch=0,b=2,c=3,d=4,<15/01/31(Sat)08:45:10>,e=5",
         "0|1|2|3|4|15/01/31(Sat)08:45:10|5|8:45:10"},
        {"Channel1Marker", "x=1,Ch=1,x=2,x=3,x=4,<t(W)1:2:3>,x=5", "1|1|2|3|4|t(W)1:2:3|5|1:2:3"},
        {"AnyOtherMarkerIsChannel1", "x=1,nothing,x=2,x=3,x=4,<t(W)1:2:3>,x=5",
         "1|1|2|3|4|t(W)1:2:3|5|1:2:3"},
        {"Ch0WithBlanksAround", "x=1, Ch=0 ,x=2,x=3,x=4,<t(W)1:2:3>,x=5",
         "0|1|2|3|4|t(W)1:2:3|5|1:2:3"},
        {"Ch0IsCaseSensitive", "x=1,ch=0,x=2,x=3,x=4,<t(W)1:2:3>,x=5",
         "1|1|2|3|4|t(W)1:2:3|5|1:2:3"},
        {"FurtherFieldsIgnored",
         "x=1,Ch=0,x=2,x=3,x=4,<t(W)1:2:3>,x=5,junk,=", "0|1|2|3|4|t(W)1:2:3|5|1:2:3"},
        {"NumberStopsAtASecondEquals", "x=7=8,Ch=0,x=2,x=3,x=4,<t(W)1:2:3>,x=5",
         "0|7|2|3|4|t(W)1:2:3|5|1:2:3"},
        {"BlanksAroundNumbers", "x= 7 ,Ch=0,x=\t-2,x=+3,x=4,<t(W)1:2:3>,x=5",
         "0|7|-2|3|4|t(W)1:2:3|5|1:2:3"},
        {"FractionsRoundHalvesToEven", "x=2.5,Ch=0,x=3.5,x=-2.5,x=0.49,<t(W)1:2:3>,x=1e1",
         "0|2|4|-2|0|t(W)1:2:3|10|1:2:3"},
        {"Int32Extremes", "x=2147483647,Ch=0,x=-2147483648,x=0,x=1,<t(W)1:2:3>,x=0",
         "0|2147483647|-2147483648|0|1|t(W)1:2:3|0|1:2:3"},
        {"StampInsideOtherText", "x=1,Ch=0,x=2,x=3,x=4,ts<15/01/31(Sat)23:59:59>tail,x=5",
         "0|1|2|3|4|15/01/31(Sat)23:59:59|5|23:59:59"},
        {"UnsetUnitClock", "x=1,Ch=0,x=2,x=3,x=4,<00/00/00(Sun)00:00:00>,x=5",
         "0|1|2|3|4|00/00/00(Sun)00:00:00|5|0:0:0"},
        {"SixFields", "x=1,Ch=0,x=2,x=3,x=4,<t(W)1:2:3>", nullptr},
        {"Empty", "", nullptr},
        {"MissingEquals", "x1,Ch=0,x=2,x=3,x=4,<t(W)1:2:3>,x=5", nullptr},
        {"EmptyNumber", "x=1,Ch=0,x=,x=3,x=4,<t(W)1:2:3>,x=5", nullptr},
        {"NotANumber", "x=1,Ch=0,x=2,x=abc,x=4,<t(W)1:2:3>,x=5", nullptr},
        {"NumberWithTail", "x=1,Ch=0,x=2,x=3x,x=4,<t(W)1:2:3>,x=5", nullptr},
        {"Above32Bits", "x=1,Ch=0,x=2147483648,x=3,x=4,<t(W)1:2:3>,x=5", nullptr},
        {"RoundsAbove32Bits", "x=1,Ch=0,x=2147483647.5,x=3,x=4,<t(W)1:2:3>,x=5", nullptr},
        {"InfiniteNumber", "x=1,Ch=0,x=inf,x=3,x=4,<t(W)1:2:3>,x=5", nullptr},
        {"MissingOpenBracket", "x=1,Ch=0,x=2,x=3,x=4,t(W)1:2:3>,x=5", nullptr},
        {"MissingCloseBracket", "x=1,Ch=0,x=2,x=3,x=4,<t(W)1:2:3,x=5", nullptr},
        // The clock after ")" must be a time of day.
        {"NoParenthesis", "x=1,Ch=0,x=2,x=3,x=4,<15/01/31 08:45:10>,x=5", nullptr},
        {"NoSeconds", "x=1,Ch=0,x=2,x=3,x=4,<t(W)08:45>,x=5", nullptr},
        {"Hour24", "x=1,Ch=0,x=2,x=3,x=4,<t(W)24:00:00>,x=5", nullptr},
        {"Minute60", "x=1,Ch=0,x=2,x=3,x=4,<t(W)08:60:00>,x=5", nullptr},
        {"Second60", "x=1,Ch=0,x=2,x=3,x=4,<t(W)08:00:60>,x=5", nullptr},
        {"ThreeDigitHour", "x=1,Ch=0,x=2,x=3,x=4,<t(W)008:00:00>,x=5", nullptr},
        {"SignedMinute", "x=1,Ch=0,x=2,x=3,x=4,<t(W)08:-1:00>,x=5", nullptr},
        {"TextAfterSeconds", "x=1,Ch=0,x=2,x=3,x=4,<t(W)08:00:00:00>,x=5", nullptr},
        {"LineBreakInStamp", "x=1,Ch=0,x=2,x=3,x=4,<t(W)08:00:00\n>,x=5", nullptr},
        {"ControlCharacterInDate", "x=1,Ch=0,x=2,x=3,x=4,<1\x01/01/31(W)08:00:00>,x=5", nullptr},
        // The unit's own keys, and frames that differ from its usual shape in one place.
        {"UnitsOwnKeys",
         "Seq=12,Ch=1,CountSum=345,CountPer=6,Coeff=2,Time=<15/01/31(Sat)08:45:10>,Sec=60",
         "1|12|345|6|2|15/01/31(Sat)08:45:10|60|8:45:10"},
        {"NineAndTenDigits",
         "Seq=999999999,Ch=0,CountSum=1234567890,CountPer=0000000007,Coeff=2,"
         "Time=<15/01/31(Sat)08:45:10>,Sec=1",
         "0|999999999|1234567890|7|2|15/01/31(Sat)08:45:10|1|8:45:10"},
        {"UnitsKeysWithBlanksAndSign",
         "Seq= 1,Ch=0 ,CountSum=2 ,CountPer=+3,Coeff=4,Time=<15/01/31(Sat)08:45:10>,Sec=5 ",
         "0|1|2|3|4|15/01/31(Sat)08:45:10|5|8:45:10"},
        {"UnitsKeysWithSecondEquals",
         "Seq=1,Ch=0,CountSum=2=9,CountPer=3,Coeff=4,Time=<15/01/31(Sat)08:45:10>,Sec=5=6",
         "0|1|2|3|4|15/01/31(Sat)08:45:10|5|8:45:10"},
        {"FourDigitYear",
         "Seq=1,Ch=0,CountSum=2,CountPer=3,Coeff=4,Time=<2015/01/31(Sat)08:45:10>,Sec=5",
         "0|1|2|3|4|2015/01/31(Sat)08:45:10|5|8:45:10"},
        {"OneDigitClockAndTail",
         "Seq=1,Ch=0,CountSum=2,CountPer=3,Coeff=4,Time=<15/01/31(Sat)8:5:1>tail,Sec=5",
         "0|1|2|3|4|15/01/31(Sat)8:5:1|5|8:5:1"},
        {"MarkerCh10IsChannel1",
         "Seq=1,Ch=10,CountSum=2,CountPer=3,Coeff=4,Time=<15/01/31(Sat)08:45:10>,Sec=5",
         "1|1|2|3|4|15/01/31(Sat)08:45:10|5|8:45:10"},
        {"MarkerHoldingCh0IsChannel0",
         "Seq=1,xCh=0,CountSum=2,CountPer=3,Coeff=4,Time=<15/01/31(Sat)08:45:10>,Sec=5",
         "0|1|2|3|4|15/01/31(Sat)08:45:10|5|8:45:10"},
        {"ControlCharacterInWeekday",
         "Seq=1,Ch=0,CountSum=2,CountPer=3,Coeff=4,Time=<15/01/31(S\x01t)08:45:10>,Sec=5", nullptr},
        {"StampClosedBeforeClock",
         "Seq=1,Ch=0,CountSum=2,CountPer=3,Coeff=4,Time=<15/01/31>(Sat)08:45:10>,Sec=5", nullptr},
        {"UnitsKeysEmptySeconds",
         "Seq=1,Ch=0,CountSum=2,CountPer=3,Coeff=4,Time=<15/01/31(Sat)08:45:10>,Sec=", nullptr},
        {"TimeKeyWithoutOpener",
         "Seq=1,Ch=0,CountSum=2,CountPer=3,Coeff=4,Time=15/01/31(Sat)08:45:10>,Sec=5", nullptr},
    };
    // Bad cases only need to be rejected. Good cases stop on an empty result, because textOf would
    // otherwise dereference it.
    for (const FrameCase& c : cases) {
        const auto frame = decodeCounterFrame(c.text);
        if (c.decoded == nullptr) {
            EXPECT_FALSE(frame) << c.name;
            continue;
        }
        ASSERT_TRUE(frame) << c.name;
        EXPECT_EQ(textOf(*frame), c.decoded) << c.name;
    }
}

struct StreamCase {
    const char* name;
    QByteArray text;
    std::vector<std::string> frames;
    int badFrames;
};

// A frame ends at "]]" and starts at the last "[[" before it. Each earlier unclosed "[[" counts as
// one bad frame, and so does text that ends in "]]" with no opener. For example, "[[a[[b[[c]]"
// gives frame "c" and 2 bad frames. A trailing unclosed frame is neither passed on nor counted.
TEST(CounterStreamParser, CutsReceptionsIntoFrames) {
    const StreamCase cases[] = {
        {"NoTerminatorNothingHappens", "[[a,b", {}, 0},
        {"TwoFramesBackToBack", "[[a]][[b]]", {"a", "b"}, 0},
        {"TextAroundFrames", "hello[[a]]\r\n[[b]]tail[[c", {"a", "b"}, 0},
        {"TrailingHalfFrameIsNotAFrame", "[[a]][[b,c", {"a"}, 0},
        {"PieceWithoutOpenerIsBadAlone", "x]][[b]]", {"b"}, 1},
        {"LastOpenerWins", "[[cut[[whole]][[next]]", {"whole", "next"}, 1},
        {"ThreeOpeners", "[[a[[b[[c]]", {"c"}, 2},
        {"EmptyFrame", "[[]]", {""}, 0},
        {"SingleBracketsAreText", "[a][[b]c]]", {"b]c"}, 0},
    };
    for (const StreamCase& c : cases) {
        std::vector<std::string> frames;
        // Each frame view is copied into its own string at once, so the vector holds its own bytes
        // whatever the view's lifetime.
        const auto counts = parseCounterStream(c.text, [&](QByteArrayView frame) {
            frames.push_back(frame.toByteArray().toStdString());
        });
        EXPECT_EQ(frames, c.frames) << c.name;
        EXPECT_EQ(counts.frames, static_cast<int>(c.frames.size())) << c.name;
        EXPECT_EQ(counts.badFrames, c.badFrames) << c.name;
    }
}

}  // namespace
