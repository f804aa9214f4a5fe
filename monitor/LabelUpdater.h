#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <chrono>
#include <vector>

class QLabel;

namespace monitor {

// Sets label texts at most once per screen frame. Values may arrive far faster than a screen
// shows them (every received chunk); each label takes only the newest text of a frame, and a
// label is never given the text it already shows, so it is neither laid out nor painted again
// for nothing. The last text of a burst is always shown.
class LabelUpdater : public QObject {
    Q_OBJECT
  public:
    static constexpr std::chrono::milliseconds kFrameInterval{16};

    explicit LabelUpdater(QObject* parent = nullptr);

    // Shown with the next frame; a newer text for the same label before then replaces it.
    void setText(QLabel* label, const QString& text);
    // Shown at once (a user's action, not a stream of values); drops a waiting text.
    void setTextNow(QLabel* label, const QString& text);
    // What `label` shows once the waiting texts are set.
    QString text(const QLabel* label) const;
    // Sets every waiting text now.
    void flush();
    bool hasPending() const { return !pending_.empty(); }

  signals:
    // `label` has just been given a text other than the one it showed.
    void textChanged(QLabel* label);

  private:
    struct Pending {
        QPointer<QLabel> label;
        QString text;
    };
    std::vector<Pending>::iterator find(const QLabel* label);
    void apply(QLabel* label, const QString& text);

    std::vector<Pending> pending_;
    QTimer frame_;
};

}  // namespace monitor
