#pragma once
#include <QString>
#include <QStringList>

#include <vector>

#include "core/Result.h"
#include "db/Database.h"

namespace tovak::statements {

struct ListedCustomer {
  QString code;
  QString name;
};
using CustomerList = std::vector<ListedCustomer>;

// The 未選 / 已選 lists of the win/loss query, by code; `group` "全部" means no filter,
// any other text (empty included) must occur in `群組` ("%" and "_" literal).
// A null 選擇 counts as not chosen.
Result<CustomerList> ReloadUnchosenList(db::Database& db, const QString& group);
Result<CustomerList> ReloadChosenList(db::Database& db, const QString& group);

// Sets 選擇 of the named customers of `source` (the list as loaded) in one transaction.
// A name no longer in `source`, or a customer gone from 客戶資料, changes nothing.
Status MoveCustomers(db::Database& db, const CustomerList& source, const QStringList& names, bool chosen);

}  // namespace tovak::statements
