#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "analog/core/AnalogStores.h"
#include "analog/core/GraphSettingValueClass.h"
#include "platform/ChartTable.h"

// The content of the analog chart, computed from the stores without any widget.
namespace analog {

// Builds the data table and row labels of a view into `table`, reusing its storage.
// "入力0" / "入力1": 2 columns (values, alerts); "All": 6 columns (channel 0 samples,
// channel 0 line, channel 1 samples, channel 1 line, channel 0 alerts, channel 1 alerts).
// Rows run from the oldest value on the left; rows past the oldest stay empty with "" labels.
// A single view of a kind-2/3 channel with neither average on gives an empty table and keeps
// the labels `table` had. Any other view text leaves `table` as it was and returns false.
bool buildAnalogChartTable(const AnalogStores& stores, const QString& view,
                           platform::ChartTable& table);

// "入力0：データ値", … for channel 0 or 1 by its kind and averages; nullopt for a kind-2/3
// channel with neither average on.
std::optional<QString> channelValueTitle(const KorvexChannelClass& channel, int channelNumber);

// The chart title of a view; nullopt when it is to stay as it is.
std::optional<QString> analogChartTitle(const AnalogStores& stores, const QString& view);

// " 入力0 ( V ) ", or " 入力0 " without a unit.
QString analogAxisTitle(int channelNumber, const QString& unit);

// Series styles of a view, one per table column.
std::vector<platform::SeriesStyle> analogSeriesStyles(const QString& view,
                                                      const GraphSettingValueClass& graph);

}  // namespace analog
