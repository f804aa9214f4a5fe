/*
 * Keeps the found units as six parallel lists, one per answer field, indexed in the order they
 * were added. addUnit is the path that keeps the lists aligned: it rejects an address already
 * listed or a full table, then appends to all six and raises the count. Each single setter appends
 * to its own list only. Called alone, they let the lists drift out of step and leave the count
 * unchanged.
 */
#include "discovery/SearchedUnitsCls.h"

#include "discovery/ProductCodes.h"

namespace discovery {
namespace {

// Appends only below the capacity; at or above it the value is dropped without notice.
template <typename List, typename Value>
void storeInFirstFree(List& list, int capacity, const Value& value) {
    if (static_cast<int>(list.size()) < capacity) list.push_back(value);
}

// A default value, an empty string or byte array, for a negative index or one at or past the end.
template <typename List>
auto entry(const List& list, int index) {
    using Value = std::decay_t<decltype(list[0])>;
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : Value();
}

}  // namespace

// Entries are kept packed from index 0, so "the first free entry" is the end of each list.
SearchedUnitsCls::SearchedUnitsCls(int capacity) : capacity_(capacity) {}

// The capacity stays as it was set at construction.
void SearchedUnitsCls::Class_Initialize() {
    ipAddr_.clear();
    subNetMask_.clear();
    macAddr_.clear();
    productCode_.clear();
    version_.clear();
    unitName_.clear();
    numUnit_ = 0;
}

// A linear scan with exact text match, so each addUnit takes time in proportion to the units
// already listed.
bool SearchedUnitsCls::isAlreadySearched_IPAddr(const QString& address) const {
    return ipAddr_.contains(address);
}

void SearchedUnitsCls::incrementNumUnit() {
    numUnit_ += 1;
}

void SearchedUnitsCls::setIPAddr(const QString& text) {
    storeInFirstFree(ipAddr_, capacity_, text);
}
void SearchedUnitsCls::setSubNetMask(const QString& text) {
    storeInFirstFree(subNetMask_, capacity_, text);
}
void SearchedUnitsCls::setMACAddr(const QString& text) {
    storeInFirstFree(macAddr_, capacity_, text);
}
void SearchedUnitsCls::setProductCode(const QString& text) {
    storeInFirstFree(productCode_, capacity_, text);
}
void SearchedUnitsCls::setVersion(const QString& text) {
    storeInFirstFree(version_, capacity_, text);
}
void SearchedUnitsCls::setUnitName(const QByteArray& bytes) {
    storeInFirstFree(unitName_, capacity_, bytes);
}

QString SearchedUnitsCls::getIPAddr(int index) const {
    return entry(ipAddr_, index);
}
QString SearchedUnitsCls::getSubNetMask(int index) const {
    return entry(subNetMask_, index);
}
QString SearchedUnitsCls::getMACAddr(int index) const {
    return entry(macAddr_, index);
}
QString SearchedUnitsCls::getProductCode(int index) const {
    return entry(productCode_, index);
}
QString SearchedUnitsCls::getVersion(int index) const {
    return entry(version_, index);
}
QByteArray SearchedUnitsCls::getUnitName(int index) const {
    return entry(unitName_, index);
}

QString SearchedUnitsCls::getUnitType(const QString& productCode) {
    return unitTypeOf(productCode);
}

QString SearchedUnitsCls::getUnitModel(const QString& productCode) {
    return unitModelOf(productCode);
}

// Measured on the address list alone, the same list addUnit checks for duplicates.
bool SearchedUnitsCls::isFull() const {
    return ipAddr_.size() >= capacity_;
}

bool SearchedUnitsCls::addUnit(const UnitAnswer& answer) {
    if (isAlreadySearched_IPAddr(answer.ipAddr) || isFull()) return false;
    setIPAddr(answer.ipAddr);
    setSubNetMask(answer.subNetMask);
    setMACAddr(answer.macAddr);
    setProductCode(answer.productCode);
    setVersion(answer.version);
    setUnitName(answer.unitName);
    incrementNumUnit();
    return true;
}

}  // namespace discovery
