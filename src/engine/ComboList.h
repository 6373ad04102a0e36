#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace tovak::engine {

// One combination list: slot 0 is the number of keys, slots 1..count the keys in the
// order they were written. Keys live in one reused buffer, so an expansion allocates
// nothing per key once the buffer has grown.
class ComboList {
 public:
  // Far above any bet a customer can afford (a whole 49-number four-star bet is 211,876
  // keys); it stops a runaway text from eating the machine.
  static constexpr qsizetype DefaultCapacity = 10'000'000;
  // The same guard for the key text, which long garbage tokens could blow up on their own.
  static constexpr qsizetype MaxTextUnits = 128'000'000;

  qsizetype count() const { return static_cast<qsizetype>(ends_.size()); }
  // Slot 0 as callers read it: "0" when empty.
  QString tallyText() const { return QString::number(count()); }
  // Key in slot i, 1 <= i <= count().
  QStringView key(qsizetype slot) const;
  QStringList keys() const;

  void clear();
  qsizetype capacity() const { return capacity_; }
  void setCapacity(qsizetype keys) { capacity_ = keys; }

  // Writes parts joined by sep as the next key; false when the list is full.
  bool append(std::initializer_list<QStringView> parts, QChar sep);

 private:
  std::vector<char16_t> text_;
  std::vector<qsizetype> ends_;
  qsizetype capacity_ = DefaultCapacity;
};

}  // namespace tovak::engine
