#pragma once
#include <QString>
#include <QVariantList>

#include <optional>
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

// The values bound into a statement: a text holding a control character (a tab or line break
// aside, which memo columns keep) is refused in words before the statement reaches a database,
// whatever its caller checked. Every statement that binds values passes here.
Status checkBoundTexts(const QVariantList& values);

// A typed filter text, checked alike before it reaches a query: the message says what is
// wrong and nothing about storing.
Status checkTypedFilter(const QString& table, const TypedText& text);

// A party's code or name typed into a look-up, checked as a filter of 客戶資料.
Status checkCustomerCodeFilter(const QString& code);
Status checkCustomerNameFilter(const QString& name);

// A number box and the column it feeds. A typed number is digits with an optional sign and
// decimal point (TypedNumber); it is refused in words, naming the field, when it is anything
// else, when its column cannot hold it (a whole-number column a fraction or a value past its
// 16 or 32 bits; a floating one more than 15 digits before the point) or, for a box that
// takes no negative value, below 0. The book's bounds hold whatever the box asks: a rate,
// rise, limit, prize amount or price (the rate, rule and limit tables, a party's prices) is
// never below 0, and a party's take percentage lies in 0 to 100. The empty text is no value:
// the caller decides.
struct NumberBox {
  QString table;
  QString column;
  QString field = {};
  bool nonNegative = false;
};
Result<std::optional<double>> checkTypedNumber(const NumberBox& box, const QString& text);

}  // namespace tovak::db
