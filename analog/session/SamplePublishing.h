#pragma once

#include <QDateTime>
#include <QString>
#include <array>

#include "analog/core/AnalogStores.h"
#include "mqtt/UnitMessages.h"

namespace monitor {
class UnitPublisher;
}
namespace unitlink {
struct AnalogRecord;
}

namespace analog {

// What an analog unit's samples become at the broker: one message a sample, once the sample
// pipeline has stored, averaged and tested it, and one when an input's alert opens or closes.
class SamplePublishing {
  public:
    // A new connect: no alert is open.
    void reset();
    void publish(monitor::UnitPublisher& publisher, const AnalogStores& stores,
                 const unitlink::AnalogRecord& record, const QDateTime& arrival);

  private:
    struct InputAlert {
        bool open = false;
        QString limit;
    };
    std::array<InputAlert, 2> alerts_{};
    // One reception's samples share the time they arrived.
    QDateTime lastArrival_;
    QString received_;
    mqtt::AnalogTimes times_;
};

}  // namespace analog
