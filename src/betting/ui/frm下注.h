#pragma once
#include <QColor>
#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "widgets/ReportOpener.h"
#include "betting/BetSerials.h"
#include "betting/EntryParties.h"
#include "betting/EntryPeriods.h"
#include "betting/EntryRules.h"
#include "betting/PlaceBet.h"
#include "betting/TakeEdits.h"
#include "core/GameKind.h"
#include "core/LoginState.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QTextEdit;
class QTreeWidget;

namespace tovak::db {
class Database;
}
namespace tovak::engine {
struct EngineState;
}
namespace tovak::widgets {
class DataCombo;
class FlexGrid;
}  // namespace tovak::widgets

namespace tovak::betting::ui {

class BetTextBinding;

// Colours of the two page sides, shared by the party lists, the side frames and the bet page grid.
inline const QColor CustomerSideColour{192, 255, 192};
inline const QColor UpperSideColour{255, 192, 192};
inline constexpr int AmountBoxCount = 11;  // Text10 / Text14 / Label11 / Label12, per bet kind

// 下注: the bet entry screen. The bet text input and posting hang their behaviour on the
// public controls and hooks below.
class frm下注 : public QDialog {
  // No Q_OBJECT: moc cannot read Chinese class names; connections use lambdas.
 public:
  // currentGame: the game the screen keeps between its openings; engine is the scratch the bet
  // text and the posting work in.
  frm下注(db::Database& main, const LoginState& login, GameKind& currentGame, engine::EngineState& engine,
          QWidget* parent = nullptr);
  ~frm下注() override;

  // --- top strip
  widgets::DataCombo* DataCombo1;  // 輸入期別
  QLabel* Label10;                 // 開獎日期 of the chosen period
  QPushButton* Command16;          // 清除客戶
  QPushButton* Command9;           // 清除上組
  QCheckBox* Check3;               // 核對下注資料
  QCheckBox* Check4;               // 上組下注分開
  QCheckBox* Check5;               // 下注保留
  QCheckBox* Check6;               // 頁碼同步
  QLineEdit* Text7;                // customer code
  QLineEdit* Text8;                // customer name
  QLineEdit* Text4;                // customer page
  QScrollBar* VScroll1;            // minus the customer page
  QLineEdit* Text11;               // upper code
  QLineEdit* Text12;               // upper name
  QLineEdit* Text13;               // upper page
  QScrollBar* VScroll2;            // minus the upper page

  // --- entry panel 鍵盤輸入
  QGroupBox* Frame7;
  QLineEdit* Text5;  // the bet text
  QTabWidget* SSTab1;
  std::array<QTextEdit*, 7> RichTextBox{};          // help box of each tab
  std::array<QGroupBox*, 7> AmountFrame{};          // Frame8..13, Frame16
  std::array<QLineEdit*, AmountBoxCount> Text10{};  // customer amounts
  std::array<QLineEdit*, AmountBoxCount> Text14{};  // upper amounts
  std::array<QLabel*, AmountBoxCount> Label11{};    // customer combination counts
  std::array<QLabel*, AmountBoxCount> Label12{};    // upper combination counts
  std::array<QLabel*, 4> AmountRowLabel{};          // 二星: 三星: 四星: 全車: of tab 0
  QPushButton* Command10;                           // 明細表
  QPushButton* Command15;                           // 複製本頁至其他期
  QPushButton* Command11;                           // 下注(F12)
  QTreeWidget* ListView4;                           // customer name search
  QTreeWidget* ListView5;                           // upper name search
  QLabel* Label9;                                   // n選不中 of the 反轉樂 tab
  BetTextBinding* betText = nullptr;                // the bet text rules behind Text5 and the amount boxes

  // --- side lists and frames
  QGroupBox* Frame14;
  std::array<QRadioButton*, 2> Option4{};  // 客戶排序: 代號, 頁
  QGroupBox* Frame15;
  std::array<QRadioButton*, 2> Option5{};  // 上組排序
  widgets::FlexGrid* VSFlexGrid1;          // customers and agents
  widgets::FlexGrid* VSFlexGrid2;          // uppers
  QGroupBox* Frame5;                       // 吃單%
  std::array<QLineEdit*, 10> Text6{};
  QPushButton* Command14;  // 儲存
  QGroupBox* Frame6;       // 碰數小計
  std::array<QLineEdit*, 11> Text9{};
  widgets::FlexGrid* VSFlexGrid3;  // the bet page

  // --- bottom bar
  QGroupBox* Frame1;  // 輸入種類
  std::array<QRadioButton*, 4> Option1{};
  QPushButton* Command2;   // 畫面清除(ESC)
  QPushButton* Command3;   // 刪除選擇(&D)
  QPushButton* Command12;  // 刪除本頁(&P)
  QPushButton* Command13;  // 離開(&X)
  QMenu* menu;             // the fifteen shortcut entries

  // Hooks of the neighbouring work on this screen.
  std::function<void(int side)> fillSlipPage;  // the rows of the bet page (LoadSlipPage)
  // After a post: appends to the bet page the row the command stored for the page side shown
  // (its 編號). Called only when such a row was stored.
  std::function<void(PageSide side, const QString& serial)> appendSlipRow;
  widgets::ReportOpener openStatement;  // the customer detail statement, on the parameters of the page

  struct SlipState;
  // What the screen holds beyond its controls, in one place: its parts read and write it here.
  struct State {
    std::vector<OpenPeriod> periods;         // the open periods of the game (DataCombo1)
    const OpenPeriod* chosen = nullptr;      // the period chosen, one of periods
    EntryRules rules;                        // the number rules of the draw date and game
    TakeEdits takes;                         // Adodc6: the parties whose percentages "吃單%" shows
    bool showingTake = false;                // the boxes are being filled, not edited
    bool askingToDropTakes = false;          // the question whether to drop the edits is open
    PageSide pageSide = PageSide::Customer;  // the side of the page last loaded
    std::array<QString, 2> pageCodes;        // the party each side's page was last loaded for
    std::shared_ptr<SlipState> slip;         // the canvas of the data cells and the running totals
    BetSerialState serials;
    QString BetChangeSerial;  // the line a double click opened
    int BetChangeMaxBall = 39;
  };
  const State& state() const { return state_; }
  GameKind game() const;

  // Operations the main screen, the launchers and the tests run.
  void Command2_Click();  // the clear
  // The refresh after a post; written: the 編號 of the rows the command stored.
  void ResetEntryAfterPost(const std::vector<QString>& written);
  void LoadCustomerLists();
  void LoadSlipPage(int side);
  void AppendCustomerSlipRow();
  void VSFlexGrid3_DblClick();
  // The party of the list's current row; a move by key keeps the focus in the list.
  void pickParty(PageSide side, bool focusToBetText = true);
  void openPartyStatement(PageSide side);
  void checkCode(PageSide side);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // 9.101
  void Form_Activate();
  void Option1_Click();
  void LoadOpenPeriods();
  void OnEntryPeriodChanged();
  void LoadEntryRules();
  void ShowCustomerTakePercentages();
  void ShowUpperTakePercentages();
  // The place-bet command (F12, 下注(F12)).
  void Command1_Click();
  void ShowPostedBet(const std::vector<QString>& written);
  // 9.104
  void Command14_Click();
  void showTakes();  // the "吃單%" boxes show the percentages of the party shown
  // 9.105
  void Form_Resize();
  void LoadSyntaxHelp();
  // 9.106
  void sortList(PageSide side, bool byPage);
  void pageBoxKey(PageSide side, int key);
  void pageChanged(PageSide side);
  // 9.102
  void findByCode(PageSide side);
  void nameSearch(PageSide side);
  void chooseByName(PageSide side, bool focusToBetText, bool scroll);
  void searchListPick(PageSide side);
  void clearSide(PageSide side);
  // The side's code and name emptied; its page and percentages, where shown, show nobody's.
  void dropParty(PageSide side);
  bool pagePartyChosen();  // the page side shown has a party in its code box
  // The bet page (frm下注頁面.cpp): deletes, the copy, the statement.
  void AppendUpperSlipRow();
  void Command3_Click();
  void Command12_Click();
  void Command15_Click();
  void Command10_Click();

  struct Side;
  Side side(PageSide s);
  void buildTopStrip();
  void buildEntryPanel();
  void buildSideLists();
  void buildBottomBar();
  void buildMenu();
  void wireParties();
  void wireBetText();
  void applyLoginRights();
  void setEntryTabsForGame();
  void takePercentEdited(int box);
  // Stores the percentages typed and not stored; false when one of them could not be.
  bool storePendingTakePercents();
  // The party lists select the rows of the parties in the code boxes.
  void selectChosenParties();
  void resetPage(PageSide s);
  void fillList(widgets::FlexGrid* grid, const std::vector<PartyListRow>& rows);
  void fitPartyRows(widgets::FlexGrid* grid);
  void setPageSide(PageSide s);
  void wireSlipPage();
  void showSlipPage(int side);
  void addPostedSlipRow(PageSide s);
  void deleteSlipLines(bool wholePage);

  db::Database& main_;
  const LoginState& login_;
  GameKind& currentGame_;
  engine::EngineState& engine_;
  State state_;
};

}  // namespace tovak::betting::ui
