// Renders the program's SVG icon into the PNG sizes the desktop's icon theme wants, at build
// time, through Qt's SVG image plugin.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: iconrender ICON.svg OUTPUT.png SIZE\n");
        return 2;
    }
    const int size = args[3].toInt();
    QImageReader reader(args[1], "svg");
    reader.setScaledSize(QSize(size, size));
    QImage image = reader.read();
    if (image.isNull() || size <= 0) {
        std::fprintf(stderr, "iconrender: %s: %s\n", qPrintable(args[1]),
                     qPrintable(reader.errorString()));
        return 1;
    }
    QDir().mkpath(QFileInfo(args[2]).absolutePath());
    if (!image.convertToFormat(QImage::Format_ARGB32).save(args[2], "PNG")) {
        std::fprintf(stderr, "iconrender: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
