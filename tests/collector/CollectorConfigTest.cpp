/*
 * Tests how collector unit entries of the form address, kind and an optional log flag are parsed,
 * and how the numbered Unit(n) keys of the COLLECTOR section are read. parseCollectorUnit turns
 * one entry into a unit, or returns nothing and fills the error text. readCollectorConfig walks
 * Unit(1), Unit(2) and so on, and returns the units it accepts together with one error line per
 * rejected entry. Each settings-based test creates TempFolders first, and the empty-section test
 * relies on that giving a settings file with no COLLECTOR section.
 */
#include <gtest/gtest.h>

#include "collector/CollectorConfig.h"
#include "settings/UnitKeys.h"
#include "tests/support/TempFolders.h"

namespace {

using collector::CollectorUnit;
using monitor::UnitKind;

// The address, kind and logging fields are checked only when ok is true; rejected cases fill them
// with defaults that are never read.
struct EntryCase {
    const char* text;
    bool ok;
    const char* address;  // joined, when ok
    UnitKind kind;
    bool logging;
};

TEST(CollectorConfig, EntriesNameAnAddressAKindAndMaybeLogging) {
    // Spaces around fields and the letter case of the kind and of LOG are ignored. The address
    // must have four parts and a name is refused. An unknown kind is refused. The third field
    // accepts only log, and a fourth field is refused.
    const EntryCase cases[] = {
        {"127.0.0.2,analog", true, "127.0.0.2", UnitKind::Analog, false},
        {" 127.0.0.3 , Counter , LOG ", true, "127.0.0.3", UnitKind::Counter, true},
        {"127.0.0.2", false, "", UnitKind::Analog, false},
        {"127.0.0,analog", false, "", UnitKind::Analog, false},
        {"unit-a,analog", false, "", UnitKind::Analog, false},
        {"127.0.0.2,thermo", false, "", UnitKind::Analog, false},
        {"127.0.0.2,analog,logging", false, "", UnitKind::Analog, false},
        {"127.0.0.2,analog,log,extra", false, "", UnitKind::Analog, false},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.text);
        QString error;
        const std::optional<CollectorUnit> unit = collector::parseCollectorUnit(c.text, &error);
        // ASSERT rather than EXPECT, so that a wrong result stops this case before the empty
        // optional is dereferenced below. The parser's error is printed to explain the failure.
        ASSERT_EQ(unit.has_value(), c.ok) << error.toStdString();
        // Every refused entry must come with a non-empty error text.
        if (!unit) {
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        EXPECT_EQ(monitor::joinAddress(unit->address), c.address);
        EXPECT_EQ(unit->kind, c.kind);
        EXPECT_EQ(unit->logging, c.logging);
    }
}

// Unit(4) repeats Unit(1)'s address, Unit(3) names an unknown kind, and Unit(5) is absent, so the
// Unit(6) key sits after the gap.
TEST(CollectorConfig, ReadsUpToTheFirstMissingNumberAndNamesEveryBadEntry) {
    testsupport::TempFolders folders;
    const QString s = QStringLiteral("COLLECTOR");
    ASSERT_TRUE(settings::writeKey(s, "Unit(1)", "127.0.0.2,analog,log").ok());
    ASSERT_TRUE(settings::writeKey(s, "Unit(2)", "127.0.0.3,counter").ok());
    ASSERT_TRUE(settings::writeKey(s, "Unit(3)", "127.0.0.4,pump").ok());
    ASSERT_TRUE(settings::writeKey(s, "Unit(4)", "127.0.0.2,analog").ok());
    ASSERT_TRUE(settings::writeKey(s, "Unit(6)", "127.0.0.9,analog").ok());  // after a gap

    const collector::CollectorConfig config = collector::readCollectorConfig();
    ASSERT_EQ(config.units.size(), 3u);
    EXPECT_TRUE(config.units[0].logging);
    EXPECT_EQ(config.units[1].kind, UnitKind::Counter);
    // The first error must name the key Unit(3), and the second the address that Unit(4) shares
    // with Unit(1).
    ASSERT_EQ(config.errors.size(), 2) << config.errors.join('\n').toStdString();
    EXPECT_TRUE(config.errors[0].contains("Unit(3)"));
    EXPECT_TRUE(config.errors[1].contains("127.0.0.2"));
}

// A missing section is not an error: both the units and the errors come back empty.
TEST(CollectorConfig, NoSectionIsNoUnits) {
    testsupport::TempFolders folders;
    const collector::CollectorConfig config = collector::readCollectorConfig();
    EXPECT_TRUE(config.units.empty());
    EXPECT_TRUE(config.errors.isEmpty());
}

}  // namespace
