// A key of one to eight two-digit numbers as one 64-bit integer: the count in the low four
// bits, then each number in seven bits, in key order ("07-15-33" is 3 | 7<<4 | 15<<11 |
// 33<<18). Packing keeps the order of the numbers, so two packed keys are one entry exactly
// when their texts are equal; a text that is not such a key is never packed (0).
#include "exposure/PackedKey.h"

#include <algorithm>

namespace tovak::exposure {

namespace {
constexpr int CountBits = 4;
constexpr int NumberBits = 7;

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
}  // namespace

bool ReadTwoDigitParts(QStringView text, QStringView seps, int* values, int& count) {
  count = 0;
  qsizetype i = 0;
  const qsizetype n = text.size();
  for (;;) {
    if (count == PackedKeyMaxNumbers || i + 2 > n || !isDigit(text[i]) || !isDigit(text[i + 1])) return false;
    values[count++] = (text[i].unicode() - '0') * 10 + (text[i + 1].unicode() - '0');
    i += 2;
    if (i == n) return true;
    if (!seps.contains(text[i])) return false;
    ++i;
  }
}

PackedKey PackNumbers(const int* values, int count) {
  PackedKey key = static_cast<PackedKey>(count);
  for (int i = 0; i < count; ++i) key |= static_cast<PackedKey>(values[i]) << (CountBits + NumberBits * i);
  return key;
}

PackedKey PackKeyText(QStringView key) {
  int values[PackedKeyMaxNumbers];
  int count = 0;
  if (!ReadTwoDigitParts(key, u"-", values, count)) return 0;
  return PackNumbers(values, count);
}

QString PackedKeyText(PackedKey key) {
  const int count = static_cast<int>(key & ((1u << CountBits) - 1));
  QString text;
  text.reserve(static_cast<qsizetype>(count) * 3);
  for (int i = 0; i < count; ++i) {
    const int v = static_cast<int>((key >> (CountBits + NumberBits * i)) & ((1u << NumberBits) - 1));
    if (i) text += QLatin1Char('-');
    text += QLatin1Char(static_cast<char>('0' + v / 10));
    text += QLatin1Char(static_cast<char>('0' + v % 10));
  }
  return text;
}

size_t PackedIndex::slotOf(PackedKey key) const {
  // Fibonacci hashing spreads the packed numbers over the table; its size is a power of 2.
  return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
}

void PackedIndex::prefetch(PackedKey key) const {
  if (!slots_.empty()) __builtin_prefetch(&slots_[slotOf(key)]);
}

qsizetype PackedIndex::find(PackedKey key) const {
  if (slots_.empty()) return -1;
  for (size_t i = slotOf(key);; i = (i + 1) & (slots_.size() - 1)) {
    if (slots_[i].key == key) return slots_[i].value;
    if (slots_[i].key == 0) return -1;
  }
}

qsizetype PackedIndex::findOrInsert(PackedKey key, qsizetype next, bool& fresh) {
  // At most three quarters full, so a probe run stays short and always ends at an empty slot.
  if ((used_ + 1) * 4 > slots_.size() * 3) grow();
  for (size_t i = slotOf(key);; i = (i + 1) & (slots_.size() - 1)) {
    Slot& s = slots_[i];
    if (s.key == key) {
      fresh = false;
      return s.value;
    }
    if (s.key == 0) {
      s = {key, next};
      ++used_;
      fresh = true;
      return next;
    }
  }
}

void PackedIndex::grow() {
  std::vector<Slot> old(std::max<size_t>(64, slots_.size() * 2));
  old.swap(slots_);
  for (const Slot& s : old) {
    if (s.key == 0) continue;
    size_t i = slotOf(s.key);
    while (slots_[i].key != 0) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = s;
  }
}

void PackedIndex::clear() {
  slots_.clear();
  used_ = 0;
}

}  // namespace tovak::exposure
