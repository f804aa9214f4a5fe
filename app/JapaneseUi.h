#pragma once

class QApplication;

namespace korvexapp {

// Japanese throughout: Qt's own dialog texts in Japanese when the translations are
// installed, and a font with Japanese glyph shapes when one is available.
void setUpJapaneseUi(QApplication& app);

}  // namespace korvexapp
