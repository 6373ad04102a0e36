#pragma once
#include <QString>

#include "db/Database.h"

namespace tovak::test {

// Rows of the exposure fixtures, written straight into the tables.
void addGroup(db::Database& db, const QString& name);
void addCustomer(db::Database& db, const QString& code, const QString& name, const QString& groups,
                 const QString& type = QStringLiteral("客戶"));
void addDraw(db::Database& db, const QString& game, const QString& period, const QString& date, const QString& weekday,
             const QStringList& numbers);
// One 下注資料 row; column is the amount column (二星 ... 反轉), style the 連碰柱碰 word.
void addBet(db::Database& db, const QString& game, const QString& period, const QString& serial, const QString& code,
            const QString& name, int page, const QString& text, const QString& column, double amount,
            const QString& style = QString());

// The draw 今彩539 150105 with customers 001 甲 (group 北區), 002 乙 (群組 北區二), 003 丙
// (南區), their bets of 二星, 全車, 台號 and 三星, and the draw 150102 without bets.
void addExposureFixture(db::Database& db);

}  // namespace tovak::test
