/*
 * Checks RecordReassembler, which takes stream chunks and hands on only the bytes up to the last
 * terminator seen. The remainder is kept as a tail and joined with the next chunk. A tail that
 * grows past its cap is thrown away, and input is then skipped up to the next terminator. A
 * randomized test cuts generated sample streams at random points and checks that the parsed
 * records match those of the whole text.
 */
#include "link/records/RecordReassembler.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <random>
#include <string>
#include <vector>

#include "link/records/AnalogStreamParser.h"
#include "tests/link/AnalogRecordText.h"

namespace {

using unitlink::RecordReassembler;

// What the reassembler hands on for each fed chunk; "" where it handed nothing.
std::vector<QByteArray> handedOn(RecordReassembler& reassembler,
                                 const std::vector<QByteArray>& chunks) {
    // Collects one entry per fed chunk, so a test can see exactly which feed released which bytes.
    std::vector<QByteArray> out;
    for (const QByteArray& chunk : chunks) {
        QByteArray piece;
        int calls = 0;
        reassembler.feed(chunk, [&](QByteArrayView complete) {
            piece = complete.toByteArray();
            ++calls;
        });
        // All the complete records in one feed must come out as a single view, never as several
        // callbacks.
        EXPECT_LE(calls, 1);
        out.push_back(piece);
    }
    return out;
}

// tailAfter is the number of bytes still held after the last chunk.
struct Case {
    const char* name;
    QByteArray terminator;
    qsizetype cap;
    std::vector<QByteArray> chunks;
    std::vector<QByteArray> handed;
    qsizetype tailAfter;
};

TEST(RecordReassembler, HandsOnOnlyWholeRecords) {
    const qsizetype big = RecordReassembler::kDefaultTailCap;
    // In the cut-terminator case, "ab\r" is held whole. The next chunk completes "ab\r\n" and
    // leaves the 2-byte tail "cd". With cap 4, the 6-byte tail "123456" is dropped, and "78\r\n"
    // is skipped as the rest of that overlong record.
    const Case cases[] = {
        {"WholeLinesPassInPlace", "\r\n", big, {"a\r\nb\r\n"}, {"a\r\nb\r\n"}, 0},
        {"TailCompletedByNextChunk", "\r\n", big, {"a\r\nb", "c\r\n"}, {"a\r\n", "bc\r\n"}, 0},
        {"TerminatorCutInHalf", "\r\n", big, {"ab\r", "\ncd"}, {"", "ab\r\n"}, 2},
        {"NoTerminatorYet", "\r\n", big, {"ab", "cd", "e\r\n"}, {"", "", "abcde\r\n"}, 0},
        {"CounterFrames", "]]", big, {"[[1,2]][[3", ",4]]x"}, {"[[1,2]]", "[[3,4]]"}, 1},
        {"CounterFrameCloserCutInHalf", "]]", big, {"[[1]", "]"}, {"", "[[1]]"}, 0},
        {"OverlongTailDroppedUpToNextTerminator",
         "\r\n",
         4,
         {"ok\r\n123456", "78\r\nnext\r\n"},
         {"ok\r\n", "next\r\n"},
         0},
        {"DroppingSeesTerminatorCutInHalf",
         "\r\n",
         4,
         {"123456", "78\r", "\nnext\r\n"},
         {"", "", "next\r\n"},
         0},
        {"TailAtCapIsKept", "\r\n", 4, {"1234", "\r\n"}, {"", "1234\r\n"}, 0},
    };
    // Each case gets a fresh reassembler, so no tail or drop state leaks between cases.
    for (const Case& c : cases) {
        RecordReassembler reassembler(c.terminator, c.cap);
        EXPECT_EQ(handedOn(reassembler, c.chunks), c.handed) << c.name;
        EXPECT_EQ(reassembler.tailSize(), c.tailAfter) << c.name;
    }
}

// Without clear(), the first reassembler would hand on "ch.0,v(5x\r\n". The second, still
// dropping, would swallow "x\r\n" as the end of the overlong record.
TEST(RecordReassembler, ClearForgetsTailAndDropping) {
    RecordReassembler kept("\r\n");
    kept.feed("ch.0,v(5", [](QByteArrayView) {});
    kept.clear();
    EXPECT_EQ(handedOn(kept, {"x\r\n"}), std::vector<QByteArray>{"x\r\n"});

    RecordReassembler dropping("\r\n", 2);
    dropping.feed("12345", [](QByteArrayView) {});
    dropping.clear();
    EXPECT_EQ(handedOn(dropping, {"x\r\n"}), std::vector<QByteArray>{"x\r\n"});
}

// A stream of sample lines of every shape, with greetings and empty lines between them, and
// the records the parser must hand over for it.
struct Stream {
    QByteArray text;
    std::vector<std::string> records;
};

// One line in eight on average is a greeting or a blank line, which yields no record. The others
// are sample lines with a random channel, value shape and optional level or level-and-scale
// bracket. Level and scale are expected as "0" when the line leaves them out.
Stream makeStream(std::mt19937& random, int lines) {
    Stream stream;
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int i = 0; i < lines; ++i) {
        const int kind = pick(8);
        if (kind == 0) {
            stream.text += pick(2) ? "Korvex command session ready\r\n" : "\r\n";
            continue;
        }
        const int channel = pick(2);
        const QByteArray data = QByteArray::number(pick(20000) - 10000);
        const QByteArray scaled = QByteArray::number(pick(20000) / 100.0, 'f', 2);
        const QByteArray unit = channel ? "V" : "\x81\x8e";  // CP932 degree Celsius
        const QByteArray time = "2024/05/0" + QByteArray::number(1 + pick(9)) +
                                " 12:" + QByteArray::number(10 + pick(50)) + ":00";
        const QByteArray level = QByteArray::number(pick(10));
        const QByteArray scale = QByteArray::number(pick(3));
        QByteArray first = "ch." + QByteArray::number(channel);
        std::string expectLevel = "0", expectScale = "0";
        // Three shapes: no bracket, a level only, or a level with a scale in parentheses.
        switch (pick(3)) {
            case 1:
                first += " [" + level + "]";
                expectLevel = level.toStdString();
                break;
            case 2:
                first += " [" + level + " (" + scale + ")]";
                expectLevel = level.toStdString();
                expectScale = scale.toStdString();
                break;
            default:
                break;
        }
        QByteArray second;
        bool withScaled = true;
        // kind is 1 to 7 here, so kind % 4 covers all four value shapes. Shapes 1 and 3 carry no
        // scaled value or unit, and their expected records leave those fields empty.
        switch (kind % 4) {
            case 0:
                second = "v(" + data + ") (" + scaled + " " + unit + ")";
                break;
            case 1:
                second = "v(" + data + ")";
                withScaled = false;
                break;
            case 2:
                second = "\"v(x)(" + data + ")\" (" + scaled + " " + unit + ")";
                break;
            default:
                second = "\"v(x)(" + data + ")\"";
                withScaled = false;
                break;
        }
        stream.text += first + "," + second + ",<" + time + ">,extra\r\n";
        stream.records.push_back(testlink::recordText(
            channel, data, withScaled ? QByteArrayView(scaled) : QByteArrayView(),
            withScaled ? QByteArrayView(unit) : QByteArrayView(), time,
            QByteArrayView(expectLevel.data(), qsizetype(expectLevel.size())),
            QByteArrayView(expectScale.data(), qsizetype(expectScale.size()))));
    }
    return stream;
}

// 200 seeds of 60 lines each. The same engine then supplies the chunk sizes, so each seed replays
// the same cuts.
TEST(RecordReassembler, ChunkedStreamYieldsTheRecordsOfTheWholeText) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 random(seed);
        const Stream stream = makeStream(random, 60);
        // Parsing the whole text first checks the generator against the parser, so a later
        // mismatch points at the chunking.
        ASSERT_EQ(testlink::recordsOf(stream.text), stream.records) << "seed " << seed;

        RecordReassembler reassembler("\r\n");
        std::vector<std::string> records;
        for (qsizetype at = 0; at < stream.text.size();) {
            const qsizetype size = 1 + static_cast<qsizetype>(random() % 90);
            // first() clips the last piece to the bytes that are left. The loop ends once at
            // passes the end, even if the step overshoots.
            reassembler.feed(QByteArrayView(stream.text)
                                 .sliced(at)
                                 .first(std::min(size, stream.text.size() - at)),
                             [&](QByteArrayView complete) {
                                 for (std::string& r : testlink::recordsOf(complete)) {
                                     records.push_back(std::move(r));
                                 }
                             });
            at += size;
        }
        EXPECT_EQ(records, stream.records) << "seed " << seed;
        // The generated text always ends in "\r\n", so nothing may be left in the tail.
        EXPECT_EQ(reassembler.tailSize(), 0) << "seed " << seed;
    }
}

}  // namespace
