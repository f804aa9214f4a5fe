#pragma once

#include <QByteArrayView>
#include <string>
#include <vector>

namespace testlink {

// A record as "channel|data|scaled|unit|time|level|level scale", so a mismatch shows all texts.
std::string recordText(int channel, QByteArrayView data, QByteArrayView scaled, QByteArrayView unit,
                       QByteArrayView time, QByteArrayView level, QByteArrayView levelScale);

// Every record the parser hands over for this text, in order.
std::vector<std::string> recordsOf(QByteArrayView chunk);

}  // namespace testlink
