#pragma once
#include <QString>
#include <QStringList>

namespace tovak {

// The 號碼 text of a number rule: two-digit numbers joined by ",", perhaps ending in ",其餘";
// on 降倍 an item may hold "+" between numbers (columns). Items keep their order and their
// duplicates.
class RuleNumberList {
 public:
  RuleNumberList() = default;
  static RuleNumberList parse(const QString& text);

  // The items before ",其餘", as stored (items with "+" included).
  const QStringList& items() const { return items_; }
  // Every number of the list: the items with their "+" groups opened up.
  QStringList numbers() const;
  bool hasOthers() const { return others_; }
  // The stored form: the items joined by ",", then ",其餘" when it is set.
  QString text() const;
  void setOthers(bool on) { others_ = on; }

  // 降倍: a winning combination falls under the rule when all its numbers are in the list,
  // or, with 其餘, all but one.
  bool reducesCombination(const QStringList& combination) const;
  // 碰漲: a combination qualifies when all its numbers are in the list, or, with 其餘, any one.
  bool raisesCombination(const QStringList& combination) const;
  // 特別號漲, 車漲: the number equals one of the list, compared as numbers.
  bool listsNumber(const QString& number) const;

 private:
  int countListed(const QStringList& combination) const;
  QStringList items_;
  bool others_ = false;
};

}  // namespace tovak
