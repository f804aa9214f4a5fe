#pragma once

#include <QString>

#include "analog/core/Cell.h"

namespace analog {

// A value as the latest-value panel shows it: the unit's general number form, empty for an
// empty value.
QString panelNumber(const Cell& value);
// An averaged scaled value: four decimals ("3.1000").
QString panelAverage(const Cell& value);

// What the big view shows for the panel's scaled text `text`: long numbers are cut to seven
// characters, or to their whole part when the point comes late; a long number without a point
// or in exponent form is shown whole.
QString formatBigView(const QString& text);

}  // namespace analog
