#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace monitor {

// The data counts of the menu items "10" .. "500"; "ユーザー設定" takes 1..10000.
inline constexpr std::array<int, 6> kDataCounts = {10, 20, 50, 100, 200, 500};

// What the user typed for "ユーザー設定" of the data count.
struct DataCountAnswer {
    enum class Kind {
        Count,       // 1..10000 in `count`
        Greeting,    // "KFJ" / "kfj"
        NotNumber,   // the digits message
        OutOfRange,  // the range message
        TooLarge,    // beyond 32 bits: dropped without a word
    };
    Kind kind = Kind::NotNumber;
    int count = 0;
};
DataCountAnswer parseDataCountAnswer(const QString& answer);

// What the user typed for the section switch.
struct SectionAnswer {
    enum class Kind {
        Nothing,     // empty: nothing happens
        Greeting,    // "KFJ" / "kfj"
        WrongParts,  // not four "."-separated parts
        NotDigits,   // a part that is not half-width digits
        Address,     // four parts in `parts`
    };
    Kind kind = Kind::Nothing;
    QStringList parts;
};
SectionAnswer parseSectionAnswer(const QString& answer);

inline bool isGreeting(const QString& answer) {
    return answer == u"KFJ" || answer == u"kfj";
}

}  // namespace monitor
