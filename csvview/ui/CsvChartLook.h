#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "csvview/CsvFileRecord.h"
#include "platform/widgets/ChartView.h"

namespace analog {
class GraphSettingValueClass;
}
namespace counter {
class CTGraphSettingCls;
}

namespace csvview {

// The chart's titles and series for a file (setGraphStyle4Csv), worked out before anything is
// shown, so a file that cannot be styled leaves the chart as it was.
struct CsvChartLook {
    QString title;  // two blanks, the file name, two blanks
    int titleFontSize = 15;
    int legendFontSize = 8;
    QString categoryAxisTitle;
    QString valueAxisTitle;
    // One per table column, in column order.
    std::vector<platform::SeriesStyle> series;
};

// Value columns the file's table has: 4 with target, 2 for an alert file, 1 otherwise.
int csvValueColumns(const CsvFileRecord& record, const AlertCSVFile4CSVCls& alert);

// nullopt when the file is no tool file: no channel line, or an alert or results-with-target
// file whose channel is neither 0 nor 1.
std::optional<CsvChartLook> setGraphStyle4Csv(const CsvFileRecord& record,
                                              const AlertCSVFile4CSVCls& alert,
                                              const analog::GraphSettingValueClass& graph,
                                              const counter::CTGraphSettingCls& counterGraph);

// Puts the look on the chart (after its table, so every column has its series).
void applyCsvChartLook(platform::ChartView& chart, const CsvChartLook& look);

}  // namespace csvview
