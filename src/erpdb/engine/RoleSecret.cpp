#include "RoleSecret.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace erpdb {
namespace {

constexpr int kRounds = 20000;  // slows a guesser with the database file in hand
constexpr int kSaltBytes = 16;

QByteArray digest(const QByteArray& salt, const QString& password) {
    QByteArray value = salt + password.toUtf8();
    for (int i = 0; i < kRounds; ++i) value = QCryptographicHash::hash(salt + value, QCryptographicHash::Sha256);
    return value;
}

// Compares without stopping at the first difference, so the time taken says nothing.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

RoleSecret RoleSecret::fromPassword(const QString& password) {
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return {salt, digest(salt, password)};
}

bool RoleSecret::matches(const QString& password) const { return sameBytes(hash, digest(salt, password)); }

}  // namespace erpdb
