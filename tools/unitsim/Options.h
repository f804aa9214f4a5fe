#pragma once

#include <QDateTime>
#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace unitsim {

enum class UnitKind { Analog, Counter };

struct UnitSpec {
    UnitKind kind = UnitKind::Analog;
    QHostAddress address;
    QString name;
};

// Shapes of the generated analog lines.
enum class LineShape { Scaled, Plain, Quoted, QuotedScaled, Mixed };
enum class LevelShape { None, Single, Pair };

struct WorkSchedule {
    bool enabled = true;
    int startHour = 8;
    int startMinute = 0;
    int endHour = 17;
    int endMinute = 0;
    QStringList days{"Mon", "Tue", "Wed", "Thu", "Fri"};
};

struct Options {
    std::vector<UnitSpec> units;
    quint16 webPort = 80;
    QString rootPassword = "root";
    QString sessionPassword = "kvx1";
    double rate = 10.0;
    int chunk = 0;
    int chunkGapMs = 0;
    QStringList variants;
    bool utf8 = false;
    LineShape shape = LineShape::Scaled;
    LevelShape level = LevelShape::None;
    QString sequenceFile;
    QStringList sequenceLines;
    qint64 count = -1;
    qint64 dropAfter = -1;
    qint64 longLine = 1 << 20;  // what the control command long-line sends
    QString greeting = "Korvex command session ready";
    bool requireLogin = false;
    std::optional<QDateTime> clockStart;
    double clockStep = 0;  // seconds per sample; 0 = one sample period
    int framePeriod = 0;   // last field of counter frames; 0 = round(1/rate)
    int firstInput = 0;    // the input whose sample comes first in each pair
    WorkSchedule schedule;
    quint16 controlPort = 0;
    bool search = true;

    bool has(const QString& variant) const { return variants.contains(variant); }
};

struct ParseResult {
    std::optional<Options> options;
    QString error;      // set when the command line is wrong
    bool help = false;  // --help was asked for
};

ParseResult parseOptions(const QStringList& arguments);
QString helpText();

// Mon .. Sun, as the work-schedule fields name them.
const QStringList& weekdayNames();

// Names of the page and session variants that failure tests select.
const QStringList& knownVariants();

// "KVX-A002" for analog 127.0.0.2: short enough for the 17-byte search name.
QString defaultUnitName(UnitKind kind, const QHostAddress& address);

}  // namespace unitsim
