#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace tovak::widgets {

// Emphasis of the draw's numbers in a statement text: each mark is a run of characters
// (offset from 0) to set bold and underlined, and italic when asked.
struct TextMark {
  int offset = 0;
  int length = 0;
  bool italic = false;
  bool operator==(const TextMark&) const = default;
};
// labels: the seven captions (six numbers, then the special number; "xx" for none);
// taiPairs: entries 0 to 5, of which 1 to 5 are used.
std::vector<TextMark> winningNumberMarks(const QString& text, const QStringList& labels, const QStringList& taiPairs);

}  // namespace tovak::widgets
