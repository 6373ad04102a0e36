#pragma once
#include <QDialog>

#include <array>

#include "betting/BetChange.h"
#include "core/LoginState.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tovak::db {
class Database;
}

namespace tovak::betting::ui {

// 下注修改: the amounts of one posted bet, with its 碰數 tallied again; saving writes the
// row and its twin of the other side.
class frm下注修改 : public QDialog {
  // No Q_OBJECT: moc cannot read Chinese class names; connections use lambdas.
 public:
  // view: the row of BetChangeSerial as LoadBetChange read it; maxBall: BetChangeMaxBall.
  frm下注修改(db::Database& main, const LoginState& login, const BetChangeView& view, int maxBall,
              QWidget* parent = nullptr);

  QLineEdit* Text12;  // 客戶編號
  QLineEdit* Text13;  // 客戶姓名
  QLineEdit* Text14;  // 修改編號
  QLineEdit* Text5;   // 下注資料
  std::array<QLineEdit*, StoredKindCount> Text1{};
  std::array<QLabel*, StoredKindCount> Label2{};
  QLabel* Label3;
  QPushButton* Command1;  // 儲存(&S); enabled while there are unsaved changes
  QPushButton* Command8;  // 離開(&X)

  void Text1_Change(int k);
  void Command1_Click();
  void Command8_Click();

 protected:
  void reject() override;  // Esc and 離開 ask first when something is unsaved

 private:
  db::Database& main_;
  const LoginState& login_;
  BetChangeView view_;
  int maxBall_;
  std::array<bool, StoredKindCount> changed_{};
};

}  // namespace tovak::betting::ui
