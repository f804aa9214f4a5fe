/*
 * Maps a product code, the eight hex characters an answer carries, to the type and model texts the
 * search list shows, by a linear scan of one fixed table. The match is exact and case-sensitive,
 * so "0201001a" finds nothing. An unknown code gives an empty type and the model "QSL-TMX". An
 * entry whose type is empty gives the same empty type as an unknown code.
 */
#include "discovery/ProductCodes.h"

#include <array>

namespace discovery {
namespace {

struct Product {
    const char* code;
    const char* type;
    const char* model;
};

// 29 entries with distinct codes, so the first match find reaches is the only one.
constexpr std::array<Product, 29> kProducts = {{
    {"02010001", "TypeA", "QSL-TM01"},
    {"02010002", "TypeA", "QSL-TM01-1"},
    {"02010003", "TypeA4", "QSL-TM04"},
    {"02010004", "TypeB(_Auth)", "QSLM-TM11P1"},
    {"02010005", "TypeB", "QSLM-TM11"},
    {"02010006", "TypeA4_Auth", "QSL-TM04-Z427"},
    {"02010007", "TypeA", "QSL-TM01P1"},
    {"02010008", "TypeA4", "QSL-TM04P1"},
    {"02010009", "TypeB_Auth", "QSLM-TM11-Z451(Z444)"},
    {"02010010", "TypeA5_Auth", "QSL-TM05"},
    {"02010011", "TypeA_CGI", "QSL-TM25"},
    {"02010012", "TypeB_CGI", "QSLM-TM21"},
    {"02010013", "TypeA6", "QSL-TM06"},
    {"02010014", "TypeA41", "QSL-TM41A1 (0-20mA)"},
    {"02010015", "TypeA41", "QSL-TM41V2 (0-5V)"},
    {"02010016", "TypeA41", "QSL-TM41V1 (0-10V)"},
    {"02010017", "TypeA7", "QSL-TM07"},
    {"02010018", "TypeA31", "QSL-TM31CT"},
    {"02010019", "TypeA6", "QSL-WTM06"},
    {"0201001A", "", "QSL-WTM41A1 (0-20mA)"},
    {"0201001B", "", "QSL-WTM41V2 (0-5V)"},
    {"0201001C", "", "QSL-WTM41V1 (0-10V)"},
    {"0201001D", "", "QSL-WTM07"},
    {"0201001E", "", "QSL-WTM31CT"},
    {"0201001F", "", "QSL-TM31CV"},
    {"02010020", "", "QSL-TM42A1 (0-20mA)"},
    {"02010021", "", "QSL-TM42V2 (0-5V)"},
    {"02010022", "", "QSL-TM42V1 (0-10V)"},
    {"0A010017", "", "QEX-01"},
}};

// Null when no entry's code equals the text. An empty code never matches, since every entry's code
// has eight characters.
const Product* find(const QString& code) {
    for (const Product& p : kProducts) {
        if (code == QLatin1String(p.code)) return &p;
    }
    return nullptr;
}

}  // namespace

QString unitTypeOf(const QString& productCode) {
    const Product* p = find(productCode);
    return p ? QString::fromLatin1(p->type) : QString();
}

QString unitModelOf(const QString& productCode) {
    const Product* p = find(productCode);
    return p ? QString::fromLatin1(p->model) : QStringLiteral("QSL-TMX");
}

}  // namespace discovery
