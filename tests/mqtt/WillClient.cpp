// A program that only holds an MQTT link, so a test can kill it and watch the broker publish
// the link's will. Arguments: port, client id, status topic. Prints "connected" once it is.
#include <QCoreApplication>
#include <cstdio>

#include "mqtt/MqttLink.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: mqtt_will_client <port> <client id> <status topic>\n");
        return 2;
    }
    mqtt::LinkOptions options;
    options.broker.host = QStringLiteral("127.0.0.1");
    options.broker.port = static_cast<quint16>(args[1].toUInt());
    options.clientId = args[2];
    options.statusTopic = args[3].toUtf8();
    mqtt::MqttLink link(options);
    QObject::connect(&link, &mqtt::MqttLink::stateChanged, [](mqtt::BrokerState state) {
        if (state != mqtt::BrokerState::Connected) return;
        std::printf("connected\n");
        std::fflush(stdout);
    });
    QString error;
    if (!link.start(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return app.exec();
}
