#pragma once
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <functional>

#include "db/Query.h"
#include "widgets/MessageBoxes.h"

namespace tovak::test {

// Runs `act` while `table` cannot be read (renamed away, then back): the screen tells it in
// one message more, in the program's words, with no text of the database's own.
inline void expectFailedReadTold(db::Database& db, const QString& table, widgets::MessageRecorder& rec,
                                 const std::function<void()>& act) {
  const size_t before = rec.shown.size();
  const QString moved = table + QStringLiteral("舊");
  const auto rename = [&db](const QString& from, const QString& to) {
    ASSERT_TRUE(db::execute(db, QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%2\"").arg(from, to)));
  };
  rename(table, moved);
  act();
  rename(moved, table);
  ASSERT_EQ(rec.shown.size(), before + 1);
  const QString told = rec.lastText();
  EXPECT_TRUE(told.startsWith(QStringLiteral("無法讀取"))) << told.toStdString();
  EXPECT_FALSE(told.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << told.toStdString();
  EXPECT_FALSE(told.contains(table)) << told.toStdString();
}

}  // namespace tovak::test
