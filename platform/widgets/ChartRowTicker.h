#pragma once

#include <qcustomplot.h>
#include <QStringList>

namespace platform {

// Ticks of the category axis: whole rows only, labelled with the row labels. Rows that repeat
// the label before them (several samples within one second of "hh:mm:ss") get no tick of their
// own: a chosen tick moves back to the first row showing its label, so each label stands once,
// at the row where it begins (a time on its whole second). Only the labels near the ticks drawn
// are looked at, so thousands of rows cost little here.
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
    // A sub-tick on every row between two ticks, which need not be evenly spaced.
    QVector<double> createSubTickVector(int subTickCount, const QVector<double>& ticks) override;

  private:
    // The first row of the run of equal labels that holds `row`, looking back no further than
    // the row after `previousTick`; -1 when the run reaches that tick (it is labelled already).
    int runStart(int row, int previousTick) const;

    int rows_ = 0;
    QStringList labels_;
    int interval_ = 0;
    bool everyLabel_ = false;
};

}  // namespace platform
