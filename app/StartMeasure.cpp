/*
 * Times the start window and the first windows opened from it. PaintedThenIdle waits for a
 * widget's first paint, then for one zero-delay timer turn, and then calls back. measureStart
 * chains these: first the start window, then the analog button, then the counter button, and the
 * program exits after the last.
 */
#include "app/StartMeasure.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <functional>

#include "shell/Form_Start.h"

namespace korvexapp {
namespace {

qint64 monotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Calls `done` once `window` has painted and the events queued by then are handled.
class PaintedThenIdle : public QObject {
  public:
    PaintedThenIdle(QWidget* window, std::function<void()> done)
        : QObject(window), done_(std::move(done)) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            watched->removeEventFilter(this);
            // The zero-delay timer runs after the events already queued, so done_ fires once the
            // window's pending work is handled. The filter then deletes itself.
            QTimer::singleShot(0, this, [this] {
                done_();
                deleteLater();
            });
        }
        // Never consumes the event, so painting goes on as usual.
        return false;
    }

  private:
    std::function<void()> done_;
    bool painted_ = false;
};

// Presses `buttonName` and waits for the new top-level window it opens.
void timeOpening(shell::Form_Start& start, const char* buttonName, const char* label,
                 std::function<void()> next) {
    // The opened window is the visible top-level widget missing from this list. It is looked for
    // right after click(), so the button must create and show the window before click() returns.
    const QWidgetList before = QApplication::topLevelWidgets();
    auto* button = start.findChild<QAbstractButton*>(QLatin1String(buttonName));
    const qint64 pressed = monotonicNs();
    if (button != nullptr) button->click();
    QWidget* opened = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!before.contains(w) && w->isVisible()) opened = w;
    }
    if (opened == nullptr) {
        std::printf("%s=missing\n", label);
        QApplication::exit(1);
        return;
    }
    new PaintedThenIdle(opened, [pressed, label, next] {
        std::printf("%s=%.1f\n", label, (monotonicNs() - pressed) / 1e6);
        std::fflush(stdout);
        next();
    });
}

}  // namespace

void measureStart(shell::Form_Start& start) {
    QPointer<shell::Form_Start> form(&start);
    new PaintedThenIdle(&start, [form] {
        std::printf("start_window_idle_ns=%lld\n", static_cast<long long>(monotonicNs()));
        std::fflush(stdout);
        timeOpening(*form, "Command_ANALOG", "analog_window_ms", [form] {
            timeOpening(*form, "Command_CT", "counter_window_ms", [] { QApplication::exit(0); });
        });
    });
}

}  // namespace korvexapp
