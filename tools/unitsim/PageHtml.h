#pragma once

#include <QString>

#include "tools/unitsim/Options.h"

namespace unitsim {

class Unit;

// What a page shows beyond the unit's own state.
struct PageLook {
    QString charset;  // as named in the meta element
    bool maintLink = true;
    bool unitNameField = true;
    bool rootPasswordField = true;
};

QString overviewPage(const Unit& unit, const PageLook& look);
QString maintenancePage(const Unit& unit, const PageLook& look);
// The mail monitor page at path; adcButtons = the A/D start and stop buttons are shown.
QString monitorPage(const Unit& unit, const PageLook& look, const QString& path, bool adcButtons);
QString systemPage(const Unit& unit, const PageLook& look, const WorkSchedule& schedule);
QString messagePage(const PageLook& look, const QString& title, const QString& text);

QString htmlEscape(const QString& text);

}  // namespace unitsim
