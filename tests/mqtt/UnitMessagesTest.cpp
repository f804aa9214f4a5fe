// The payloads' JSON and the unit times as ISO 8601.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include "mqtt/UnitMessages.h"

namespace {

// Arrival times in this zone give the expected ISO texts their +09:00 offset.
const QTimeZone kTokyo(QByteArrayLiteral("Asia/Tokyo"));

struct TimeCase {
    const char* name;
    const char* text;
    QDateTime arrival;
    const char* iso;  // empty: no time
};

class AnalogTime : public testing::TestWithParam<TimeCase> {};

// The unit's clock text is placed on the arrival's date, or on the day before when that is nearer,
// and the text itself is kept unchanged.
TEST_P(AnalogTime, IsTheUnitsClockOnTheDayItArrived) {
    const TimeCase& c = GetParam();
    EXPECT_EQ(mqtt::analogTime(c.text, c.arrival).iso, QString::fromLatin1(c.iso));
    EXPECT_EQ(mqtt::analogTime(c.text, c.arrival).text, QByteArray(c.text));
}

// In the second case 23:59:59 arrives at 00:00:01 on the 14th and is dated the 13th, the day
// before the arrival.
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

// Month 13 makes the stamp invalid, which gives an empty iso; left(19) ignores anything written
// after the seconds.
TEST(CounterTime, ReadsTheUnitsStampWithItsWeekday) {
    EXPECT_EQ(mqtt::counterTime("26/12/14(Mon)08:41:00").iso.left(19), "2026-12-14T08:41:00");
    EXPECT_EQ(mqtt::counterTime("26/13/14(Mon)08:41:00").iso, "");
    EXPECT_EQ(mqtt::counterTime("no stamp").iso, "");
}

TEST(Payloads, AreJsonWithEscapedTextsAndNullsForMissingNumbers) {
    mqtt::AnalogSampleMessage sample;
    // The name holds a quote, a backslash and a newline, which the JSON must escape for the parse
    // below to give them back unchanged.
    sample.head = {"127.0.0.2", "名前 \"A\"\\\n", 1, 7, "2026-12-13T10:00:04.512+09:00"};
    sample.time = {"10:00:04", "2026-12-13T10:00:04+09:00"};
    sample.data = 1.3f;
    sample.unitText = QStringLiteral("℃");
    // The second average value is missing and is expected in the JSON as null.
    sample.normalAverage = mqtt::AverageValues{0.1f, std::nullopt};
    sample.alert = true;
    const QByteArray payload = mqtt::analogSamplePayload(sample);
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(payload, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << payload.toStdString();
    EXPECT_EQ(json.value("name").toString(), "名前 \"A\"\\\n");
    EXPECT_EQ(json.value("seq").toInteger(), 7);
    EXPECT_EQ(json.value("input").toInt(), 1);
    // 1.3f is checked as text, because read back as a double it would not equal 1.3 exactly.
    EXPECT_TRUE(payload.contains("\"data\":1.3,"))
        << payload.toStdString();  // as the unit wrote it
    // scaled is not set on this sample and is expected in the JSON as null.
    EXPECT_TRUE(json.value("scaled").isNull());
    EXPECT_EQ(json.value("scaled_unit").toString(), "℃");
    EXPECT_DOUBLE_EQ(json.value("normal_average").toObject().value("data").toDouble(), 0.1);
    EXPECT_TRUE(json.value("normal_average").toObject().value("scaled").isNull());
    // The key for an average that is not set is left out entirely, unlike a missing number inside
    // an average, which is written as null.
    EXPECT_FALSE(json.contains("smooth_average"));
    EXPECT_TRUE(json.value("alert").toBool());

    mqtt::CounterResultMessage result;
    result.result = 30;
    result.count = 10;
    result.coefficient = 3;
    const QJsonObject noTarget =
        QJsonDocument::fromJson(mqtt::counterResultPayload(result)).object();
    // Without a target, both target and difference are written as null.
    EXPECT_TRUE(noTarget.value("target").isNull());
    EXPECT_TRUE(noTarget.value("difference").isNull());
    result.target = 40;
    const QJsonObject withTarget =
        QJsonDocument::fromJson(mqtt::counterResultPayload(result)).object();
    // result 30 against target 40 gives a difference of -10.
    EXPECT_EQ(withTarget.value("difference").toInteger(), -10);
}

// The text has no offset, so the parsed time is in local time.
QDateTime localAt(const char* iso) {
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs);
}

// A unit's stream: the kept result must be what analogTime gives for every sample, across
// midnight, a clock that runs ahead or behind, and a text that is no time.
TEST(AnalogTimes, GiveWhatAnalogTimeGivesForEverySampleOfAStream) {
    struct Sample {
        const char* text;
        const char* arrival;
    };
    // The stream covers a clock 12 hours behind (11:59:59 arriving at 23:59:59), an hour 25, and
    // single-digit fields such as 9:5:7.
    const Sample stream[] = {
        {"10:00:04", "2026-12-13T10:00:04.100"}, {"10:00:04", "2026-12-13T10:00:04.900"},
        {"10:00:05", "2026-12-13T10:00:05.010"}, {"23:59:59", "2026-12-13T23:59:59.990"},
        {"23:59:59", "2026-12-14T00:00:00.020"},  // the day before
        {"23:59:59", "2026-12-14T00:00:01.500"}, {"00:00:01", "2026-12-14T00:00:01.600"},
        {"11:59:59", "2026-12-13T23:59:59.000"}, {"12:00:02", "2026-12-14T00:00:01.000"},
        {"12:00:02", "2026-12-14T00:00:02.000"}, {"12:00:02", "2026-12-14T00:00:02.001"},
        {"25:00:00", "2026-12-14T00:00:03.000"}, {"25:00:00", "2026-12-14T00:00:03.100"},
        {"9:5:7", "2026-12-14T09:05:07.000"},    {"9:5:7", "2026-12-14T09:05:07.500"},
    };
    // The same AnalogTimes serves the whole stream in order, and each of its answers is compared
    // with what analogTime gives on its own.
    mqtt::AnalogTimes times;
    for (const Sample& s : stream) {
        const QDateTime arrival = localAt(s.arrival);
        ASSERT_TRUE(arrival.isValid()) << s.arrival;
        const mqtt::MessageTime kept = times.of(s.text, arrival);
        const mqtt::MessageTime fresh = mqtt::analogTime(s.text, arrival);
        EXPECT_EQ(kept.text, fresh.text) << s.text << " at " << s.arrival;
        EXPECT_EQ(kept.iso.toStdString(), fresh.iso.toStdString()) << s.text << " at " << s.arrival;
    }
    // Asked once more after the stream, 23:59:59 arriving just after midnight still resolves to
    // the previous day.
    const mqtt::MessageTime before = times.of("23:59:59", localAt("2026-12-14T00:00:00.020"));
    EXPECT_TRUE(before.iso.startsWith(QStringLiteral("2026-12-13T23:59:59")))
        << before.iso.toStdString();
}

// Qt writes local time without its offset; the message adds it.
QString withOffset(const QDateTime& at) {
    // Only local times need the offset added; Qt already writes an offset (or Z) for UTC and for
    // fixed-offset times.
    const QString text = at.toString(Qt::ISODateWithMs);
    if (at.timeSpec() != Qt::LocalTime) return text;
    // offsetFromUtc is in seconds: 32400 gives 540 minutes, written as +09:00.
    const int minutes = at.offsetFromUtc() / 60;
    return text + (minutes < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2")
               .arg(std::abs(minutes) / 60, 2, 10, QLatin1Char('0'))
               .arg(std::abs(minutes) % 60, 2, 10, QLatin1Char('0'));
}

TEST(ReceivedText, IsTheTimeWithMillisecondsAndItsOffset) {
    // The cases are local times in different months, a UTC time, a fixed +9 hour offset, and a
    // year-999 date.
    const QDateTime times[] = {
        localAt("2026-12-13T10:00:04.512"),
        localAt("2026-01-02T03:04:05.006"),
        localAt("2026-12-31T23:59:59.999"),
        QDateTime(QDate(2026, 12, 13), QTime(10, 0, 4, 512), QTimeZone::utc()),
        QDateTime(QDate(2026, 12, 13), QTime(10, 0, 4, 512), QTimeZone(9 * 3600)),
        QDateTime(QDate(999, 1, 1), QTime(0, 0)),
    };
    for (const QDateTime& at : times) {
        EXPECT_EQ(mqtt::receivedText(at).toStdString(), withOffset(at).toStdString());
    }
}

}  // namespace
