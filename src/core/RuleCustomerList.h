#pragma once
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace tovak {

// The 無效 / 有效 text of a number rule: entries ";編號,姓名" one after another.
class RuleCustomerList {
 public:
  struct Entry {
    QString code;
    QString name;
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  RuleCustomerList() = default;
  // Text before the first ";" is no entry and is dropped; an entry without "," has an
  // empty name.
  static RuleCustomerList parse(const QString& text);
  // The entries a rule screen lists: a piece without "," is no entry, and a name stops at
  // its next ",".
  static RuleCustomerList parseListed(const QString& text);
  static QString entryText(const QString& code, const QString& name);
  // The readers' coverage test: the list text holds ";" + code + ",".
  static bool covers(const QString& text, const QString& code);

  // An entry with both this code and this name (the cost rules' stricter test).
  bool hasEntry(const QString& code, const QString& name) const;

  const std::vector<Entry>& entries() const { return entries_; }
  QString text() const;
  void append(const QString& code, const QString& name);
  std::optional<Entry> findByCode(const QString& code) const;
  // Gives every entry of code the name; returns how many changed.
  int renameCode(const QString& code, const QString& name);
  // Gives every entry of code the code to; returns how many changed.
  int recode(const QString& code, const QString& to);

 private:
  std::vector<Entry> entries_;
};

// A list text read once for many coverage tests: covers(code) answers as
// RuleCustomerList::covers(text, code), from a set of the listed codes.
class RuleCustomerCover {
 public:
  RuleCustomerCover() = default;
  RuleCustomerCover(const QString& text);  // NOLINT: a list text stands for its cover
  bool covers(const QString& code) const;

 private:
  QString text_;  // asked only for a code holding ";" or ",", which no set entry can be
  QSet<QString> codes_;
};

}  // namespace tovak
