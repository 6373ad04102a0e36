#pragma once
#include <QString>

#include <utility>
#include <vector>

#include "core/Result.h"

namespace tovak::db {

// How many characters the column holds (0: no limit, or no such text column).
int columnLimit(const QString& table, const QString& column);

// Typed texts bound for the columns of a table, checked before any SQL so that both
// profiles refuse alike: longer than the column holds, or holding a control character
// (memo columns may hold line breaks and tabs). The message names the field; empty names
// the column.
struct TypedText {
  QString column;
  QString text;
  QString field = {};
};
Status checkTypedTexts(const QString& table, const std::vector<TypedText>& texts);

// A typed filter text, checked alike before it reaches a query: the message says what is
// wrong and nothing about storing.
Status checkTypedFilter(const QString& table, const TypedText& text);

// A party's code or name typed into a look-up, checked as a filter of 客戶資料.
Status checkCustomerCodeFilter(const QString& code);
Status checkCustomerNameFilter(const QString& name);

}  // namespace tovak::db
