#include "prizecheck/BetRow.h"

#include "core/BetKinds.h"
#include "db/Dialect.h"

namespace tovak::prizecheck {

const QString& kindColumn(int kind) {
  static const std::array<QString, KindCount> names = [] {
    std::array<QString, KindCount> n;
    for (int k = 0; k < KindCount; ++k) n[static_cast<size_t>(k)] = QString::fromUtf8(betKindAtRowColumn(k).unitColumn);
    return n;
  }();
  return names[static_cast<size_t>(kind)];
}

namespace {
QString q(const QString& name) { return db::Dialect::quote(name); }

QStringList writtenColumns() {
  QStringList cols{QStringLiteral("備註"), QStringLiteral("碰漲備註"), QStringLiteral("下注金額"),
                   QStringLiteral("車漲"), QStringLiteral("中獎金額")};
  for (int k = 0; k < KindCount; ++k) cols << kindColumn(k) + QStringLiteral("中獎");
  for (int k = 0; k < KindCount; ++k) cols << kindColumn(k) + QStringLiteral("金額");
  for (int k = 0; k < 3; ++k) cols << kindColumn(k) + QStringLiteral("降碰");
  return cols;
}
Num num(const QVariant& v) {
  if (v.isNull()) return std::nullopt;
  return v.toDouble();
}
// The checked notes are never left null: an empty note is stored as the empty text.
QString text(const QString& s) { return s.isNull() ? QString(QLatin1String("")) : s; }
QVariant var(const Num& n) { return n ? QVariant(*n) : QVariant(QMetaType(QMetaType::Double)); }
}  // namespace

QString betRowColumns() {
  QStringList cols{QStringLiteral("序號"), QStringLiteral("編號"), QStringLiteral("連碰柱碰"),
                   QStringLiteral("資料"), QStringLiteral("客戶編號"), QStringLiteral("客戶姓名"),
                   QStringLiteral("上下組"), QStringLiteral("互碰"), QStringLiteral("頁碼")};
  for (int k = 0; k < KindCount; ++k) cols << kindColumn(k);
  for (int k = 0; k < KindCount; ++k) cols << kindColumn(k) + QStringLiteral("碰數");
  cols << writtenColumns();
  for (QString& c : cols) c = q(c);
  return cols.join(QLatin1Char(','));
}

QString betRowUpdate() {
  QStringList sets;
  for (const QString& c : writtenColumns()) sets << q(c) + QStringLiteral(" = ?");
  return QStringLiteral("UPDATE \"下注資料\" SET %1 WHERE \"序號\" = ?").arg(sets.join(QLatin1Char(',')));
}

BetRow readBetRow(const QSqlQuery& q) {
  BetRow b;
  int i = 0;
  b.serial = q.value(i++).toLongLong();
  b.code = q.value(i++).toString();
  b.kind = q.value(i++).toString();
  b.text = q.value(i++).toString();
  b.customerCode = q.value(i++).toString();
  b.customerName = q.value(i++).toString();
  b.side = q.value(i++).toString();
  const QVariant mutual = q.value(i++);
  if (!mutual.isNull()) b.mutual = mutual.toBool();
  b.page = num(q.value(i++));
  for (auto& u : b.units) u = num(q.value(i++));
  for (auto& c : b.comboCounts) c = num(q.value(i++));
  b.note = q.value(i++).toString();
  b.riseNote = q.value(i++).toString();
  b.stake = num(q.value(i++));
  b.carRise = q.value(i++).toString();
  b.win = num(q.value(i++));
  for (auto& h : b.hits) h = num(q.value(i++));
  for (auto& a : b.amounts) a = num(q.value(i++));
  for (auto& r : b.reducedHits) r = num(q.value(i++));
  return b;
}

void bindBetRow(QSqlQuery& q, const BetRow& b) {
  int i = 0;
  q.bindValue(i++, text(b.note));
  q.bindValue(i++, text(b.riseNote));
  q.bindValue(i++, var(b.stake));
  q.bindValue(i++, text(b.carRise));
  q.bindValue(i++, var(b.win));
  for (const auto& h : b.hits) q.bindValue(i++, var(h));
  for (const auto& a : b.amounts) q.bindValue(i++, var(a));
  for (const auto& r : b.reducedHits) q.bindValue(i++, var(r));
  q.bindValue(i++, b.serial);
}

}  // namespace tovak::prizecheck
