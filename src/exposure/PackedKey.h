#pragma once
#include <QString>
#include <QStringView>

#include <vector>

namespace tovak::exposure {

// A key of one to eight two-digit numbers ("07-15-33") held as one integer, so the book
// finds its entry without building or hashing the key text. The count sits in the low
// four bits and each number in seven bits above them; 0 stands for no such key.
using PackedKey = quint64;
constexpr int PackedKeyMaxNumbers = 8;

// Reads the numbers of a key whose parts are exactly two ASCII digits, split at any of
// seps; false for any other text. values must hold PackedKeyMaxNumbers.
bool ReadTwoDigitParts(QStringView text, QStringView seps, int* values, int& count);

PackedKey PackNumbers(const int* values, int count);

// The packed form of a key text of two-digit numbers joined by "-"; 0 for any other text.
PackedKey PackKeyText(QStringView key);

// The text of a packed key: its numbers, two digits each, joined by "-".
QString PackedKeyText(PackedKey key);

// Packed keys to numbers by open addressing: a look-up mostly reads a single slot.
class PackedIndex {
 public:
  // The number of key; when missing, next is stored for it and fresh is set.
  qsizetype findOrInsert(PackedKey key, qsizetype next, bool& fresh);
  // -1 when missing.
  qsizetype find(PackedKey key) const;
  // Starts loading the key's slot, so a run of look-ups waits for memory once.
  void prefetch(PackedKey key) const;
  void clear();

 private:
  struct Slot {
    PackedKey key = 0;  // 0: empty
    qsizetype value = 0;
  };
  size_t slotOf(PackedKey key) const;
  void grow();
  std::vector<Slot> slots_;
  size_t used_ = 0;
};

}  // namespace tovak::exposure
