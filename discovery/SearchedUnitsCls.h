#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "discovery/SearchProtocol.h"

namespace discovery {

// The units found by the current search: six aligned lists filled from index 0 without gaps,
// plus the count. The capacity is fixed for the table's life (4096 in the program; tests use a
// small one to show a full table).
class SearchedUnitsCls {
  public:
    static constexpr int kDefaultCapacity = 4096;

    explicit SearchedUnitsCls(int capacity = kDefaultCapacity);

    // Empties every entry and sets the count to 0.
    void Class_Initialize();

    bool isAlreadySearched_IPAddr(const QString& address) const;
    void incrementNumUnit();
    qint32 getNumUnit() const { return numUnit_; }

    // Each stores in the first free entry of its list; nothing when the list is full.
    void setIPAddr(const QString& text);
    void setSubNetMask(const QString& text);
    void setMACAddr(const QString& text);
    void setProductCode(const QString& text);
    void setVersion(const QString& text);
    // The 17 bytes as received.
    void setUnitName(const QByteArray& bytes);

    // Empty for a free entry or an index outside the table.
    QString getIPAddr(int index) const;
    QString getSubNetMask(int index) const;
    QString getMACAddr(int index) const;
    QString getProductCode(int index) const;
    QString getVersion(int index) const;
    QByteArray getUnitName(int index) const;

    static QString getUnitType(const QString& productCode);
    static QString getUnitModel(const QString& productCode);

    int capacity() const { return capacity_; }
    bool isFull() const;
    // A new address: all six fields stored and the count raised. False (nothing changed) for
    // an address already listed or a full table.
    bool addUnit(const UnitAnswer& answer);

  private:
    int capacity_;
    qint32 numUnit_ = 0;
    QStringList ipAddr_, subNetMask_, macAddr_, productCode_, version_;
    std::vector<QByteArray> unitName_;
};

}  // namespace discovery
