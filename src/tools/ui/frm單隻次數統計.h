#pragma once
#include <QDialog>

#include <memory>

#include "core/Settings.h"
#include "db/Database.h"
#include "tools/SimList.h"

class QPushButton;
class QTreeWidget;

namespace tovak::tools::ui {

// 號碼預測: the per-number tallies of the statistics database, listed, sorted and reset.
class frm單隻次數統計 : public QDialog {
 public:
  explicit frm單隻次數統計(const Settings& settings, QWidget* parent = nullptr);
  ~frm單隻次數統計() override;

  QTreeWidget* ListView1;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command3;

 private:
  void Form_Load();
  void Command2_Click();
  void Command3_Click();
  void render();

  const Settings& settings_;
  std::unique_ptr<db::Database> db_;
  QList<QString> fetched_;
  SimList list_;
};

}  // namespace tovak::tools::ui
