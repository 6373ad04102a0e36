// The branches of the edit pass, one per tab, and the typing aids they share.
#include "betting/BetTextEditor.h"

namespace tovak::betting {

namespace {
QString chopped(const QString& t, qsizetype n) { return t.left(t.size() - n); }
QString two(int n) { return paddedNumber(n, 2); }
QString chars(QChar a, QChar b, QChar c) { return QString(a) + b + c; }

// 扁擔牌: the items for the last three characters x y z, every digit i but the repeated d in
// the place of the star; none when no pattern applies.
QStringList starItems(QChar x, QChar y, QChar z) {
  const QChar star = QLatin1Char('*');
  enum Shape { StarDD, DStarD, DDStar, StarDStar };
  Shape shape = StarDD;
  QChar d;
  if (x == star && y == z) {
    shape = StarDD;
    d = y;
  } else if (y == star && x == z) {
    shape = DStarD;
    d = x;
  } else if (z == star && x == y) {
    shape = DDStar;
    d = x;
  } else if (x == star && z == star && y != star) {
    shape = StarDStar;
    d = y;
  } else {
    return {};
  }
  QStringList items;
  for (int i = 0; i <= 9; ++i) {
    const QChar c = QChar(u'0' + i);
    if (c == d) continue;
    switch (shape) {
      case StarDD:
        items << chars(c, d, d);
        break;
      case DStarD:
        items << chars(d, c, d);
        break;
      case DDStar:
        items << chars(d, d, c);
        break;
      case StarDStar:
        items << chars(c, d, c);
        break;
    }
  }
  return items;
}

// 反六 for three different digits, 反三 for two equal, none for three equal.
QStringList turnedItems(QChar x, QChar y, QChar z) {
  if (x != y && y != z && x != z)
    return {chars(x, y, z), chars(x, z, y), chars(y, x, z), chars(y, z, x), chars(z, x, y), chars(z, y, x)};
  if (x == y && y == z) return {};
  return {chars(x, y, z), chars(z, x, y), chars(y, z, x)};
}

// 順號: d, d + 1, d + 2 (each modulo 10) for d = 0 to 9.
QStringList runsOfThree() {
  QStringList runs;
  for (int d = 0; d <= 9; ++d) runs << chars(QChar(u'0' + d), QChar(u'0' + (d + 1) % 10), QChar(u'0' + (d + 2) % 10));
  return runs;
}
}  // namespace

// A word code at the end: the two characters go, then the word is appended.
NestedPass<bool> BetTextEditor::applyWordCode() {
  const QString word = wordCodeAtEnd(text_);
  if (word.isEmpty()) co_return false;
  co_await rewrite(chopped(text_, 2));
  co_await rewrite(text_ + word);
  co_return true;
}

// Each item is its own assignment. The first goes on directly when firstDirect; otherwise
// an item is preceded by "," unless the text is empty or ends with one of noSeparatorAfter.
NestedPass<> BetTextEditor::appendItems(const QStringList& items, bool firstDirect, QStringView noSeparatorAfter) {
  for (int k = 0; k < items.size(); ++k) {
    const bool bare = (k == 0 && firstDirect) || text_.isEmpty() ||
                      (!noSeparatorAfter.isEmpty() && noSeparatorAfter.contains(text_.back()));
    co_await rewrite(text_ + (bare ? QString() : QStringLiteral(",")) + items[k]);
  }
}

// 區間: a whole text "a-b" of digits becomes every number from the smaller to the larger.
NestedPass<> BetTextEditor::expandRange(int digits, int minus) {
  const int a = static_cast<int>(itemValue(text_.left(minus)));
  const int b = static_cast<int>(itemValue(text_.mid(minus + 1)));
  co_await rewrite(QString());
  for (int n = qMin(a, b); n <= qMax(a, b); ++n) co_await rewrite(text_ + paddedNumber(n, digits) + QLatin1Char(','));
  co_await rewrite(chopped(text_, 1));
}

// 尾 of the 2.3.4星, 天地碰, 反轉樂 and 全車 tabs: "." then a digit d gives 0d (not 00)
// directly, then 1d, 2d, 3d (and 4d in a 6-ball game).
NestedPass<bool> BetTextEditor::tailAid() {
  const auto n = text_.size();
  if (n < 2 || !isDigit(text_[n - 1]) || text_[n - 2] != QLatin1Char('.')) co_return false;
  const int d = text_[n - 1].digitValue();
  co_await rewrite(chopped(text_, 2));
  QStringList items;
  if (d != 0) items << two(d);
  for (int t = 1; t <= (fiveBall ? 3 : 4); ++t) items << two(t * 10 + d);
  co_await appendItems(items, d != 0, u"+,");
  setCaret(static_cast<int>(text_.size()));
  co_return true;
}

// 頭: a digit d then ".", each tab with its own list.
NestedPass<bool> BetTextEditor::headAid(HeadAid kind) {
  const auto n = text_.size();
  if (n < 2 || text_[n - 1] != QLatin1Char('.') || !isDigit(text_[n - 2])) co_return false;
  const int d = text_[n - 2].digitValue();
  co_await rewrite(chopped(text_, 2));
  QStringList items;
  bool firstDirect = false;
  QStringView noSep = u"+,";
  switch (kind) {
    case HeadAid::Stars:
    case HeadAid::FullCar:
      for (int u = 0; u <= 9; ++u)
        if (d * 10 + u != 0) items << two(d * 10 + u);
      if (kind == HeadAid::Stars) noSep = u"-+,";
      break;
    case HeadAid::Sky:
    case HeadAid::Reverse:
      firstDirect = d != 0;
      if (d != 0) items << two(d * 10);
      if (kind == HeadAid::Sky || d <= (fiveBall ? 3 : 4))
        for (int u = 1; u <= 9; ++u) items << two(d * 10 + u);
      break;
  }
  co_await appendItems(items, firstDirect, noSep);
  setCaret(static_cast<int>(text_.size()));
  co_return true;
}

// 尾 and 頭 of the 特別號 and 台號 tabs: tens digits 0 to lastTens, or units 0 to 9; the
// numbers follow the cut text directly, joined by ","; 00 left out when skipZero.
NestedPass<> BetTextEditor::listAid(int lastTens, bool skipZero) {
  const auto n = text_.size();
  if (n < 2) co_return;
  const bool tail = isDigit(text_[n - 1]) && text_[n - 2] == QLatin1Char('.');
  const bool head = !tail && text_[n - 1] == QLatin1Char('.') && isDigit(text_[n - 2]);
  if (!tail && !head) co_return;
  const int d = (tail ? text_[n - 1] : text_[n - 2]).digitValue();
  co_await rewrite(chopped(text_, 2));
  QStringList items;
  for (int k = 0; k <= (tail ? lastTens : 9); ++k) {
    const int number = tail ? k * 10 + d : d * 10 + k;
    if (number != 0 || !skipZero) items << two(number);
  }
  co_await appendItems(items, true, {});
  setCaret(static_cast<int>(text_.size()));
}

// 2.3.4星.
NestedPass<bool> BetTextEditor::ApplyTab0Rules() {
  if (text_.contains(QLatin1Char('*'))) {
    say(msg::StarOnStars);
    co_return false;
  }
  if (text_.endsWith(QLatin1String("51"))) co_await applyWordCode();  // goes on with the next steps
  if (text_.endsWith(QLatin1String("52")) || text_.endsWith(QLatin1String(".."))) {
    co_await applyWordCode();
    co_return false;
  }
  for (int i = 0; i <= 2; ++i) showRow(i, true);
  showRow(3, false);
  for (int i = 0; i <= 3; ++i) closeRow(i, BoxColour::Blue);
  const int n = shapeNumber();
  if (n == 2) {
    openRow(0);
  } else if (n == 3) {
    if (!text_.contains(QLatin1Char('-'))) openRow(0);
    openRow(1);
  } else if (n >= 4) {
    for (int i = 0; i <= 2; ++i) openRow(i);
  }
  if (text_.endsWith(QLatin1Char('/'))) {
    for (int i = 0; i <= 2; ++i) {
      closeRow(i, BoxColour::Blue);
      showRow(i, false);
    }
    openRow(3);
    showRow(3, true);
  }
  setCaret(static_cast<int>(text_.size()));
  const bool tail = co_await tailAid();
  if (!tail) co_await headAid(HeadAid::Stars);

  BetTokens = splitItems(text_, u",+-");
  if (firstOutOfRange(BetTokens, 2, false, 1, q()) >= 0) {
    say(fiveBall ? msg::Range539 : msg::Range49);
    co_return false;
  }
  co_return true;
}

// 特別號.
NestedPass<bool> BetTextEditor::ApplyTab1Rules() {
  if (text_.contains(QLatin1Char('*')) || text_.contains(QLatin1Char('+')) || text_.contains(QLatin1Char('/'))) {
    say(msg::MarksOnSpecial);
    co_return false;
  }
  const bool coded = co_await applyWordCode();
  if (coded) {
    setCaret(static_cast<int>(text_.size()));
    co_return false;
  }
  co_await listAid(fiveBall ? 3 : 4, true);
  BetTokens = splitItems(text_, u",");
  if (firstOutOfRange(BetTokens, 2, true, 1, q()) >= 0) {
    say(fiveBall ? msg::Range539 : msg::Range49);
    co_return false;
  }
  co_return true;
}

// 台號.
NestedPass<bool> BetTextEditor::ApplyTab2Rules() {
  if (text_.contains(QLatin1Char('+'))) {
    say(msg::PlusOnTai);
    co_return false;
  }
  if (text_.size() == 5 && text_[2] == QLatin1Char('-')) co_await expandRange(2, 2);
  co_await listAid(9, false);
  BetTokens = splitItems(text_, u",");
  if (firstOutOfRange(BetTokens, 2, false, 0, 99) >= 0) {
    say(msg::RangeTai);
    co_return false;
  }
  co_return true;
}

// 特三尾. No rule here places the caret.
NestedPass<bool> BetTextEditor::ApplyTab3Rules() {
  if (text_.size() >= 2 && text_.endsWith(QLatin1String("**"))) co_await rewrite(chopped(text_, 2));
  if (text_.size() >= 3 && text_.right(4).contains(QLatin1Char('*'))) {
    co_await starPattern();
    co_return false;
  }
  if (text_.size() >= 4 && text_.endsWith(QLatin1Char('+'))) {
    co_await turnAround();
    co_return false;
  }
  if (text_.size() >= 4 && text_.endsWith(QLatin1String("012/"))) {
    co_await consecutiveRuns();
    co_return false;
  }
  if (text_.size() == 7 && text_[3] == QLatin1Char('-')) co_await expandRange(3, 3);
  co_return tailNumbersInRange();
}

// 扁擔牌: the three characters go, then each item with "," after it, then the last ",".
NestedPass<> BetTextEditor::starPattern() {
  const auto n = text_.size();
  const QStringList items = starItems(text_[n - 3], text_[n - 2], text_[n - 1]);
  if (items.isEmpty()) co_return;
  co_await rewrite(chopped(text_, 3));
  for (const QString& item : items) co_await rewrite(text_ + item + QLatin1Char(','));
  co_await rewrite(chopped(text_, 1));
}

// 反三 and 反六: the three digits and "+" go, then each item, with "," before all but the first.
NestedPass<> BetTextEditor::turnAround() {
  const auto n = text_.size();
  const QStringList items = turnedItems(text_[n - 4], text_[n - 3], text_[n - 2]);
  if (items.isEmpty()) co_return;
  co_await rewrite(chopped(text_, 4));
  for (int k = 0; k < items.size(); ++k)
    co_await rewrite(text_ + items[k] + (k + 1 < items.size() ? QStringLiteral(",") : QString()));
}

// 順號: "012/" goes, then the ten runs in one assignment.
NestedPass<> BetTextEditor::consecutiveRuns() {
  co_await rewrite(chopped(text_, 4));
  co_await rewrite(text_ + runsOfThree().join(QLatin1Char(',')));
}

// The range test of 特三尾, from five characters on.
bool BetTextEditor::tailNumbersInRange() {
  if (text_.size() < 5) return true;
  BetTokens = splitItems(text_, u",+");
  if (firstOutOfRange(BetTokens, 3, false, 0, 999) < 0) return true;
  say(msg::RangeTail);
  return false;
}

// 天地碰.
NestedPass<bool> BetTextEditor::ApplyTab4Rules() {
  const bool coded = co_await applyWordCode();
  if (coded) {
    setCaret(static_cast<int>(text_.size()));
    co_return false;
  }
  closeRow(7, BoxColour::Blue);
  closeRow(8, BoxColour::Blue);
  const int n = shapeNumber();
  if (n == 2) {
    openRow(7);
  } else if (n >= 3) {
    openRow(7);
    openRow(8);
  }
  const bool tail = co_await tailAid();
  if (!tail) co_await headAid(HeadAid::Sky);

  BetTokens = splitItems(text_, u",+");
  const bool six = !fiveBall;
  const auto markedWord = [six](const QString& it) {
    return six && (it == QStringLiteral("單*") || it == QStringLiteral("雙*") || it == QStringLiteral("全*"));
  };
  if (firstOutOfRange(BetTokens, 2, false, 1, q(), markedWord) >= 0) {
    say(fiveBall ? msg::Range539 : msg::Range49);
    co_return false;
  }
  co_return true;
}

// 反轉樂.
NestedPass<bool> BetTextEditor::ApplyTab5Rules() {
  if (text_.size() == 5 && text_[2] == QLatin1Char('-')) co_await expandRange(2, 2);
  const bool tail = co_await tailAid();
  if (!tail) co_await headAid(HeadAid::Reverse);

  BetTokens = splitItems(text_, u",");
  if (firstOutOfRange(BetTokens, 2, false, 1, q()) >= 0) {
    say(fiveBall ? msg::Range39 : msg::Range49);
    co_return false;
  }
  const int n = shapeNumber();
  if (n >= 5 && n <= 12) {
    openRow(9);
    label9 = QString::number(n) + QStringLiteral("選不中");
  } else {
    closeRow(9, BoxColour::PaleBlue);
    label9.clear();
  }
  co_return true;
}

// 全車. Opening and closing row 10 keeps its amounts.
NestedPass<bool> BetTextEditor::ApplyTab6Rules() {
  if (text_.contains(QLatin1Char('*'))) {
    say(msg::StarOnFullCar);
    co_return false;
  }
  const bool coded = co_await applyWordCode();
  if (coded) {
    setCaret(static_cast<int>(text_.size()));
    co_return false;
  }
  setCaret(static_cast<int>(text_.size()));
  auto& row10 = rows[10];
  if (text_.size() < 2) {
    row10.enabled = false;
    row10.paint(BoxColour::PaleBlue);
  } else {
    const bool tail = co_await tailAid();
    if (!tail) co_await headAid(HeadAid::FullCar);
    row10.enabled = true;
    row10.paint(BoxColour::Window);
  }
  BetTokens = splitItems(text_, u",+");
  if (firstOutOfRange(BetTokens, 2, false, 1, q()) >= 0) {
    say(fiveBall ? msg::Range539 : msg::Range49);
    co_return false;
  }
  co_return true;
}

}  // namespace tovak::betting
