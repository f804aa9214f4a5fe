/*
 * Publishes one unit's messages through its own broker client and tracks its state for the status
 * line. open builds the client from the broker settings and a process-wide PublishSetup. A
 * publisher that is no longer needed goes to retire, which starts the client's finish and keeps
 * the publisher in a static list until a timer drops it or waitRetired waits for every entry and
 * empties the list.
 */
#include "monitor/core/UnitPublisher.h"

#include <QTimer>
#include <deque>

namespace monitor {
namespace {

PublishSetup& setupOf() {
    // Holds default values until setPublishSetup replaces them.
    static PublishSetup setup;
    return setup;
}

// Clients that are publishing "offline" and ending.
std::deque<std::unique_ptr<UnitPublisher>>& retired() {
    static std::deque<std::unique_ptr<UnitPublisher>> publishers;
    return publishers;
}

}  // namespace

void setPublishSetup(PublishSetup setup) {
    setupOf() = std::move(setup);
}

UnitPublisher::Opened UnitPublisher::open(const QString& unitAddress, const QString& unitName) {
    const PublishSetup& setup = setupOf();
    const mqtt::BrokerSettingsRead read = mqtt::readBrokerSettings(setup.defaultClientId);
    // Settings errors are joined into one message, and no publisher is returned.
    if (!read.errors.isEmpty()) return {nullptr, read.errors.join(QStringLiteral(" / "))};
    // With no settings and no errors, the result is empty: no publisher and no error.
    if (!read.settings) return {};

    mqtt::LinkOptions options;
    options.broker = *read.settings;
    options.clientId = options.broker.clientId + u'-' + unitAddress;
    // An unset function leaves the password alone, and nullopt becomes an empty string.
    if (setup.brokerPassword) options.password = setup.brokerPassword().value_or(QString());
    const QByteArray unitTopic = mqtt::unitTopic(options.broker.topicPrefix, unitAddress);
    options.statusTopic = mqtt::statusTopic(unitTopic);
    auto link = std::make_unique<mqtt::MqttLink>(options);
    QString error;
    if (!link->start(&error)) return {nullptr, error};
    // The constructor is private, so make_unique cannot be used here.
    return {std::unique_ptr<UnitPublisher>(
                new UnitPublisher(std::move(link), unitTopic, unitAddress, unitName)),
            {}};
}

UnitPublisher::UnitPublisher(std::unique_ptr<mqtt::MqttLink> link, QByteArray unitTopic,
                             QString unit, QString name)
    : link_(std::move(link)),
      unitTopic_(std::move(unitTopic)),
      unit_(std::move(unit)),
      name_(std::move(name)) {
    // While the broker is away the waiting count grows: the text follows it every second.
    waitingTimer_ = new QTimer(this);
    waitingTimer_->setInterval(1000);
    connect(waitingTimer_, &QTimer::timeout, this, [this] { emit stateTextChanged(stateText()); });
    // The timer runs only while the link is not Connected, so the waiting count is refreshed only
    // while messages queue up.
    connect(link_.get(), &mqtt::MqttLink::stateChanged, this, [this](mqtt::BrokerState state) {
        if (state == mqtt::BrokerState::Connected) {
            waitingTimer_->stop();
        } else {
            waitingTimer_->start();
        }
        emit stateTextChanged(stateText());
    });
    connect(link_.get(), &mqtt::MqttLink::messagesDropped, this,
            [this] { emit stateTextChanged(stateText()); });
}

UnitPublisher::~UnitPublisher() = default;

void UnitPublisher::publish(const char* kind, int input, const QByteArray& payload) {
    link_->publish(mqtt::inputTopic(unitTopic_, kind, input), payload);
}

QString UnitPublisher::stateText() const {
    QString text;
    switch (link_->state()) {
        case mqtt::BrokerState::Connecting:
            text = QStringLiteral("MQTT: ブローカーに接続しています...");
            break;
        case mqtt::BrokerState::Connected:
            text = QStringLiteral("MQTT: ブローカーへ送信中");
            break;
        case mqtt::BrokerState::Disconnected:
            text = QStringLiteral("MQTT: ブローカーに接続できません（送信待ち %1件）")
                       .arg(link_->waiting());
            break;
    }
    // A dropped count above zero is appended to whatever state text was chosen.
    if (const quint64 dropped = link_->droppedCount(); dropped > 0) {
        text += QStringLiteral("　送信できずに破棄 %1件").arg(dropped);
    }
    return text;
}

void UnitPublisher::retire(std::unique_ptr<UnitPublisher> publisher) {
    if (!publisher) return;
    // Cuts every signal connection, so a retiring publisher sends no more state text to its
    // session.
    publisher->disconnect();
    publisher->waitingTimer_->stop();
    publisher->link_->finish(kFinishWait);
    // The raw pointer serves only to find this entry later; it is never dereferenced.
    UnitPublisher* const raw = publisher.get();
    retired().push_back(std::move(publisher));
    // Past the wait the client has ended: dropping it then never blocks.
    QTimer::singleShot(kFinishWait + std::chrono::milliseconds(500), [raw] {
        auto& list = retired();
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == raw) {
                list.erase(it);
                return;
            }
        }
    });
}

bool UnitPublisher::waitRetired(std::chrono::milliseconds timeout) {
    // All clients share one deadline, and each wait gets what is left, never less than zero.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool all = true;
    for (const auto& publisher : retired()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // waitFinished is evaluated before `&& all`, so every client is waited on even after one
        // fails.
        all = publisher->link_->waitFinished(std::max(left, std::chrono::milliseconds(0))) && all;
    }
    // The list is emptied even when some waits timed out.
    retired().clear();
    return all;
}

}  // namespace monitor
