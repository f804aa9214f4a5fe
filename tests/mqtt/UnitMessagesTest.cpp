#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include "mqtt/UnitMessages.h"

namespace {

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
    mqtt::AnalogTimes times;
    for (const Sample& s : stream) {
        const QDateTime arrival = localAt(s.arrival);
        ASSERT_TRUE(arrival.isValid()) << s.arrival;
        const mqtt::MessageTime kept = times.of(s.text, arrival);
        const mqtt::MessageTime fresh = mqtt::analogTime(s.text, arrival);
        EXPECT_EQ(kept.text, fresh.text) << s.text << " at " << s.arrival;
        EXPECT_EQ(kept.iso.toStdString(), fresh.iso.toStdString()) << s.text << " at " << s.arrival;
    }
    const mqtt::MessageTime before = times.of("23:59:59", localAt("2026-12-14T00:00:00.020"));
    EXPECT_TRUE(before.iso.startsWith(QStringLiteral("2026-12-13T23:59:59")))
        << before.iso.toStdString();
}

TEST(ReceivedText, IsTheTimeWithMillisecondsAsQtWritesIt) {
    const QDateTime times[] = {
        localAt("2026-12-13T10:00:04.512"),
        localAt("2026-01-02T03:04:05.006"),
        localAt("2026-12-31T23:59:59.999"),
        QDateTime(QDate(2026, 12, 13), QTime(10, 0, 4, 512), QTimeZone::utc()),
        QDateTime(QDate(2026, 12, 13), QTime(10, 0, 4, 512), QTimeZone(9 * 3600)),
        QDateTime(QDate(999, 1, 1), QTime(0, 0)),
    };
    for (const QDateTime& at : times) {
        EXPECT_EQ(mqtt::receivedText(at).toStdString(),
                  at.toString(Qt::ISODateWithMs).toStdString());
    }
}

}  // namespace
