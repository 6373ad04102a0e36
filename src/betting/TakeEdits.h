#pragma once
#include <QString>
#include <QStringList>

#include <array>
#include <set>
#include <vector>

#include "betting/EntryParties.h"
#include "core/Result.h"
#include "db/Database.h"

namespace tovak::betting {

// What the "吃單%" boxes edit: the login's parties as edited and as last read or stored, the
// ones edited and not yet stored, and the one shown.
class TakeEdits {
 public:
  using Percents = std::array<QString, masterdata::TakePercentCount>;

  // A fresh read: edits not yet stored are dropped, the first party is shown.
  void load(std::vector<Party> parties);
  const std::vector<Party>& parties() const { return parties_; }

  // The party shown (-1: none) and its percentages (empty texts when none).
  int current() const { return current_; }
  void show(int index);
  void showCode(const QString& code);  // none when no party has the code
  Percents shown() const;

  // A box edited: the shown party's percentage, pending until stored.
  void edit(int box, const QString& text);
  bool pending() const { return !pending_.empty(); }

  // The percentages edited go to 客戶資料 in one transaction. Stored or refused, nothing stays
  // pending: a refused edit goes back to the stored value, so posting never reads a
  // percentage that is recorded nowhere. Gives the parties skipped because another station
  // changed the same percentages since they were read ("編號 姓名"): their edits go back too,
  // and a fresh load shows the other station's values.
  Result<QStringList> store(db::Database& db);

 private:
  std::vector<Party> parties_, stored_;
  std::set<int> pending_;
  int current_ = -1;
};

}  // namespace tovak::betting
