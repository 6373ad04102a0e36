#include "betting/BetTextEditor.h"

#include "core/Numbers.h"
#include "engine/Tallies.h"

namespace tovak::betting {

namespace {
// Key codes of the box.
constexpr int KeyBackspace = 8;
constexpr int KeyEnter = 13;
constexpr int KeyShift = 16, KeyPageUp = 33, KeyDown = 40;
constexpr int KeyPadPlus = 107;
constexpr int KeyTab0 = 49;  // main-keyboard "1"
constexpr int KeyTab6 = 55;  // main-keyboard "7"

bool lastDigits(const QString& t, int n) {
  if (t.size() < n) return false;
  for (qsizetype i = t.size() - n; i < t.size(); ++i)
    if (!isDigit(t[i])) return false;
  return true;
}
}  // namespace

BetTextEditor::BetTextEditor(engine::EngineState& engine) : engine_(engine) {
  rows[3].shown = false;  // the 2.3.4星 tab shows 二星 to 四星 until "/" is typed
}

int BetTextEditor::q() const { return highestNumber(fiveBall); }

void BetTextEditor::say(const QString& m) {
  if (editDepth_ > 0) {
    if (shownInEdit_.contains(m)) return;
    shownInEdit_ << m;
  }
  messages.push_back(m);
  if (onMessage) onMessage(m);
}

int BetTextEditor::shapeNumber() {
  QString copy = text_;
  return engine::TallyBetColumns(engine_, copy);
}

void BetTextEditor::assign(const QString& t) {
  Edit edit(*this);
  text_ = t;
  caret_ = static_cast<int>(text_.size());
  selectionLength_ = 0;
  runPasses();
}

void BetTextEditor::userEdit(const QString& t, int caret) {
  Edit edit(*this);
  text_ = t;
  caret_ = qBound(0, caret, static_cast<int>(text_.size()));
  selectionLength_ = 0;
  const bool inside = caret_ < static_cast<int>(text_.size());
  runPasses();
  // A key typed inside the text leaves the caret after it when the rules rewrote nothing, so
  // that the next key goes on there and not at the end.
  if (inside && text_ == t) caret_ = qBound(0, caret, static_cast<int>(text_.size()));
}

void BetTextEditor::loadText(const QString& t) {
  text_ = t;
  caret_ = static_cast<int>(text_.size());
  selectionLength_ = 0;
}

void BetTextEditor::setCaret(int c) {
  caret_ = qBound(0, c, static_cast<int>(text_.size()));
  selectionLength_ = 0;
}

void BetTextEditor::setSelection(int start, int length) {
  selectionStart_ = qBound(0, start, static_cast<int>(text_.size()));
  selectionLength_ = qBound(0, length, static_cast<int>(text_.size()) - selectionStart_);
  if (selectionLength_ > 0) caret_ = selectionStart_ + selectionLength_;
}

void BetTextEditor::runPasses() {
  // A rewrite runs its pass at once, inside the pass that made it, as the box reports the
  // change while the assigning code waits. The passes one change sets off are counted: a chain
  // that has not settled within the budget stops (no deeper pass runs), and the text goes back
  // to what the change made of it.
  const bool outermost = passDepth_ == 0;
  if (outermost) {
    passesRun_ = 0;
    typed_ = text_;
    typedCaret_ = caret_;
  }
  if (!countPass()) return;
  ++passDepth_;
  editPass().runToEnd();
  --passDepth_;
  if (outermost && unsettled_) {
    unsettled_ = false;
    text_ = typed_;
    caret_ = typedCaret_;
    selectionLength_ = 0;
    say(msg::Unsettled);
  }
}

bool BetTextEditor::countPass() {
  if (unsettled_) return false;
  if (++passesRun_ > MaxPassesPerChange) {
    unsettled_ = true;
    return false;
  }
  return true;
}

NestedPass<> BetTextEditor::rewrite(QString t) {
  text_ = std::move(t);
  caret_ = static_cast<int>(text_.size());
  selectionLength_ = 0;
  if (countPass()) co_await editPass();
}

NestedPass<> BetTextEditor::editPass() {
  if (text_.size() == 1) SuppressBetTextEdit = false;
  if (SuppressBetTextEdit) co_return;

  // Stray separators before a mark fold into the mark.
  for (QChar mark : {QLatin1Char('*'), QLatin1Char('+'), QLatin1Char('-')}) {
    if (text_.endsWith(QString(QLatin1Char(',')) + mark)) {
      co_await rewrite(text_.left(text_.size() - 2));
      co_await rewrite(text_ + mark);
    }
  }
  if (text_.endsWith(QLatin1Char('+'))) {
    if (text_.size() == 2 && isDigit(text_[0])) {
      say(msg::TwoDigits);
      setCaret(static_cast<int>(text_.size()));
      co_return;
    }
    const auto n = text_.size();
    if (n > 2 && text_[n - 3] == QLatin1Char(',') && isDigit(text_[n - 2])) {
      say(msg::TwoDigits);
      setCaret(static_cast<int>(n));
    }
  }
  if (text_.endsWith(QLatin1String(",/"))) co_await rewrite(text_.left(text_.size() - 2) + QLatin1Char('/'));

  const bool goOn = co_await tabRules();
  if (goOn) duplicateCheck();
}

NestedPass<bool> BetTextEditor::tabRules() {
  switch (tab) {
    case Stars:
      return ApplyTab0Rules();
    case Special:
      return ApplyTab1Rules();
    case Tai:
      return ApplyTab2Rules();
    case SpecialTail:
      return ApplyTab3Rules();
    case Sky:
      return ApplyTab4Rules();
    case Reverse:
      return ApplyTab5Rules();
    case FullCar:
      return ApplyTab6Rules();
    default:
      return goOnAtOnce();
  }
}

bool BetTextEditor::duplicateCheckInto(QStringList* own) {
  BetTokens = duplicateTestItems(text_);
  const long long pairs = equalPairs(BetTokens);
  if (pairs == 0) return true;
  say(msg::Repeated);  // once however many pairs repeat
  if (own) *own << msg::Repeated;
  return false;
}

void BetTextEditor::duplicateCheck() { duplicateCheckInto(nullptr); }

void BetTextEditor::keyDown(int keyCode, bool shiftHeld) {
  Edit edit(*this);
  if (keyCode == KeyEnter || keyCode == KeyBackspace) return;
  // Shift, and a caret key with Shift held, make a selection: a group closed by them would take
  // the caret away to the end of the text before the selection is typed over.
  if (keyCode == KeyShift || (shiftHeld && keyCode >= KeyPageUp && keyCode <= KeyDown)) return;
  // Over a selection the key replaces the selected text, and inside the text it goes where the
  // caret stands: a group is closed only by a key typed at the end.
  const bool atEnd = selectionLength_ == 0 && caret_ == static_cast<int>(text_.size());
  if (keyCode != KeyPadPlus && atEnd && !closeGroupAtEnd()) return;
  chooseTabByKey(keyCode);
}

bool BetTextEditor::closeGroupAtEnd() {
  if (tab == SpecialTail || tab == Tai) {
    if (lastDigits(text_, tab == SpecialTail ? 3 : 2)) assign(text_ + QLatin1Char(','));
    return true;
  }
  if (lastDigits(text_, 2)) {
    const QString refusal = numberRefusal(itemValue(text_.right(2)));
    if (!refusal.isEmpty()) {
      say(refusal);
      return false;
    }
    assign(text_ + QLatin1Char(','));
  }
  if (text_ == QStringLiteral("雙") || text_ == QStringLiteral("單")) assign(text_ + QLatin1Char(','));
  return true;
}

QString BetTextEditor::numberRefusal(double number) const {
  if (fiveBall && number > 39) return msg::Max539;
  if (!fiveBall && number > 49) return msg::Max49;
  if (number == 0) return msg::Min1;
  return {};
}

void BetTextEditor::chooseTabByKey(int keyCode) {
  if (keyCode < KeyTab0 || keyCode > KeyTab6) return;
  const int chosen = keyCode - KeyTab0;
  if (fiveBall && (chosen == Special || chosen == Sky)) return;
  if (chooseTab) {
    chooseTab(chosen);
  } else {
    tab = chosen;
    clearPanel();
  }
}

void BetTextEditor::keyPress(int charCode) {
  Edit edit(*this);
  if (charCode == KeyBackspace) return;
  if (charCode == '/' && text_.size() >= 2) {
    if (tab == FullCar) {
      focusAmount(10, Side::Customer);
    } else {
      showRow(3, true);
      for (int i = 0; i <= 2; ++i) showRow(i, false);
      focusAmount(3, Side::Customer);
    }
    return;
  }
  if (charCode != KeyEnter) return;
  if (keepAmounts) {
    // Kept amounts go back only into the rows of this tab that are open for the text.
    for (int i = 0; i < AmountRowCount; ++i) {
      if (tabOfRow(i) != tab || !rows[static_cast<size_t>(i)].enabled) continue;
      setAmount(i, Side::Customer, DecimalText(keptCustomer[static_cast<size_t>(i)]));
      setAmount(i, Side::Upper, DecimalText(keptUpper[static_cast<size_t>(i)]));
    }
  }
  static constexpr int firstRow[] = {0, 4, 5, 6, 7, 9, 10};
  int row = (tab >= 0 && tab <= 6) ? firstRow[tab] : 0;
  if (tab == Stars) {
    if (text_.contains(QLatin1Char('-')))
      row = 1;
    else if (text_.endsWith(QLatin1Char('/')))
      row = 3;
  }
  focusAmount(row, Side::Customer);
}

void BetTextEditor::pressKey(int keyCode, QString character) {
  Edit edit(*this);
  keyDown(keyCode);
  if (character.isEmpty()) return;
  const QChar c = character[0];
  keyPress(c.unicode());
  if (c.unicode() == KeyEnter) return;
  // A selection still standing (the key rewrote nothing) goes, as in any text box.
  QString t = text_;
  int at = caret_;
  if (selectionLength_ > 0) {
    t.remove(selectionStart_, selectionLength_);
    at = selectionStart_;
    if (c.unicode() == KeyBackspace) return userEdit(t, at);
  }
  if (c.unicode() == KeyBackspace) {
    if (at > 0) {
      t.remove(at - 1, 1);
      userEdit(t, at - 1);
    }
    return;
  }
  t.insert(at, character);
  userEdit(t, at + static_cast<int>(character.size()));
}

void BetTextEditor::typeKeys(const QString& keys) {
  for (QChar c : keys) {
    const ushort u = c.unicode();
    int code = 0;
    if (u >= '0' && u <= '9')
      code = 96 + (u - '0');  // keypad digits type, never switch tabs
    else if (u == '+')
      code = 107;
    else if (u == '*')
      code = 106;
    else if (u == '-')
      code = 109;
    else if (u == '.')
      code = 110;
    else if (u == '/')
      code = 111;
    else if (u == ',')
      code = 188;
    else if (u == '\r')
      code = KeyEnter;
    else if (u == '\b')
      code = KeyBackspace;
    else
      code = c.toUpper().unicode();
    pressKey(code, QString(c));
  }
}

void BetTextEditor::emptyPanel(BoxColour upperOfTypedRows) {
  // Before any box is emptied, so that emptying the text runs its pass.
  SuppressBetTextEdit = false;
  constexpr int Kept[] = {3, 4, 5, 6, 10};
  std::array<AmountRow, std::size(Kept)> before;
  for (size_t k = 0; k < std::size(Kept); ++k) before[k] = rows[static_cast<size_t>(Kept[k])];
  assign(QString());
  for (size_t k = 0; k < std::size(Kept); ++k) {
    auto& r = rows[static_cast<size_t>(Kept[k])];
    r.enabled = before[k].enabled;
    r.customer.colour = before[k].customer.colour;
    r.upper.colour = before[k].upper.colour;
  }
  for (int i : {0, 1, 2, 7, 8, 9}) {
    auto& r = rows[static_cast<size_t>(i)];
    r.enabled = false;
    r.customer.colour = BoxColour::Blue;
    r.upper.colour = upperOfTypedRows;
  }
  for (int i = 0; i <= 2; ++i) showRow(i, true);
  showRow(3, false);
  for (int i = 0; i <= 9; ++i) emptyRow(i);
  focus = Focus{};
}

void BetTextEditor::clearPanel() {
  Edit edit(*this);
  emptyPanel(BoxColour::Pink);
}

void BetTextEditor::resetAfterPost() {
  Edit edit(*this);
  emptyPanel(BoxColour::Blue);
  setAmount(10, Side::Customer, QString());
  setAmount(10, Side::Upper, QString());
}

}  // namespace tovak::betting
