/*
 * Checks that the bets of a period come in matching pairs, each with one twin whose serial differs
 * in its last letter. The list is read once, then each bet's twin is queried in turn, and the walk
 * ends at the first mismatch. The result keeps that position and the twins found there.
 */
#include "prizecheck/PairingCheck.h"

#include "core/Numbers.h"

namespace tovak::prizecheck {
namespace {

// Rows are read by position: index 1 is the serial and 5 to 14 are the compared quantities, so a
// field inserted before them shifts the check.
const QString kFields = QStringLiteral(
    "\"序號\", \"編號\", \"時間\", \"期別\", \"連碰柱碰\", \"二星碰數\", \"三星碰數\", \"四星碰數\", \"全車\", "
    "\"特別號\", \"天二\", \"天三\", \"台號\", \"台三\", \"反轉\", \"資料\", \"下注金額\", \"中獎金額\", \"客戶編號\", "
    "\"客戶姓名\", \"上組姓名\", \"上下組\", \"頁碼\", \"車漲\", \"後頁碼\"");

bool sameQuantity(const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull()) return false;
  return a.toDouble() == b.toDouble();
}

}  // namespace

QString twinSerial(const QString& serial) {
  if (serial.isEmpty()) return QStringLiteral("D");
  // "A12D" gives "A12U" and the reverse.
  return serial.left(serial.size() - 1) +
         (serial.endsWith(QLatin1Char('D')) ? QStringLiteral("U") : QStringLiteral("D"));
}

QString pairingProgressText(int k, int n) { return QStringLiteral("%1/ %2").arg(k).arg(n); }

Result<PairingResult> PairingCheck(db::Database& db, GameKind game, const QString& period,
                                   const PairingProgress& progress) {
  PairingResult out;
  auto list = readRows(
      db,
      QStringLiteral("SELECT %1 FROM \"下注資料\" WHERE \"期別\" = ? AND \"種類\" = ? ORDER BY \"序號\"").arg(kFields),
      {period, gameName(game)});
  if (!list) return list.error();
  out.checkList = std::move(*list);
  const int n = out.checkList.count();
  for (int k = 1; k <= n; ++k) {
    // Set before the comparison, so on a mismatch it names the offending row.
    out.reached = k;
    const QVariantList& row = out.checkList.values[static_cast<size_t>(k - 1)];
    auto twins =
        readRows(db,
                 QStringLiteral("SELECT %1 FROM \"下注資料\" WHERE \"期別\" = ? AND \"種類\" = ? AND \"編號\" = ? "
                                "ORDER BY \"序號\"")
                     .arg(kFields),
                 {period, gameName(game), twinSerial(row.value(1).toString())});
    if (!twins) return twins.error();
    out.twins = std::move(*twins);
    // Runs before the verdict, so the last call also shows the twins of a failing row.
    if (progress) progress(k, n, out.twins);
    if (out.twins.count() != 1) return out;
    const QVariantList& twin = out.twins.values.front();
    for (int p = 5; p <= 14; ++p)
      if (!sameQuantity(row.value(p), twin.value(p))) return out;
  }
  // Reached when no row failed, which includes a period without bets; reached is then 0.
  out.passed = true;
  return out;
}

}  // namespace tovak::prizecheck
