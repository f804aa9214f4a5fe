/*
 * Turns the simulator's command line into an Options value, a help request or an error message.
 * parseOptions walks the arguments once. Each option takes its value through small lambdas that
 * advance the shared index and check number ranges, and the first bad option returns with only the
 * error set. Unit addresses must be loopback IPv4 host addresses, and each unit gets a default
 * name from its kind and last byte. The --name overrides are gathered separately and applied after
 * the loop, so they may come before the --analog or --counter they name. The weekday list here
 * also drives the checkboxes of the system page.
 */
#include "tools/unitsim/Options.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>

namespace unitsim {
namespace {

bool isLoopback(const QHostAddress& address) {
    return address.protocol() == QHostAddress::IPv4Protocol &&
           (address.toIPv4Address() >> 24) == 127;
}

std::optional<QHostAddress> parseUnitAddress(const QString& text, QString* error) {
    QHostAddress address;
    if (!address.setAddress(text) || address.protocol() != QHostAddress::IPv4Protocol) {
        *error = QString("not an IPv4 address: %1").arg(text);
        return std::nullopt;
    }
    // The simulator must never appear on a real network.
    if (!isLoopback(address)) {
        *error = QString("unit address must be in 127.0.0.0/8: %1").arg(text);
        return std::nullopt;
    }
    const quint32 last = address.toIPv4Address() & 0xFF;
    if (last == 0 || last == 0xFF) {
        *error = QString("unit address must not be a network or broadcast address: %1").arg(text);
        return std::nullopt;
    }
    return address;
}

// Accepts H:MM or HH:MM. For example, "8:05" gives {8, 5}, while "8:5", "24:00" and "07:60" all
// give nullopt.
std::optional<QPair<int, int>> parseClock(const QString& text) {
    static const QRegularExpression re("^(\\d{1,2}):(\\d{2})$");
    const auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const int h = m.captured(1).toInt();
    const int mi = m.captured(2).toInt();
    if (h > 23 || mi > 59) return std::nullopt;
    return QPair<int, int>{h, mi};
}

}  // namespace

// The system page emits its checkboxes in this order, and --work-days accepts exactly these
// spellings, matched case-sensitively.
const QStringList& weekdayNames() {
    static const QStringList days{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    return days;
}

// --variant accepts only these names, and Options::has later looks them up by the same text.
const QStringList& knownVariants() {
    static const QStringList variants{"no-maint-link",    "no-rootpas",      "no-unitnm",
                                      "adc-second-page",  "no-adc",          "task-never-starts",
                                      "task-never-stops", "already-running", "hang",
                                      "half-page",        "garbage"};
    return variants;
}

QString defaultUnitName(UnitKind kind, const QHostAddress& address) {
    const quint32 last = address.toIPv4Address() & 0xFF;
    return QString("KVX-%1%2")
        .arg(kind == UnitKind::Analog ? "A" : "C")
        .arg(last, 3, 10, QChar('0'));
}

// The sample formulas at the end of this text match what SampleSource generates, so the two must
// be changed together.
QString helpText() {
    return QStringLiteral(
        "Usage: unitsim [--analog ADDR]... [--counter ADDR]... [options]\n"
        "\n"
        "Plays networked Korvex measuring units on loopback addresses: their web pages,\n"
        "the command session on port 9998 and the answers to the unit search.\n"
        "Prints \"unitsim ready\" once every socket listens; SIGINT/SIGTERM quit.\n"
        "\n"
        "Units:\n"
        "  --analog ADDR            an analog unit on ADDR (127.x.x.x); repeatable\n"
        "  --counter ADDR           a counter unit on ADDR (127.x.x.x); repeatable\n"
        "  --name ADDR=NAME         unit name of ADDR (default KVX-A<n> / KVX-C<n>,\n"
        "                           n = last address byte)\n"
        "\n"
        "Web pages:\n"
        "  --web-port PORT          port of the web pages (default 80)\n"
        "  --root-password PW       password of the web login \"root\" (default root)\n"
        "  --session-password PW    the \"rootpas\" field; the LOGIN line must carry it\n"
        "                           (default kvx1)\n"
        "  --charset NAME           shift_jis (default) or utf-8\n"
        "  --work-start HH:MM       counter work schedule start (default 08:00)\n"
        "  --work-end HH:MM         counter work schedule end (default 17:00)\n"
        "  --work-days D,D,...      checked weekdays, Mon..Sun or none (default Mon-Fri)\n"
        "  --schedule-off           the work schedule switch shows \"off\"\n"
        "\n"
        "Command session (port 9998, streams while the unit's tasks run):\n"
        "  --rate HZ                samples per second per channel (default 10)\n"
        "  --chunk BYTES            cut the outgoing bytes into writes of this size\n"
        "  --chunk-gap MS           pause between two chunk writes (default 0)\n"
        "  --shape NAME             analog line shape: scaled (default), plain, quoted,\n"
        "                           quoted-scaled, mixed (the four in turn)\n"
        "  --level NAME             analog level part: none (default), single, pair\n"
        "  --sequence FILE          send the lines of FILE in order, cycling, in place of\n"
        "                           generated samples (CR LF is added to each line)\n"
        "  --count N                stop streaming after N lines/frames per unit\n"
        "  --drop-after N           close each session after N lines/frames\n"
        "  --long-line BYTES        size of the line without an end that the control\n"
        "                           command long-line sends (default 1 MiB)\n"
        "  --greeting TEXT          line sent when a session opens (empty: none)\n"
        "  --require-login          stream only after a correct LOGIN line\n"
        "  --clock yyyy-MM-ddTHH:mm:ss  time stamps start here and advance per sample\n"
        "                           in place of the wall clock\n"
        "  --clock-step SEC         seconds per sample on that clock (default 1/rate)\n"
        "  --period SEC             last field of counter frames (default round(1/rate))\n"
        "  --first-input N          0 (default) or 1: whose sample leads each pair\n"
        "\n"
        "Other:\n"
        "  --variant NAME           failure variant; repeatable: no-maint-link, no-rootpas,\n"
        "                           no-unitnm, adc-second-page, no-adc, task-never-starts,\n"
        "                           task-never-stops, already-running, hang (no answer),\n"
        "                           half-page (half a page, then silence), garbage (bytes\n"
        "                           that are no HTTP)\n"
        "  --control-port PORT      line commands on 127.0.0.1:PORT: drop, start, stop,\n"
        "                           long-line, state (optionally followed by a unit address)\n"
        "  --no-search              do not answer the unit search\n"
        "  --help                   this text\n"
        "\n"
        "Generated analog samples: per channel c and sample index n (from 0),\n"
        "data = 1000*c + 10*(n mod 100), scaled = data/100 with two decimals, unit mA (ch.0)\n"
        "or V (ch.1), level = n mod 10, level scale = c + 1; ch.0 and ch.1 lines alternate.\n"
        "Counter frames: per channel c and sample n (from 1): seq n, count per period\n"
        "(n mod 5) + 1 + c, count total the running sum, coefficient c + 1, period\n"
        "seconds = --period, else round(1/rate) (at least 1).\n");
}

// Index 0 is skipped as the program name. A returned ParseResult holds exactly one of options
// (success), error (bad input) or help.
ParseResult parseOptions(const QStringList& arguments) {
    ParseResult result;
    Options o;
    // Address text mapped to the name given for it. QMap::insert replaces an existing key, so a
    // repeated --name for the same text keeps the last value.
    QMap<QString, QString> names;
    // Stores the message and returns a copy of result, so each error path is a single return and
    // options stays unset.
    auto fail = [&](const QString& message) {
        result.error = message;
        return result;
    };

    for (int i = 1; i < arguments.size(); ++i) {
        const QString arg = arguments[i];
        // Takes the next argument as this option's value by advancing the shared loop index. It
        // returns false, leaving i unchanged, when the option is the last argument.
        auto value = [&](QString* out) {
            if (i + 1 >= arguments.size()) return false;
            *out = arguments[++i];
            return true;
        };
        // Accepts the value only if it parses as a whole integer within [min, max] inclusive, and
        // out is untouched on failure; for example, --web-port 0 or 70000 fails, while 8080 is
        // stored.
        auto intValue = [&](qint64 min, qint64 max, qint64* out) {
            QString text;
            if (!value(&text)) return false;
            bool ok = false;
            const qint64 v = text.toLongLong(&ok);
            if (!ok || v < min || v > max) return false;
            *out = v;
            return true;
        };
        QString text;
        qint64 number = 0;

        // Returns at once, so options after --help are never checked and result.options stays
        // empty.
        if (arg == "--help" || arg == "-h") {
            result.help = true;
            return result;
        } else if (arg == "--analog" || arg == "--counter") {
            if (!value(&text)) return fail(arg + " needs an address");
            QString error;
            const auto address = parseUnitAddress(text, &error);
            if (!address) return fail(error);
            // Duplicates are compared as addresses regardless of kind, so giving one address as
            // --analog and again as --counter is refused.
            for (const auto& u : o.units)
                if (u.address == *address) return fail("address given twice: " + text);
            const UnitKind kind = arg == "--analog" ? UnitKind::Analog : UnitKind::Counter;
            o.units.push_back({kind, *address, defaultUnitName(kind, *address)});
        } else if (arg == "--name") {
            if (!value(&text) || !text.contains('=')) return fail("--name needs ADDR=NAME");
            names.insert(text.section('=', 0, 0), text.section('=', 1));
        } else if (arg == "--web-port") {
            if (!intValue(1, 65535, &number)) return fail("--web-port needs a port 1-65535");
            o.webPort = static_cast<quint16>(number);
        } else if (arg == "--root-password") {
            if (!value(&o.rootPassword)) return fail("--root-password needs a value");
        } else if (arg == "--session-password") {
            if (!value(&o.sessionPassword)) return fail("--session-password needs a value");
        } else if (arg == "--charset") {
            if (!value(&text)) return fail("--charset needs shift_jis or utf-8");
            // Lower-casing first lets "UTF-8", "SJIS" and "CP932" match in any case.
            text = text.toLower();
            if (text == "utf-8" || text == "utf8") {
                o.utf8 = true;
            } else if (text == "shift_jis" || text == "sjis" || text == "cp932") {
                o.utf8 = false;
            } else {
                return fail("--charset must be shift_jis or utf-8");
            }
        } else if (arg == "--work-start" || arg == "--work-end") {
            // A missing value and a malformed time both end in the same HH:MM error.
            const auto clock = value(&text) ? parseClock(text) : std::nullopt;
            if (!clock) return fail(arg + " needs HH:MM");
            if (arg == "--work-start") {
                o.schedule.startHour = clock->first;
                o.schedule.startMinute = clock->second;
            } else {
                o.schedule.endHour = clock->first;
                o.schedule.endMinute = clock->second;
            }
        } else if (arg == "--work-days") {
            if (!value(&text)) return fail("--work-days needs a list");
            // Each --work-days replaces the whole list rather than adding to it. "none", or a
            // value made only of commas, leaves no day checked.
            o.schedule.days.clear();
            if (text != "none") {
                for (const QString& d : text.split(',', Qt::SkipEmptyParts)) {
                    if (!weekdayNames().contains(d)) return fail("unknown weekday: " + d);
                    o.schedule.days << d;
                }
            }
        } else if (arg == "--schedule-off") {
            o.schedule.enabled = false;
        } else if (arg == "--rate") {
            bool ok = false;
            // ok stays false when the value is missing or is not a number, so both cases reach the
            // same error; rates above one million are refused as well.
            o.rate = value(&text) ? text.toDouble(&ok) : 0;
            if (!ok || o.rate <= 0 || o.rate > 1e6) return fail("--rate needs a positive number");
        } else if (arg == "--chunk") {
            if (!intValue(1, 1 << 24, &number)) return fail("--chunk needs a positive size");
            o.chunk = static_cast<int>(number);
        } else if (arg == "--chunk-gap") {
            if (!intValue(0, 60000, &number)) return fail("--chunk-gap needs milliseconds");
            o.chunkGapMs = static_cast<int>(number);
        } else if (arg == "--shape") {
            static const QMap<QString, LineShape> shapes{{"scaled", LineShape::Scaled},
                                                         {"plain", LineShape::Plain},
                                                         {"quoted", LineShape::Quoted},
                                                         {"quoted-scaled", LineShape::QuotedScaled},
                                                         {"mixed", LineShape::Mixed}};
            // Shape and level names must match exactly, with no lower-casing as there is for
            // --charset.
            if (!value(&text) || !shapes.contains(text)) return fail("unknown --shape");
            o.shape = shapes.value(text);
        } else if (arg == "--level") {
            static const QMap<QString, LevelShape> levels{{"none", LevelShape::None},
                                                          {"single", LevelShape::Single},
                                                          {"pair", LevelShape::Pair}};
            if (!value(&text) || !levels.contains(text)) return fail("unknown --level");
            o.level = levels.value(text);
        } else if (arg == "--sequence") {
            // The file is read once, here at parse time; sequenceFile afterwards only keeps the
            // name for messages.
            if (!value(&o.sequenceFile)) return fail("--sequence needs a file");
            QFile file(o.sequenceFile);
            if (!file.open(QIODevice::ReadOnly))
                return fail("cannot read " + o.sequenceFile + ": " + file.errorString());
            // Lines are sent as bytes; Latin-1 keeps every byte as it is.
            const QByteArray all = file.readAll();
            // Splitting on LF and dropping one trailing CR makes LF and CR LF files give the same
            // lines: "a\r\nb\r\n" gives "a", "b" and a final empty piece.
            for (QByteArray line : all.split('\n')) {
                if (line.endsWith('\r')) line.chop(1);
                o.sequenceLines << QString::fromLatin1(line);
            }
            // That final empty piece after a closing newline is not a line and is removed. A blank
            // line in the middle stays and is sent as an empty line.
            if (all.endsWith('\n')) o.sequenceLines.removeLast();
            if (o.sequenceLines.isEmpty()) return fail(o.sequenceFile + " holds no lines");
        } else if (arg == "--count") {
            // Zero is accepted here, unlike --drop-after, which needs at least one; both default
            // to -1 in Options.
            if (!intValue(0, std::numeric_limits<qint64>::max(), &o.count))
                return fail("--count needs a number");
        } else if (arg == "--drop-after") {
            if (!intValue(1, std::numeric_limits<qint64>::max(), &o.dropAfter))
                return fail("--drop-after needs a positive number");
        } else if (arg == "--long-line") {
            if (!intValue(1, 1 << 28, &o.longLine)) return fail("--long-line needs a size");
        } else if (arg == "--greeting") {
            if (!value(&o.greeting)) return fail("--greeting needs a text");
        } else if (arg == "--require-login") {
            o.requireLogin = true;
        } else if (arg == "--clock") {
            if (!value(&text)) return fail("--clock needs a time");
            // Parsed as Qt::ISODate; text that does not parse gives an invalid QDateTime and is
            // refused.
            const QDateTime start = QDateTime::fromString(text, Qt::ISODate);
            if (!start.isValid()) return fail("--clock needs yyyy-MM-ddTHH:mm:ss");
            o.clockStart = start;
        } else if (arg == "--clock-step") {
            bool ok = false;
            // Any positive value is taken, fractions included: 0.5 moves the time stamp half a
            // second per sample.
            o.clockStep = value(&text) ? text.toDouble(&ok) : 0;
            if (!ok || o.clockStep <= 0) return fail("--clock-step needs a positive number");
        } else if (arg == "--period") {
            if (!intValue(1, 86400, &number)) return fail("--period needs seconds");
            o.framePeriod = static_cast<int>(number);
        } else if (arg == "--first-input") {
            if (!intValue(0, 1, &number)) return fail("--first-input needs 0 or 1");
            o.firstInput = static_cast<int>(number);
        } else if (arg == "--variant") {
            if (!value(&text)) return fail("--variant needs a name");
            // Unknown names are refused, but the same name given twice is stored twice.
            if (!knownVariants().contains(text)) return fail("unknown variant: " + text);
            o.variants << text;
        } else if (arg == "--control-port") {
            if (!intValue(1, 65535, &number)) return fail("--control-port needs a port");
            o.controlPort = static_cast<quint16>(number);
        } else if (arg == "--no-search") {
            o.search = false;
        } else {
            return fail("unknown option: " + arg);
        }
    }

    // This runs after the loop, so unit options may appear anywhere on the line.
    if (o.units.empty()) return fail("give at least one --analog or --counter address");
    // Each --name key is matched by converting it to a QHostAddress; a key that is not an address,
    // or that names no unit, fails the whole parse.
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        bool found = false;
        for (auto& u : o.units) {
            if (u.address == QHostAddress(it.key())) {
                u.name = it.value();
                found = true;
            }
        }
        if (!found) return fail("--name for an address that is no unit: " + it.key());
    }
    // Reached only when every argument parsed, so options and error are never both set.
    result.options = o;
    return result;
}

}  // namespace unitsim
