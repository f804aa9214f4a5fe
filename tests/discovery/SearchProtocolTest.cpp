/*
 * Checks the discovery protocol at the byte level. Requests and notices are compared with fixed
 * hex strings, and answers built by unitAnswer are decoded field by field. The last test covers
 * datagrams that decodeAnswer must reject: wrong length, our own request, another command.
 */
#include "discovery/SearchProtocol.h"

#include <gtest/gtest.h>

#include "platform/Cp932.h"
#include "tests/discovery/FakeDatagrams.h"
#include "tests/support/QtPrinters.h"

namespace {

using discovery::decodeAnswer;
using discoverytest::unitAnswer;

TEST(SearchProtocol, RequestsOfBothLevelsByteForByte) {
    // The two expected strings differ in a single byte, following the level argument 1 or 2.
    EXPECT_EQ(discovery::buildSearchRequest(1).toHex(), "003e01ffffff01515457ffffffff");
    EXPECT_EQ(discovery::buildSearchRequest(2).toHex(), "003e01ffffff02515457ffffffff");
}

TEST(SearchProtocol, NoticeCarriesTheAnswersAddressAndHardwareAddress) {
    const QByteArray answer = unitAnswer("192.168.1.2", "A", "02010014", "0011223344FF");
    // The expected notice ends with the four address bytes and the six MAC bytes that unitAnswer
    // wrote into the answer.
    EXPECT_EQ(discovery::buildUnitNotice(answer).toHex(), "003e02ffffffc0a801020011223344ff");
}

TEST(SearchProtocol, DecodesEveryFieldOfAnAnswer) {
    // CP932 bytes shorter than 17, so the rest of the name field is zero padding.
    const QByteArray name = platform::toCp932(u"第2ライン");
    const auto a =
        decodeAnswer(unitAnswer("10.0.9.255", name, "0201001A", "00A0DE0B0C0D", 2, 0x10));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->ipAddr, "10.0.9.255");
    EXPECT_EQ(a->subNetMask, "24");
    EXPECT_EQ(a->macAddr, "00:A0:DE:0B:0C:0D");
    EXPECT_EQ(a->productCode, "0201001A");
    // The version is the major number, a dot, and the minor as two hex digits: 2 and 0x10 give
    // "2.10", 1 and 0x0A give "1.0A".
    EXPECT_EQ(a->version, "2.10");
    EXPECT_EQ(a->unitName.size(), 17) << "the name bytes are kept whole, zeros included";
    EXPECT_EQ(a->unitName.left(name.size()), name);
    EXPECT_EQ(a->unitNameText(), QString::fromUtf8("第2ライン"));
}

TEST(SearchProtocol, VersionAndNameCases) {
    struct Case {
        const char* what;
        quint8 major, minor;
        QByteArray name;
        QString version, text;
    };
    const Case cases[] = {
        {"hex minor", 1, 0x0A, "ABCDE", "1.0A", "ABCDE"},
        {"five letters then zeros", 1, 0x05, "UNIT1", "1.05", "UNIT1"},
        {"all 17 bytes used", 0, 0, "ABCDEFGHIJKLMNOPQ", "0.00", "ABCDEFGHIJKLMNOPQ"},
        {"text after a zero byte is not shown", 3, 0x01, QByteArray("AB\0CD", 5), "3.01", "AB"},
        {"control characters cannot break the row", 1, 0, "A\nB\tC", "1.00",
         QString("A") + QChar::ReplacementCharacter + "B" + QChar::ReplacementCharacter + "C"},
        {"markup stays text", 1, 0, "<b>x</b>", "1.00", "<b>x</b>"},
    };
    for (const Case& c : cases) {
        const auto a = decodeAnswer(
            unitAnswer("127.0.0.2", c.name, "02010014", "020000000002", c.major, c.minor));
        ASSERT_TRUE(a) << c.what;
        EXPECT_EQ(a->version, c.version) << c.what;
        EXPECT_EQ(a->unitNameText(), c.text) << c.what;
    }
}

TEST(SearchProtocol, IgnoresDatagramsThatAreNoUnitAnswer) {
    const QByteArray good = unitAnswer("127.0.0.2", "A");
    QByteArray requestShaped = good;
    // A valid answer with one byte changed, so only that byte decides the rejection.
    requestShaped[3] = static_cast<char>(0xFF);
    QByteArray otherCommand = good;
    otherCommand[2] = 0x02;
    struct Case {
        const char* what;
        QByteArray datagram;
    };
    const Case cases[] = {
        {"39 bytes", good.left(39)},
        {"41 bytes", good + 'x'},
        {"empty", QByteArray()},
        {"byte 3 is 0xFF (our own request coming back)", requestShaped},
        {"another command", otherCommand},
        {"a request", discovery::buildSearchRequest(1)},
    };
    // The unchanged answer must decode, so each rejection below comes from the change made and not
    // from a broken builder.
    ASSERT_TRUE(decodeAnswer(good));
    for (const Case& c : cases) EXPECT_FALSE(decodeAnswer(c.datagram)) << c.what;
}

}  // namespace
