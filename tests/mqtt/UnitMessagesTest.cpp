// The payloads' JSON and the unit times as ISO 8601.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include "mqtt/UnitMessages.h"

namespace {

const QTimeZone kTokyo(QByteArrayLiteral("Asia/Tokyo"));

struct TimeCase {
    const char* name;
    const char* text;
    QDateTime arrival;
    const char* iso;  // empty: no time
};

class AnalogTime : public testing::TestWithParam<TimeCase> {};

TEST_P(AnalogTime, IsTheUnitsClockOnTheDayItArrived) {
    const TimeCase& c = GetParam();
    EXPECT_EQ(mqtt::analogTime(c.text, c.arrival).iso, QString::fromLatin1(c.iso));
    EXPECT_EQ(mqtt::analogTime(c.text, c.arrival).text, QByteArray(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnalogTime,
    testing::Values(
        TimeCase{"SameDay", "10:00:04", QDateTime(QDate(2026, 12, 13), QTime(10, 0, 5), kTokyo),
                 "2026-12-13T10:00:04+09:00"},
        TimeCase{"JustBeforeMidnightArrivingAfter", "23:59:59",
                 QDateTime(QDate(2026, 12, 14), QTime(0, 0, 1), kTokyo),
                 "2026-12-13T23:59:59+09:00"},
        TimeCase{"NoClock", "garbage", QDateTime(QDate(2026, 12, 13), QTime(10, 0), kTokyo), ""}),
    [](const testing::TestParamInfo<TimeCase>& info) { return std::string(info.param.name); });

TEST(CounterTime, ReadsTheUnitsStampWithItsWeekday) {
    EXPECT_EQ(mqtt::counterTime("26/12/14(Mon)08:41:00").iso.left(19), "2026-12-14T08:41:00");
    EXPECT_EQ(mqtt::counterTime("26/13/14(Mon)08:41:00").iso, "");
    EXPECT_EQ(mqtt::counterTime("no stamp").iso, "");
}

TEST(Payloads, AreJsonWithEscapedTextsAndNullsForMissingNumbers) {
    mqtt::AnalogSampleMessage sample;
    sample.head = {"127.0.0.2", "名前 \"A\"\\\n", 1, 7, "2026-12-13T10:00:04.512+09:00"};
    sample.time = {"10:00:04", "2026-12-13T10:00:04+09:00"};
    sample.data = 1.3f;
    sample.unitText = QStringLiteral("℃");
    sample.normalAverage = mqtt::AverageValues{0.1f, std::nullopt};
    sample.alert = true;
    const QByteArray payload = mqtt::analogSamplePayload(sample);
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(payload, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << payload.toStdString();
    EXPECT_EQ(json.value("name").toString(), "名前 \"A\"\\\n");
    EXPECT_EQ(json.value("seq").toInteger(), 7);
    EXPECT_EQ(json.value("input").toInt(), 1);
    EXPECT_TRUE(payload.contains("\"data\":1.3,"))
        << payload.toStdString();  // as the unit wrote it
    EXPECT_TRUE(json.value("scaled").isNull());
    EXPECT_EQ(json.value("scaled_unit").toString(), "℃");
    EXPECT_DOUBLE_EQ(json.value("normal_average").toObject().value("data").toDouble(), 0.1);
    EXPECT_TRUE(json.value("normal_average").toObject().value("scaled").isNull());
    EXPECT_FALSE(json.contains("smooth_average"));
    EXPECT_TRUE(json.value("alert").toBool());

    mqtt::CounterResultMessage result;
    result.result = 30;
    result.count = 10;
    result.coefficient = 3;
    const QJsonObject noTarget =
        QJsonDocument::fromJson(mqtt::counterResultPayload(result)).object();
    EXPECT_TRUE(noTarget.value("target").isNull());
    EXPECT_TRUE(noTarget.value("difference").isNull());
    result.target = 40;
    const QJsonObject withTarget =
        QJsonDocument::fromJson(mqtt::counterResultPayload(result)).object();
    EXPECT_EQ(withTarget.value("difference").toInteger(), -10);
}

}  // namespace
