#pragma once
#include <QString>
#include <QStringList>

namespace tovak {

// The text of 客戶資料.群組: group names joined with ",", empty for none.
// Items are taken as they stand: " B" is not "B".
class CustomerGroupList {
 public:
  CustomerGroupList() = default;
  explicit CustomerGroupList(QStringList items) : items_(std::move(items)) {}
  static CustomerGroupList parse(const QString& text);

  const QStringList& items() const { return items_; }
  QString text() const { return items_.join(QLatin1Char(',')); }
  bool isEmpty() const { return items_.isEmpty(); }
  // Exact item test, never a substring test.
  bool contains(const QString& name) const { return items_.contains(name); }
  // Replaces every item equal to from; returns how many were replaced.
  int replace(const QString& from, const QString& to);

  friend bool operator==(const CustomerGroupList&, const CustomerGroupList&) = default;

 private:
  QStringList items_;
};

// A group, party code or name holding "," or ";" would break the stored lists.
bool holdsListSeparator(const QString& text);

}  // namespace tovak
