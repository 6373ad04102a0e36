#pragma once
#include <QStringList>

#include <initializer_list>
#include <utility>

#include "core/Numbers.h"
#include "exposure/EntryList.h"

namespace tovak::exposure {

// A list from (key, quantity) rows, and its rows as "key=quantity".
inline EntryList listOf(std::initializer_list<std::pair<const char*, double>> rows) {
  EntryList l;
  for (const auto& [k, q] : rows) l.append(QString::fromUtf8(k), q);
  return l;
}
inline QStringList entries(const EntryList& l) {
  QStringList out;
  for (const Entry& e : l.rows()) out << e.key + QLatin1Char('=') + DecimalText(e.quantity);
  return out;
}

}  // namespace tovak::exposure
