#pragma once

#include <qcustomplot.h>
#include <QStringList>

namespace platform {

// Ticks of the category axis: whole rows only, labelled with the row labels. Only the labels
// of the ticks drawn are looked at, so thousands of rows cost nothing here.
class ChartRowTicker : public QCPAxisTicker {
  public:
    void setRows(int rows, const QStringList& labels) {
        rows_ = rows;
        labels_ = labels;
    }
    int rows() const { return rows_; }
    const QStringList& labels() const { return labels_; }
    QString label(int row) const {
        return row >= 0 && row < rows_ && row < labels_.size() ? labels_.at(row) : QString();
    }
    // A tick every `rows` rows; 0 chooses a step that keeps the labels apart.
    void setInterval(int rows) { interval_ = rows; }
    int interval() const { return interval_; }
    // Without an interval: a tick (and label) on every row.
    void setEveryLabel(bool on) { everyLabel_ = on; }
    bool everyLabel() const { return everyLabel_; }

  protected:
    double getTickStep(const QCPRange& range) override;
    int getSubTickCount(double tickStep) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar,
                         int precision) override;
    QVector<double> createTickVector(double tickStep, const QCPRange& range) override;

  private:
    int rows_ = 0;
    QStringList labels_;
    int interval_ = 0;
    bool everyLabel_ = false;
};

}  // namespace platform
