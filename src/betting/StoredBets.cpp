/*
 * Turns 下注資料 rows into StoredBet records and derives the serials that tie the two sides of a bet
 * together. The select list and the reader agree by position alone: readStoredBet indexes the
 * columns in the order storedBetColumns lists them, so a column added, dropped or moved in one
 * must be matched in the other and in FixedColumns.
 */
#include "betting/StoredBets.h"

#include <QVariant>

#include "core/Serials.h"

namespace tovak::betting {
namespace {
constexpr int FixedColumns = 14;  // the named columns before the kinds
}

const QString& storedBetColumns() {
  static const QString columns = [] {
    QStringList c{"序號",     "編號",   "期別", "種類", "連碰柱碰", "客戶編號", "客戶姓名",
                  "上組姓名", "後頁碼", "資料", "互碰", "車漲",     "碰漲備註", "下注金額"};
    for (const StoredKind& k : StoredKinds) c << QString::fromUtf8(k.amountColumn);
    for (const StoredKind& k : StoredKinds) c << QString::fromUtf8(k.comboColumn);
    for (QString& name : c) name = QLatin1Char('"') + name + QLatin1Char('"');
    return c.join(QStringLiteral(", "));
  }();
  return columns;
}

StoredBet readStoredBet(const QSqlQuery& q) {
  StoredBet b;
  b.key = q.value(0).toLongLong();
  b.serial = q.value(1).toString();
  b.period = q.value(2).toString();
  b.game = q.value(3).toString();
  b.kindWord = q.value(4).toString();
  b.code = q.value(5).toString();
  b.name = q.value(6).toString();
  b.otherName = q.value(7).toString();
  b.otherPage = q.value(8).isNull() ? QString() : q.value(8).toString();
  b.text = q.value(9).toString();
  b.mutual = q.value(10).toBool();
  b.carNote = q.value(11).toString();
  b.riseNote = q.value(12).toString();
  b.stake = q.value(13).toDouble();
  for (int k = 0; k < StoredKindCount; ++k) {
    b.amounts[static_cast<size_t>(k)] = q.value(FixedColumns + k).toDouble();
    // Amounts fill indexes 14 to 23 and 碰數 24 to 33, so 特別號 (k = 4) reads 18 and 28.
    b.combos[static_cast<size_t>(k)] = q.value(FixedColumns + StoredKindCount + k).toDouble();
  }
  return b;
}

// A serial of 12 characters or fewer comes back whole.
QString betPairSerial(const QString& serial) { return serial.left(12); }

QString twinSerial(const QString& serial) {
  // Only the last character is swapped; whatever it is, if not CustomerSide, it becomes
  // CustomerSide.
  return serial.left(serial.size() - 1) + (serial.endsWith(CustomerSide) ? UpperSide : CustomerSide);
}

}  // namespace tovak::betting
