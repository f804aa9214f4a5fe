#pragma once

#include <QStackedWidget>

namespace platform {
class ChartView;
}

namespace analog {

// Where the chart appears: `Picture1` with a hint until the first chart, then `MSChart1`.
class ChartArea : public QStackedWidget {
    Q_OBJECT
  public:
    explicit ChartArea(QWidget* parent = nullptr);

    platform::ChartView& chartView() { return *MSChart1_; }
    void showChart();
    void hideChart();

  private:
    QWidget* Picture1_ = nullptr;
    platform::ChartView* MSChart1_ = nullptr;
};

}  // namespace analog
