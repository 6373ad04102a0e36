#pragma once
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <memory>

#include "draws/Draws.h"
#include "support/TestDb.h"

namespace tovak::test {

// The cells of the query's current row as text: a null "<null>", a Boolean 0 or 1, so
// that both profiles read alike.
inline QStringList cellTexts(const QSqlQuery& q) {
  QStringList out;
  for (int i = 0; i < q.record().count(); ++i) {
    const QVariant v = q.value(i);
    out << (v.isNull()                      ? QStringLiteral("<null>")
            : v.typeId() == QMetaType::Bool ? QString::number(v.toInt())
                                            : v.toString());
  }
  return out;
}

// The stored draw of the serial, as a screen reads it.
inline draws::Draw readDraw(db::Database& db, qint64 serial) {
  for (GameKind g : {GameKind::Jin539, GameKind::TianTianLe, GameKind::DaLeTou, GameKind::LiuHeCai})
    if (auto list = draws::loadDraws(db, g))
      for (const draws::Draw& d : *list)
        if (d.serial == serial) return d;
  return {};
}

// A fresh database per test, once per profile.
class DrawDbTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    if (IsSkipped()) return;
    t = makeTestDb(GetParam());
  }
  db::Database& db() { return **t; }
  std::unique_ptr<TestDb> t;
};

}  // namespace tovak::test
