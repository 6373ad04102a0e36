#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "statements/ui/ScreenFixture.h"
#include "statements/ui/frm期間輸贏查詢.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"

namespace tovak::statements::ui {
namespace {

class WinLossScreenTest : public test::StatementsScreenTest {
 protected:
  std::unique_ptr<frm期間輸贏查詢> open() {
    return StatementsScreenTest::open<frm期間輸贏查詢>(nullptr, QDate(2026, 12, 16));
  }
};

TEST_P(WinLossScreenTest, MoveBuildAndSave) {
  addParty("0001", "甲", "A");
  addParty("0002", "乙", "B");
  addBet("甲", "115/12/10", "今彩539", 100, 300);
  auto s = open();
  EXPECT_EQ(s->windowTitle(), QStringLiteral("期間輸贏查詢"));
  EXPECT_EQ(s->Text1->text(), QStringLiteral("115/12/09"));
  EXPECT_EQ(s->Text2->text(), QStringLiteral("115/12/16"));
  ASSERT_EQ(s->VSFlexGrid1->Rows(), 3);
  const int designed = s->VSFlexGrid3->Rows();
  s->Command5->click();
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(rec->lastText(), QStringLiteral("尚未選擇客戶"));
  EXPECT_EQ(s->VSFlexGrid3->Rows(), designed);

  s->VSFlexGrid1->clearSelection();
  s->VSFlexGrid1->selectionModel()->select(s->VSFlexGrid1->model().index(1, 2),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
  s->Command1->click();
  ASSERT_EQ(s->VSFlexGrid2->Rows(), 2);
  EXPECT_EQ(s->VSFlexGrid2->TextMatrix(1, 2), QStringLiteral("甲"));
  s.reset();
  s = open();  // the choice is kept
  ASSERT_EQ(s->VSFlexGrid2->Rows(), 2);
  s->Command5->click();
  // Caption, 8 days with Sunday's total, the closing week total, 總合計.
  ASSERT_EQ(s->VSFlexGrid3->Rows(), 12);
  EXPECT_EQ(s->VSFlexGrid3->TextMatrix(2, 1), QStringLiteral("115_12_10"));
  EXPECT_EQ(s->VSFlexGrid3->TextMatrix(2, 3), QStringLiteral("200"));
  EXPECT_EQ(s->VSFlexGrid3->TextMatrix(11, 4), QStringLiteral("200"));

  QTemporaryDir dir;
  QString proposed;
  s->askSavePath = [&](const QString& p) { proposed = p; return QString(); };
  const auto before = rec->shown.size();
  s->Command3->click();
  EXPECT_EQ(proposed, QStringLiteral("151216.xlsx"));
  EXPECT_EQ(rec->shown.size(), before);  // cancelled: nothing
  s->askSavePath = [&](const QString& p) { return dir.filePath(p); };
  s->Command3->click();
  EXPECT_TRUE(QFile::exists(dir.filePath("151216.xlsx")));
  EXPECT_EQ(rec->lastText(), QStringLiteral("存為xls完成"));
  s->askSavePath = [&](const QString& p) { return dir.filePath("missing/" + p); };
  s->Command3->click();
  EXPECT_NE(rec->lastText(), QStringLiteral("存為xls完成"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, WinLossScreenTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::statements::ui
