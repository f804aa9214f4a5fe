/*
 * Switches the application to Japanese. It sets Japanese/Japan as the default locale and installs
 * Qt's own base translations when they are found. It also makes the first installed font from a
 * fixed list of Japanese families the application font.
 */
#include "app/JapaneseUi.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace korvexapp {
namespace {

void loadQtTranslations(QApplication& app) {
    auto* translator = new QTranslator(&app);
    // Searches Qt's translations folder for qtbase files named after the Japanese locale. The
    // translator's parent is the application, so an installed translator lives as long as the
    // application does.
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    } else {
        // When nothing is found, nothing is installed and the translator is freed at once.
        delete translator;
    }
}

// Without a Japanese font first in line, kanji fall back to whatever CJK font comes first,
// often with Chinese glyph shapes.
void useJapaneseFont() {
    const QStringList installed = QFontDatabase::families();
    for (const char* family : {"Noto Sans CJK JP", "Noto Sans JP", "IPAexGothic", "IPAPGothic",
                               "TakaoPGothic", "VL PGothic"}) {
        const QString name = QString::fromLatin1(family);
        if (!installed.contains(name)) continue;
        QFont font = QApplication::font();
        font.setFamilies({name});
        // Fonts smaller than 10 points are raised to 10; larger ones keep their size.
        if (font.pointSizeF() < 10) font.setPointSizeF(10);
        QApplication::setFont(font);
        return;
    }
}

}  // namespace

void setUpJapaneseUi(QApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    loadQtTranslations(app);
    useJapaneseFont();
}

}  // namespace korvexapp
