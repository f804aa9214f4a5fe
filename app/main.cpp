#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvexデータグラフ化ツール"));
    QApplication::setApplicationVersion(QStringLiteral(KORVEX_VERSION));
    return 0;
}
