#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace mqtt {

// A flat JSON object written straight into bytes: the payloads are small and many.
class JsonText {
  public:
    // Room for a whole sample message, so it is built without growing.
    JsonText() { out_.reserve(kTypicalSize); }

    JsonText& field(const char* name, const QString& value);
    JsonText& field(const char* name, const QByteArray& latin1);
    JsonText& field(const char* name, std::optional<float> value);
    JsonText& field(const char* name, std::int64_t value);
    JsonText& field(const char* name, std::uint64_t value);
    JsonText& field(const char* name, int value) { return field(name, std::int64_t{value}); }
    JsonText& field(const char* name, bool value);
    JsonText& null(const char* name);
    // A nested object; end it with endObject().
    JsonText& object(const char* name);
    JsonText& endObject();
    QByteArray done();

  private:
    void name(const char* name);
    void string(QByteArrayView utf8);

    static constexpr qsizetype kTypicalSize = 320;
    QByteArray out_ = "{";
    bool first_ = true;
};

}  // namespace mqtt
