/*
 * Turns the analog stores into the chart's table, titles and series styles without any widget. A
 * single-channel view picks its values, alert flags and times through member pointers chosen by
 * the channel's data type and averaging. The All view merges both channels from the combined store
 * into six columns. analogSeriesStyles returns one style per column in the same order that the
 * table builders fill them.
 */
#include "analog/core/AnalogChartContent.h"

#include "analog/core/PlotViewer4IPAddrClass.h"

namespace analog {

namespace {

using platform::ChartTable;

// An empty cell becomes ChartTable::kEmpty, so the chart shows a gap there instead of a number.
double cellValue(const Cell& cell) {
    return cell ? *cell : ChartTable::kEmpty;
}

// Where a single-channel view takes its values, alert flags and times, by the channel's kind.
struct SingleSource {
    // -1 means nothing is stored, which gives no filled rows.
    int oldest = -1;
    Cell (KorvexChannelClass::*value)(int) const = nullptr;
    std::int32_t (KorvexChannelClass::*alert)(int) const = nullptr;
    QString (KorvexChannelClass::*time)(int) const = nullptr;
};

// nullopt: a kind-2/3 channel with neither average on.
std::optional<SingleSource> singleSource(const KorvexChannelClass& s) {
    // Kinds 0 and 1 read raw data and scaled data. Kinds 2 and 3 read the data or scaled value of
    // an average, and the simple average wins when both averages are on.
    const int kind = s.getDataType();
    if (kind == 0 || kind == 1) {
        return SingleSource{
            s.getOldestDataNo(),
            kind == 0 ? &KorvexChannelClass::getData : &KorvexChannelClass::getScaleData,
            &KorvexChannelClass::getAlert, &KorvexChannelClass::getTimeStamp};
    }
    if (kind != 2 && kind != 3) return std::nullopt;
    if (s.getCheckNmlAvg() == 1) {
        return SingleSource{s.getOldestNmlAvgNo(),
                            kind == 2 ? &KorvexChannelClass::getData4NmlAvg
                                      : &KorvexChannelClass::getScaleData4NmlAvg,
                            &KorvexChannelClass::getAlert4NmlAvg,
                            &KorvexChannelClass::getTimeStamp4NmlAvg};
    }
    if (s.getCheckSmthAvg() == 1) {
        return SingleSource{s.getOldestSmthAvgNo(),
                            kind == 2 ? &KorvexChannelClass::getData4SmthAvg
                                      : &KorvexChannelClass::getScaleData4SmthAvg,
                            &KorvexChannelClass::getAlert4SmthAvg,
                            &KorvexChannelClass::getTimeStamp4SmthAvg};
    }
    return std::nullopt;
}

void resizeLabels(QStringList& labels, int rows) {
    labels.resize(rows);
}

void buildSingle(const KorvexChannelClass& s, ChartTable& table) {
    const int n = s.getDataSize();
    table.reset(n, 2);
    resizeLabels(table.rowLabels, n);
    const std::optional<SingleSource> source = singleSource(s);
    if (!source) return;  // empty table, the labels stay as they were
    std::vector<double>& values = table.columns[0];
    std::vector<double>& alerts = table.columns[1];
    // Row 0 holds the oldest value. With n = 100 and oldest = 29, rows 0..29 take indexes 29 down
    // to 0, and rows 30..99 get cleared labels.
    const int filled = std::min(n - 1, source->oldest);
    for (int r = 0; r <= filled; ++r) {
        const int i = source->oldest - r;
        const double v = cellValue((s.*source->value)(i));
        values[static_cast<std::size_t>(r)] = v;
        // The alert column gets the sample's own value only where the flag is 1, so alert markers
        // are drawn at the sample's height.
        if ((s.*source->alert)(i) == 1) alerts[static_cast<std::size_t>(r)] = v;
        table.rowLabels[r] = (s.*source->time)(i);
    }
    // max keeps the start at 0 when filled is -1, that is, when nothing is stored.
    for (int r = std::max(filled + 1, 0); r < n; ++r) table.rowLabels[r].clear();
}

// Each combined row belongs to one channel, given by getChNo. The sample and alert columns of the
// other channel are left alone on that row, while both line columns are filled on every row.
void buildAll(const AnalogStores& stores, ChartTable& table) {
    const CombinedChannelStore& all = stores.ChAll;
    const int kind0 = stores.Ch0.getDataType();
    const int kind1 = stores.Ch1.getDataType();
    const int n = all.getDataSize();
    const int oldest = all.getOldestDataNo();
    table.reset(n, 6);
    resizeLabels(table.rowLabels, n);
    auto column = [&table](int number) -> std::vector<double>& {
        return table.columns[static_cast<std::size_t>(number - 1)];
    };
    // Kinds 2 and 3 contribute nothing in this view.
    auto sample = [&all](int kind, int c) {
        if (kind == 0) return cellValue(all.getData(c));
        if (kind == 1) return cellValue(all.getScaleData(c));
        return ChartTable::kEmpty;
    };
    auto line = [&all](int kind, int row, int c) {
        if (kind == 0) return cellValue(all.getDataLine(row, c));
        if (kind == 1) return cellValue(all.getScaleDataLine(row, c));
        return ChartTable::kEmpty;
    };
    const int filled = std::min(n - 1, oldest);
    for (int r = 0; r <= filled; ++r) {
        const auto at = static_cast<std::size_t>(r);
        const int c = oldest - r;
        column(2)[at] = line(kind0, 0, c);
        column(4)[at] = line(kind1, 1, c);
        const std::int32_t channel = all.getChNo(c);
        if (channel == 0) {
            const double v = sample(kind0, c);
            column(1)[at] = v;
            // Alert code 1 marks channel 0 and code 2 marks channel 1, as checkAlertThresholds
            // sets them.
            if (all.getAlert(c) == 1) column(5)[at] = v;
        } else if (channel == 1) {
            const double v = sample(kind1, c);
            column(3)[at] = v;
            if (all.getAlert(c) == 2) column(6)[at] = v;
        }
        table.rowLabels[r] = all.getTimeStamp(c);
    }
    for (int r = std::max(filled + 1, 0); r < n; ++r) table.rowLabels[r].clear();
}

}  // namespace

// Only the three known view texts build anything. Any other text returns false and leaves the
// table unchanged.
bool buildAnalogChartTable(const AnalogStores& stores, const QString& view,
                           platform::ChartTable& table) {
    if (view == kViewCh0) {
        buildSingle(stores.Ch0, table);
    } else if (view == kViewCh1) {
        buildSingle(stores.Ch1, table);
    } else if (view == kViewAll) {
        buildAll(stores, table);
    } else {
        return false;
    }
    return true;
}

std::optional<QString> channelValueTitle(const KorvexChannelClass& channel, int channelNumber) {
    const QString name = channelNumber == 0 ? QStringLiteral("入力0") : QStringLiteral("入力1");
    const int kind = channel.getDataType();
    QString what;
    if (kind == 0) {
        what = QStringLiteral("データ値");
    } else if (kind == 1) {
        what = QStringLiteral("スケール変換値");
    } else if (kind == 2 || kind == 3) {
        const QString value =
            kind == 2 ? QStringLiteral("データ値") : QStringLiteral("スケール変換値");
        // The simple average is checked first, so it names the title when both averages are on.
        if (channel.getCheckNmlAvg() == 1) {
            what = QStringLiteral("単純平均") + value;
        } else if (channel.getCheckSmthAvg() == 1) {
            what = QStringLiteral("移動平均") + value;
        } else {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    return name + QStringLiteral("：") + what;
}

std::optional<QString> analogChartTitle(const AnalogStores& stores, const QString& view) {
    if (view == kViewCh0) return channelValueTitle(stores.Ch0, 0);
    if (view == kViewCh1) return channelValueTitle(stores.Ch1, 1);
    if (view != kViewAll) return std::nullopt;
    // If channel 0 has no title, this starts empty. A title for channel 1 alone then begins with "
    // / ".
    QString title = channelValueTitle(stores.Ch0, 0).value_or(QString());
    if (const auto part1 = channelValueTitle(stores.Ch1, 1))
        title += QStringLiteral(" / ") + *part1;
    return title;
}

QString analogAxisTitle(int channelNumber, const QString& unit) {
    const QString name = channelNumber == 0 ? QStringLiteral("入力0") : QStringLiteral("入力1");
    // For channel 1 with unit V this gives " 入力1 ( V ) ".
    if (unit.isEmpty()) return QStringLiteral(" %1 ").arg(name);
    return QStringLiteral(" %1 ( %2 ) ").arg(name, unit);
}

std::vector<platform::SeriesStyle> analogSeriesStyles(const QString& view,
                                                      const GraphSettingValueClass& graph) {
    auto channelName = [](int ch) {
        return ch == 0 ? QStringLiteral("入力0") : QStringLiteral("入力1");
    };
    auto values = [&](int ch, bool line) {
        platform::SeriesStyle s;
        s.legendText = channelName(ch);
        s.lineShown = line;
        s.lineColor = graph.lineColor(ch);
        s.markerStyle = graph.markerStyle(ch);
        s.markerSizeTwips = graph.markerSize(ch);
        // Fill and outline share the marker colour, which gives solid markers.
        s.markerFill = s.markerOutline = graph.markerColor(ch);
        return s;
    };
    // Alert series are markers only, in the alert colour, so they sit on top of the value points.
    auto alerts = [&](int ch) {
        platform::SeriesStyle s;
        s.legendText = channelName(ch) + QStringLiteral("のアラート ");
        s.lineShown = false;
        s.lineColor = graph.lineColor(ch);
        s.markerStyle = platform::kMarkerFilledCircle;
        s.markerSizeTwips = graph.markerSize(ch);
        s.markerFill = s.markerOutline = graph.alertMarkerColor(ch);
        return s;
    };
    // The line-only series has no legend text and no markers, so the legend shows only the sample
    // series.
    auto lineOnly = [&](int ch) {
        platform::SeriesStyle s;
        s.lineShown = true;
        s.lineColor = graph.lineColor(ch);
        s.markerStyle = platform::kMarkerNone;
        s.markerSizeTwips = graph.markerSize(ch);
        s.markerFill = s.markerOutline = graph.markerColor(ch);
        return s;
    };
    auto onSecondary = [](platform::SeriesStyle s) {
        s.secondaryAxis = true;
        return s;
    };
    if (view == kViewCh0 || view == kViewCh1) {
        const int ch = view == kViewCh0 ? 0 : 1;
        return {values(ch, true), alerts(ch)};
    }
    if (view == kViewAll) {
        // The order matches buildAll's columns 1 to 6. Everything for channel 1 is on the
        // secondary axis.
        return {values(0, false),         lineOnly(0), onSecondary(values(1, false)),
                onSecondary(lineOnly(1)), alerts(0),   onSecondary(alerts(1))};
    }
    return {};
}

}  // namespace analog
