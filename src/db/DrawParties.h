#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

#include "db/Database.h"

namespace tovak::db {

// The parties (customers, upper levels, agents) with bet rows in one draw of a game, one row
// each, grouped by their 客戶資料 record: 編號, 姓名, the highest 頁碼 of their rows, then
// the record's rate-table choices, 類型, 歸屬代理, 降倍, 車漲 and take percentages, with
// 群組 right after 頁碼 or last.
struct DrawPartiesQuery {
  QString sql;
  QVariantList values;
};
enum class GroupsColumn { AfterPage, Last };
enum class PartyOrder { ByRecord, ByCode };  // 客戶資料's 序號, or 編號 by code point
// groupFilter: when given, only parties whose 群組 holds it as a literal substring (a party
// without groups never does).
DrawPartiesQuery drawPartiesQuery(const Database& db, const QString& game, const QString& period, GroupsColumn groups,
                                  PartyOrder order, const std::optional<QString>& groupFilter = std::nullopt);

}  // namespace tovak::db
