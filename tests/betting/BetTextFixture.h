#pragma once
#include <QString>

#include <algorithm>
#include <ostream>

#include "betting/BetTextEditor.h"

// QString in the notes of a failed expectation.
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }

namespace tovak::test {

inline QString u8(const char* s) { return QString::fromUtf8(s); }

// The bet text box of one tab and game, with its own engine scratch.
struct Box {
  engine::EngineState engine;
  betting::BetTextEditor ed{engine};
  Box(int tab, bool fiveBall) {
    ed.tab = tab;
    ed.fiveBall = fiveBall;
  }
  // Pasted or typed as a whole: one change of the box.
  Box& paste(const char* t) {
    ed.userEdit(u8(t), static_cast<int>(u8(t).size()));
    return *this;
  }
  Box& type(const char* keys) {
    ed.typeKeys(u8(keys));
    return *this;
  }
  QString text() const { return ed.text(); }
  int count(const QString& m) const { return static_cast<int>(std::count(ed.messages.begin(), ed.messages.end(), m)); }
  // Open rows among those given, as a string of row numbers ("01" rows 0 and 1).
  QString open(std::initializer_list<int> among) const {
    QString s;
    for (int i : among)
      if (ed.rows[static_cast<size_t>(i)].enabled) s += QString::number(i);
    return s;
  }
  QString shown(std::initializer_list<int> among) const {
    QString s;
    for (int i : among)
      if (ed.rows[static_cast<size_t>(i)].shown) s += QString::number(i);
    return s;
  }
};

}  // namespace tovak::test
