/*
 * Splits the stored group text and renames groups in it, comparing whole items without trimming.
 */
#include "core/CustomerGroupList.h"

namespace tovak {

CustomerGroupList CustomerGroupList::parse(const QString& text) {
  // Splitting an empty text would give one empty item, not an empty list.
  if (text.isEmpty()) return {};
  return CustomerGroupList(text.split(QLatin1Char(',')));
}

int CustomerGroupList::replace(const QString& from, const QString& to) {
  int n = 0;
  for (QString& item : items_)
    if (item == from) {
      item = to;
      ++n;
    }
  return n;
}

bool holdsListSeparator(const QString& text) {
  return text.contains(QLatin1Char(',')) || text.contains(QLatin1Char(';'));
}

}  // namespace tovak
