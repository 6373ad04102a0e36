/*
 * Keeps the text of all keys end to end in one buffer and records where each key stops, so a key
 * is the stretch between two neighbouring end offsets.
 */
#include "engine/ComboList.h"

namespace tovak::engine {

// The view points into text_, so a later append or clear can leave it dangling. With ends_ at 5
// and 10, slot 2 spans units 5 to 10.
QStringView ComboList::key(qsizetype slot) const {
  if (slot < 1 || slot > count()) return {};
  const qsizetype begin = slot == 1 ? 0 : ends_[static_cast<size_t>(slot - 2)];
  const qsizetype end = ends_[static_cast<size_t>(slot - 1)];
  return QStringView(text_.data() + begin, end - begin);
}

QStringList ComboList::keys() const {
  QStringList out;
  out.reserve(count());
  for (qsizetype i = 1; i <= count(); ++i) out << key(i).toString();
  return out;
}

void ComboList::clear() {
  text_.clear();
  ends_.clear();
}

bool ComboList::append(std::initializer_list<QStringView> parts, QChar sep) {
  if (count() >= capacity_) return false;
  qsizetype units = static_cast<qsizetype>(parts.size());
  for (QStringView p : parts) units += p.size();
  // Both limits are tested before anything is written, so a refused key leaves the list unchanged.
  if (static_cast<qsizetype>(text_.size()) + units > MaxTextUnits) return false;
  bool first = true;
  for (QStringView p : parts) {
    if (!first) text_.push_back(sep.unicode());
    first = false;
    text_.insert(text_.end(), p.utf16(), p.utf16() + p.size());
  }
  ends_.push_back(static_cast<qsizetype>(text_.size()));
  return true;
}

}  // namespace tovak::engine
