#include "tools/Draws.h"

#include "db/Query.h"
#include "tools/SimList.h"

namespace tovak::tools {

Draw makeDraw(const QString& period, const std::array<QString, 6>& numbers) {
  Draw d;
  d.period = period;
  d.numbers = numbers;
  for (int i = 0; i < 6; ++i) d.values[i] = wholeNumber(boxValue(numbers[i]));
  return d;
}

Result<QList<Draw>> loadDraws(db::Database& db, GameKind game) {
  auto q = db::exec(db,
                    QStringLiteral("SELECT \"期別\", \"號碼一\", \"號碼二\", \"號碼三\", \"號碼四\", "
                                   "\"號碼五\", \"號碼六\" FROM \"開獎號碼\" WHERE \"種類\" = ? "
                                   "ORDER BY \"期別\""),
                    {gameName(game)});
  if (!q) return q.error();
  QList<Draw> out;
  while (q->next()) {
    std::array<QString, 6> n;
    for (int i = 0; i < 6; ++i) n[i] = q->value(i + 1).toString();
    out.append(makeDraw(q->value(0).toString(), n));
  }
  return out;
}

}  // namespace tovak::tools
