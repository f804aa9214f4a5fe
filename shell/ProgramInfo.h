#pragma once

#include <QString>
#include <QStringView>

namespace shell {

// What the program shows about itself and its maker. The maker's addresses are reserved
// placeholders (.example) until the real ones are given.
inline constexpr QStringView kProgramTitle = u"Korvexデータグラフ化ツール";
inline constexpr QStringView kMakerDomain = u"www.korvex.example";
inline constexpr QStringView kMakerHomePage = u"https://www.korvex.example/";
inline constexpr QStringView kMakerMail = u"support@korvex.example";
inline constexpr QStringView kMakerSupportPhone = u"0120-000-000";

// "major.minor.revision" of this build, each a plain decimal number.
QString programVersionText();

}  // namespace shell
