/*
 * Checks the CP932 conversions: encoding against the bytes Windows writes, decoding with U+FFFD
 * for bytes that form no character, whether text has a CP932 form at all, and whether it comes
 * back unchanged after a round trip. Each table pairs an input with its expected result and prints
 * the input when a case fails.
 */
#include "platform/Cp932.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp932Test, EncodesAsWindowsDoes) {
    struct Case {
        QString text;
        const char* hex;
    };
    const Case cases[] = {
        {QStringLiteral("1～10000 入力0"), "31 8160 3130303030 20 93fc97cd30"},
        {QStringLiteral("ﾃﾞｰﾀ"), "c3deb0c0"},
        {QStringLiteral("①"), "8740"},
        {QStringLiteral("é"), "3f"},
        {QString(), ""},
    };
    for (const Case& c : cases) {
        QByteArray hex(c.hex);
        // The spaces only group the expected hex for reading and are removed before the
        // comparison.
        hex.replace(' ', "");
        EXPECT_EQ(platform::toCp932(c.text).toHex(), hex) << c.text.toStdString();
    }
}

TEST(Cp932Test, DecodesAndReplacesBrokenBytes) {
    EXPECT_EQ(platform::fromCp932(QByteArray::fromHex("8366815b835e8160")),
              QStringLiteral("データ～"));
    // The byte that forms no character is replaced by U+FFFD, and the characters on either side
    // still decode.
    EXPECT_EQ(platform::fromCp932(QByteArray::fromHex("41ff42")), QStringLiteral("A\uFFFDB"));
    EXPECT_EQ(platform::fromCp932(QByteArray::fromHex("4183")), QStringLiteral("A\uFFFD"));
}

TEST(Cp932Test, TellsWhetherTextFits) {
    EXPECT_TRUE(platform::fitsCp932(QStringLiteral("計測～①ｱ")));
    EXPECT_FALSE(platform::fitsCp932(QStringLiteral("Résumé")));
}

TEST(Cp932Test, TellsWhetherTextComesBackUnchanged) {
    struct Case {
        QString text;
        bool roundTrips;
    };
    const Case cases[] = {
        {QStringLiteral("計測～①ｱ \\ ~"), true},
        {QStringLiteral("　"), true},
        {QString(), true},
        // Stored only as a substitute.
        {QStringLiteral("¥"), false},
        {QStringLiteral("—"), false},
        {QStringLiteral("〜"), false},
        {QStringLiteral("£"), false},
        // No CP932 form at all.
        {QStringLiteral("é"), false},
        {QString(QChar(0xD83D)), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::roundTripsCp932(c.text), c.roundTrips) << c.text.toStdString();
    }
}

}  // namespace
