/*
 * Drives a ChartView for the analog window. prepareChart sets the marker style and axis titles.
 * redrawChart rebuilds table_ from the stores for the current view and retitles the axes. The
 * Y-axis functions switch between a fixed range read from the INI section and automatic scaling,
 * and mirror that choice into the menu ticks and the INI file. changeView ties these together: it
 * drops averaged kinds for the two-channel view, stores the view, redraws, and restyles the
 * series.
 */
#include "analog/ui/AnalogChartComposer.h"

#include <optional>

#include "analog/core/AnalogChartContent.h"
#include "analog/ui/DataKindItems.h"
#include "platform/NumberText.h"
#include "platform/widgets/ChartView.h"
#include "settings/IniFileMdl.h"

namespace analogui {

namespace {

using Axis = platform::ChartView::Axis;

const QString kScaleKey = QStringLiteral("mnuView_YAxis_DataScale");
const QString kAutoItem = QStringLiteral("mnuView_YAxis_DataScale_Auto");
const QString kCustomItem = QStringLiteral("mnuView_YAxis_DataScale_Custom");
constexpr int kYAxisMajorDivisions = 10;

struct StoredRange {
    int minimum = 0;
    int maximum = 0;
};

// The keys carry the channel as a suffix: channel 1 reads "YAxis_DataScale_Text_Maximum_Ch(1)". A
// missing or non-numeric value gives nullopt, and so does a minimum not below the maximum, such as
// 100 and 100.
std::optional<StoredRange> storedRange(int channel, const QString& section, const QString& file) {
    const QString suffix = QStringLiteral("_Ch(%1)").arg(channel);
    const auto maximum = platform::typedInt32Rounded(settings::getIniValue(
        QStringLiteral("YAxis_DataScale_Text_Maximum") + suffix, section, file));
    const auto minimum = platform::typedInt32Rounded(settings::getIniValue(
        QStringLiteral("YAxis_DataScale_Text_Minimum") + suffix, section, file));
    if (!maximum || !minimum || *minimum >= *maximum) return std::nullopt;
    return StoredRange{*minimum, *maximum};
}

}  // namespace

AnalogChartComposer::AnalogChartComposer(platform::ChartView& chart) : chart_(chart) {}

bool AnalogChartComposer::prepareChart(const analog::AnalogStores& stores) {
    platform::SeriesStyle markers;
    markers.markerStyle = platform::ChartView::kMarkerFilledCircle;
    markers.markerSizeTwips = 50;
    // The marker is set as the default for new series and also copied into every existing column,
    // whose other style fields are kept.
    chart_.setDefaultSeriesStyle(markers);
    for (int c = 0; c < chart_.columnCount(); ++c) {
        platform::SeriesStyle style = chart_.seriesStyle(c);
        style.markerStyle = markers.markerStyle;
        style.markerSizeTwips = markers.markerSizeTwips;
        chart_.setSeriesStyle(c, style);
    }
    chart_.setChartTitle(QStringLiteral(" "));
    chart_.setChartTitleFontSize(15);
    chart_.setAxisTitle(Axis::Category, QStringLiteral("時刻"));
    auto prepared = [](const analog::KorvexChannelClass& s, const QString& name) {
        // A channel with data type 0 gets the bare name; any other type appends the unit, as in
        // "入力0(V)".
        return s.getDataType() == 0 ? name
                                    : name + QLatin1Char('(') + s.getUnit() + QLatin1Char(')');
    };
    chart_.setAxisTitle(Axis::Primary, prepared(stores.Ch0, QStringLiteral("入力0")));
    chart_.setAxisTitle(Axis::Secondary, prepared(stores.Ch1, QStringLiteral("入力1")));
    chart_.setAxisTitleFontSize(12);
    chart_.setGridColor(QColor(200, 200, 200));
    chart_.refresh();
    // The result is always true.
    return true;
}

void AnalogChartComposer::redrawChart(const analog::AnalogStores& stores,
                                      const analog::PlotViewer4IPAddrClass& viewer) {
    const QString& view = viewer.getPlotChannel();
    // When the table cannot be built, the chart keeps its previous content and titles.
    if (!analog::buildAnalogChartTable(stores, view, table_)) return;
    chart_.setTable(table_);

    // The two-channel view titles and shows both value axes; a single-channel view hides the
    // secondary axis title.
    if (view == analog::kViewAll) {
        chart_.setAxisTitle(Axis::Primary, analog::analogAxisTitle(0, stores.Ch0.getUnit()));
        chart_.setAxisTitle(Axis::Secondary, analog::analogAxisTitle(1, stores.Ch1.getUnit()));
        chart_.setAxisTitleVisible(Axis::Secondary, true);
        chart_.setAxisTitleFontSize(12);
    } else {
        // Any view other than the Ch0 text is treated as channel 1.
        const int ch = view == analog::kViewCh0 ? 0 : 1;
        const analog::KorvexChannelClass& s = ch == 0 ? stores.Ch0 : stores.Ch1;
        chart_.setAxisTitle(Axis::Primary, analog::analogAxisTitle(ch, s.getUnit()));
        chart_.setAxisTitleVisible(Axis::Secondary, false);
    }
    // The chart title changes only when analogChartTitle gives one; otherwise the previous title
    // stays.
    if (const auto title = analog::analogChartTitle(stores, view)) chart_.setChartTitle(*title);
    chart_.refresh();
}

void AnalogChartComposer::applySeriesStyles(const QString& view) {
    const std::vector<platform::SeriesStyle> styles = analog::analogSeriesStyles(view, graph_);
    // Styles are applied by column index, one style for each column in the list.
    for (std::size_t c = 0; c < styles.size(); ++c) {
        chart_.setSeriesStyle(static_cast<int>(c), styles[c]);
    }
    chart_.refresh();
}

void AnalogChartComposer::changeView(const QString& view, analog::AnalogStores& stores,
                                     analog::PlotViewer4IPAddrClass& viewer,
                                     const analog::MenuCheckSetter& setMenuCheck) {
    // Averaged kinds are replaced by their plain kinds and the data-kind menu is re-ticked, so the
    // menus match what the two-channel view shows.
    if (view == analog::kViewAll) {
        // The two-channel view shows no averages.
        for (int ch = 0; ch < 2; ++ch) {
            analog::KorvexChannelClass& s = stores.channel(ch);
            if (!analog::isAveraged(s.dataKind())) continue;
            s.setDataKind(analog::withoutAverage(s.dataKind()));
            analog::tickDataKindItems(setMenuCheck, ch, s.dataKind());
        }
    }
    // The view is stored before the redraw because redrawChart reads it back from viewer.
    viewer.setPlotChannel(setMenuCheck, view);
    redrawChart(stores, viewer);
    applySeriesStyles(view);
}

bool AnalogChartComposer::Update_YAxis_DataScale(const QString& tickedView, const QString& section,
                                                 const QString& iniFile,
                                                 const analog::MenuCheckSetter& setMenuCheck) {
    // Read and check every range first, so a damaged file changes nothing.
    const int primaryChannel = tickedView == analog::kViewCh1 ? 1 : 0;
    // The Ch1 view puts channel 1 on the primary axis; every other view uses channel 0 there, and
    // the All view adds channel 1 on the secondary axis.
    const auto primary = storedRange(primaryChannel, section, iniFile);
    if (!primary) return false;
    std::optional<StoredRange> secondary;
    if (tickedView == analog::kViewAll) {
        secondary = storedRange(1, section, iniFile);
        if (!secondary) return false;
    }
    chart_.setAxisRange(Axis::Primary, primary->minimum, primary->maximum);
    // Each axis with a fixed range gets ten major divisions.
    chart_.setAxisDivisions(Axis::Primary, kYAxisMajorDivisions, 0);
    if (secondary) {
        chart_.setAxisRange(Axis::Secondary, secondary->minimum, secondary->maximum);
        chart_.setAxisDivisions(Axis::Secondary, kYAxisMajorDivisions, 0);
    }
    if (setMenuCheck) {
        setMenuCheck(kCustomItem, true);
        setMenuCheck(kAutoItem, false);
    }
    // "CUSTOM" is saved only after every range has been read and applied.
    settings::writePrivateProfileString(section, kScaleKey, QStringLiteral("CUSTOM"), iniFile);
    chart_.refresh();
    return true;
}

void AnalogChartComposer::setYAxisDataScaleAuto(const QString& section, const QString& iniFile,
                                                const analog::MenuCheckSetter& setMenuCheck) {
    applyYAxisDataScaleAuto(setMenuCheck);
    // The auto setting is applied first and then saved. applyYAxisDataScaleAuto on its own leaves
    // the INI file untouched.
    settings::writePrivateProfileString(section, kScaleKey, QStringLiteral("AUTO"), iniFile);
}

void AnalogChartComposer::applyYAxisDataScaleAuto(const analog::MenuCheckSetter& setMenuCheck) {
    // Both axes are cleared regardless of the current view, so a secondary range set earlier in
    // the All view does not linger.
    chart_.setAxisDivisions(Axis::Primary, 0, 0);
    chart_.setAxisDivisions(Axis::Secondary, 0, 0);
    chart_.setAxisAutoRange(Axis::Primary);
    chart_.setAxisAutoRange(Axis::Secondary);
    if (setMenuCheck) {
        setMenuCheck(kAutoItem, true);
        setMenuCheck(kCustomItem, false);
    }
    chart_.refresh();
}

}  // namespace analogui
