#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace analog {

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

}  // namespace analog
