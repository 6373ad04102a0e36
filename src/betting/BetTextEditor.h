#pragma once
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

#include "betting/BetTextGrammar.h"
#include "betting/NestedPass.h"
#include "engine/EngineState.h"

namespace tovak::betting {

// Back colour of an amount box: open rows take the system window colour; rows closed by the
// 2.3.4星 and 天地碰 rules RGB(128,128,255), by the 反轉樂 and 全車 rules RGB(192,192,255).
// The clear closes the upper box of a typed row in RGB(255,192,192), its customer box blue.
enum class BoxColour { Window, Blue, PaleBlue, Pink };

enum class Side { Customer, Upper };

struct AmountBox {
  QString text;
  QString label = QStringLiteral("(0)");
  BoxColour colour = BoxColour::Window;
};

// Row i: Text10(i)/Text14(i) with Label11(i)/Label12(i) and the row's caption.
struct AmountRow {
  bool enabled = true;
  bool shown = true;
  AmountBox customer, upper;
  AmountBox& box(Side s) { return s == Side::Customer ? customer : upper; }
  const AmountBox& box(Side s) const { return s == Side::Customer ? customer : upper; }
  void paint(BoxColour c) { customer.colour = upper.colour = c; }
};

constexpr int AmountRowCount = 11;

// Where a key of the panel sends the focus.
struct Focus {
  enum Where { BetText, Customer, Upper, PlaceBet } where = BetText;
  int row = -1;
  bool operator==(const Focus&) const = default;
};

// The result of the final check: 0 accepts, -1 refuses.
struct FinalCheckOutcome {
  int result = 0;
  QStringList ownMessages;  // the check's own messages, in order
};

// Headless model of the bet text box Text5 and its amount rows. Every change of the text
// runs a whole edit pass at once (nested), as the box reports program changes while the
// assigning code waits; the tab rules are branches of that pass. The waiting steps are kept
// on the heap (NestedPass), so the nesting takes no machine stack however deep it goes. The
// work is bounded: the passes one change sets off are counted, and a chain past
// MaxPassesPerChange (it does not settle) stops with a message and the text as the change
// left it. Within one edit (a key, a paste, a command) each message is shown once.
class BetTextEditor {
 public:
  explicit BetTextEditor(engine::EngineState& engine);

  // What the screen tells the model (read at each test).
  int tab = Stars;
  bool fiveBall = true;      // 今彩539 or 天天樂
  bool keepAmounts = false;  // Check5 "下注保留"
  bool upperEntry = false;   // Check4 ticked and an upper level chosen
  std::array<double, AmountRowCount> keptCustomer{}, keptUpper{};
  // Chooses a tab from the keyboard: the screen switches SSTab1 and runs its clear
  // command. Without one the model does both on itself.
  std::function<void(int)> chooseTab;
  // Called for every message as it is shown (the screen shows a box).
  std::function<void(const QString&)> onMessage;

  // State.
  const QString& text() const { return text_; }
  int caret() const { return caret_; }
  bool SuppressBetTextEdit = false;
  QStringList BetTokens;
  std::array<AmountRow, AmountRowCount> rows;
  QString label9 = QStringLiteral("..");
  Focus focus;
  std::vector<QString> messages;  // every message shown, in order

  // Text5: an assignment by the program (caret to the end, nested pass).
  void assign(const QString& t);
  // A change made by the user: the new text and caret, then the pass.
  void userEdit(const QString& t, int caret);
  void setCaret(int c);
  // The box's selection: length characters from start. A key that types replaces them.
  void setSelection(int start, int length);
  // Puts a text typed earlier into the box as it stands, without a pass.
  void loadText(const QString& t);

  // Keys of Text5. keyDown runs before the character arrives; keyPress never refuses.
  void keyDown(int keyCode, bool shiftHeld = false);
  void keyPress(int charCode);
  // One key as the box gets it: KeyDown, KeyPress, then the character (if any) goes in at
  // the caret (Backspace removes the one before it). Enter types nothing.
  void pressKey(int keyCode, QString character);
  // Test aid: types a string key by key, digits and marks on the numeric keypad.
  void typeKeys(const QString& keys);

  // The model's half of the screen's clear command.
  void clearPanel();
  // The model's half of the refresh after a post: empty text and boxes, the rows that typing
  // opens closed again, the 2.3.4星 rows laid out; rows 3-6 and 10 keep their state.
  void resetAfterPost();

  // Amount boxes.
  void setAmount(int row, Side side, const QString& t);
  // KeyPress of an amount box: false when the character is refused.
  bool amountKeyPress(int row, Side side, int charCode);
  void amountMousePress(int row, Side side);

  // 最後檢查 over the box's text, with the nested passes its rewrites set off.
  FinalCheckOutcome finalCheck();

 private:
  // Marks one edit from outside: messages already shown in it are not shown again.
  class Edit {
   public:
    explicit Edit(BetTextEditor& e) : e_(e) {
      if (e_.editDepth_++ == 0) e_.shownInEdit_.clear();
    }
    ~Edit() { --e_.editDepth_; }
    Edit(const Edit&) = delete;
    Edit& operator=(const Edit&) = delete;

   private:
    BetTextEditor& e_;
  };
  void runPasses();
  // Counts one more pass of the change: false when the chain has run past its budget.
  bool countPass();
  // An assignment of Text5 from inside a pass: the nested pass runs before the caller goes on.
  NestedPass<> rewrite(QString t);
  NestedPass<> editPass();
  void say(const QString& m);
  int q() const;
  int shapeNumber();
  void duplicateCheck();
  bool duplicateCheckInto(QStringList* own);
  void focusAmount(int row, Side side);
  // The key typed at the end closes the group before it (three digits on 特三尾, two elsewhere,
  // 單 or 雙 alone); false when the number is refused, and the key goes no further.
  bool closeGroupAtEnd();
  // The message that refuses a two-digit number of the number tabs, empty when it stands.
  QString numberRefusal(double number) const;
  // Keys 1 to 7 of the main keyboard choose a tab; 特別號 and 天地碰 not in a five-ball game.
  void chooseTabByKey(int keyCode);

  // Rows.
  void openRow(int i);
  void closeRow(int i, BoxColour colour);
  void emptyRow(int i);
  void showRow(int i, bool shown) { rows[static_cast<size_t>(i)].shown = shown; }
  // The clear and the refresh after a post: the text and rows 0-9 emptied, the rows typing
  // opens closed (their upper boxes in the colour given), rows 3-6 and 10 keeping their state
  // and colours, the 2.3.4星 tab's three star rows shown.
  void emptyPanel(BoxColour upperOfTypedRows);
  void amountChanged(int row, Side side);

  // Tab branches: true lets the pass go on to the duplicate check.
  NestedPass<bool> tabRules();
  static NestedPass<bool> goOnAtOnce() { co_return true; }
  NestedPass<bool> ApplyTab0Rules();
  NestedPass<bool> ApplyTab1Rules();
  NestedPass<bool> ApplyTab2Rules();
  NestedPass<bool> ApplyTab3Rules();
  NestedPass<bool> ApplyTab4Rules();
  NestedPass<bool> ApplyTab5Rules();
  NestedPass<bool> ApplyTab6Rules();

  // Rule helpers.
  NestedPass<bool> applyWordCode();
  NestedPass<> appendItems(const QStringList& items, bool firstDirect, QStringView noSeparatorAfter);
  NestedPass<> expandRange(int digits, int minus);
  NestedPass<> starPattern();
  NestedPass<> turnAround();
  NestedPass<> consecutiveRuns();
  bool tailNumbersInRange();
  enum class HeadAid { Stars, Sky, Reverse, FullCar };
  NestedPass<bool> tailAid();
  NestedPass<bool> headAid(HeadAid kind);
  NestedPass<> listAid(int lastTens, bool skipZero);

  engine::EngineState& engine_;
  QString text_;
  int caret_ = 0;
  int selectionStart_ = 0, selectionLength_ = 0;
  static constexpr int MaxPassesPerChange = 2000;
  int passDepth_ = 0;
  int passesRun_ = 0;
  bool unsettled_ = false;
  QString typed_;
  int typedCaret_ = 0;
  int editDepth_ = 0;
  QStringList shownInEdit_;
};

// 最後檢查 as a function of text, tab and game: the result, the text as the check and the
// passes it set off leave it, and every message in the order shown.
struct FinalCheckReport {
  int result = 0;
  QString text;
  QStringList messages;     // all, the passes' warnings included
  QStringList ownMessages;  // the check's own
};
FinalCheckReport 最後檢查(const QString& text, int tab, bool fiveBall);

}  // namespace tovak::betting
