#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "mqtt/MqttLink.h"
#include "mqtt/UnitMessages.h"

class QTimer;

namespace monitor {

// How this program publishes; its main sets it once (the windows and the collector use
// different client ids, so both may watch one unit).
struct PublishSetup {
    QString defaultClientId = QStringLiteral("korvex");
    // The broker password; nullptr or nullopt: none.
    std::function<std::optional<QString>()> brokerPassword;
};
void setPublishSetup(PublishSetup setup);

// One unit's messages to the broker of the "MQTT" section: its topics, its sequence numbers
// and its own client, whose last will marks the unit "offline".
class UnitPublisher : public QObject {
    Q_OBJECT
  public:
    struct Opened {
        std::unique_ptr<UnitPublisher> publisher;  // nullptr: nothing to publish to
        QString error;                             // why not, when the settings are wrong
    };
    static Opened open(const QString& unitAddress, const QString& unitName);

    ~UnitPublisher() override;

    // The head of the next message of `input` (the sequence number counts up), received at
    // `received` (see mqtt::receivedText).
    mqtt::MessageHead head(int input, const QString& received) {
        return {unit_, name_, input, ++seq_, received};
    }
    // kind: "analog", "alert" or "counter".
    void publish(const char* kind, int input, const QByteArray& payload);
    std::uint64_t lastSequence() const { return seq_; }
    const mqtt::MqttLink& link() const { return *link_; }

    // "MQTT: …" for a status line.
    QString stateText() const;

    // "offline" is published and the client ends once its queue is out (in the background);
    // `publisher` is kept until then.
    static void retire(std::unique_ptr<UnitPublisher> publisher);
    // Waits until every retired client has ended or `timeout` passed (a collector's exit).
    static bool waitRetired(std::chrono::milliseconds timeout);

    static constexpr std::chrono::milliseconds kFinishWait{3000};

  signals:
    void stateTextChanged(const QString& text);

  private:
    UnitPublisher(std::unique_ptr<mqtt::MqttLink> link, QByteArray unitTopic, QString unit,
                  QString name);

    std::unique_ptr<mqtt::MqttLink> link_;
    QByteArray unitTopic_;
    QString unit_;
    QString name_;
    std::uint64_t seq_ = 0;
    QTimer* waitingTimer_ = nullptr;
};

}  // namespace monitor
