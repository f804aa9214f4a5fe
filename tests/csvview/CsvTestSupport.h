#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "platform/Cp932.h"

namespace csvtest {

// A text whose lines end with "\n" in the source, as the writers store it: CP932, CR LF.
inline QByteArray crlfCp932(const QString& text) {
    QString withCrLf = text;
    withCrLf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return platform::toCp932(withCrLf);
}

// A folder of small files named after their cases.
class CsvFolder {
  public:
    QString path() const { return dir_.path(); }
    // Writes the bytes as name; returns the full path.
    QString write(const QString& name, const QByteArray& bytes) const {
        const QString path = dir_.path() + QLatin1Char('/') + name;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
        return path;
    }

  private:
    QTemporaryDir dir_;
};

// The writers' own files, as the worked examples show them.
inline const QString kAlertExample = QStringLiteral(
    "Korvexデータグラフ化ツール / アラート情報\n"
    "Channel:0 ストリーミングデータ・アラート値検出\n"
    "入力0が上限しきい値を超えました\n"
    "上限しきい値=1.5(データ値)\n"
    "アラート値(データ値)=10:00:03,1.6\n"
    "アラート値(スケール変換値)=10:00:03,16\n"
    "\n"
    "出力データ:データ値\n"
    "時刻,mA\n"
    "10:00:01,1\n"
    "10:00:02,1.2\n"
    "10:00:03,1.6\n"
    "10:00:04,1.4\n");

inline const QString kDataLogHead = QStringLiteral(
    "Korvexデータグラフ化ツール / データログ情報\n"
    "Channel:1 ストリーミングデータ・データログ出力\n"
    "入力1のデータログを出力しました\n"
    "\n"
    "出力データ:データ値\n"
    "時刻,V\n");

inline const QString kTargetHead = QStringLiteral(
    "Korvexデータグラフ化ツール / データログ情報\n"
    "Channel:0 ストリーミングデータ・データログ出力\n"
    "入力0のデータログを出力しました\n"
    "\n"
    "出力データ:実績と目標値\n"
    "時刻,実績,目標値\n");

}  // namespace csvtest
