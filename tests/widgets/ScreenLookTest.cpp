#include <QApplication>
#include <QDate>
#include <QFileDialog>
#include <QFontInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "widgets/ScreenLook.h"

namespace tovak::widgets {
namespace {

// The test program starts with the screens' look, as the program does.
TEST(ScreenLook, StandardButtonsReadInChinese) {
  const struct {
    QMessageBox::StandardButton button;
    const char* text;
  } cases[] = {{QMessageBox::Ok, "確定"}, {QMessageBox::Cancel, "取消"}, {QMessageBox::Yes, "是"}, {QMessageBox::No, "否"}};
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("提示"), QStringLiteral("?"),
                  QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
  for (const auto& c : cases) {
    ASSERT_NE(box.button(c.button), nullptr);
    EXPECT_EQ(box.button(c.button)->text().remove(QLatin1Char('&')).section(QLatin1Char('('), 0, 0),
              QString::fromUtf8(c.text));
  }
}

TEST(ScreenLook, DatesAndNumbersFollowTaiwan) {
  EXPECT_EQ(QLocale().name(), QStringLiteral("zh_TW"));
  EXPECT_EQ(QLocale().toString(QDate(2026, 12, 18), QStringLiteral("yyyy/MM/dd")), QStringLiteral("2026/12/18"));
  EXPECT_FALSE(QLocale().toString(QDate(2026, 12, 18), QLocale::ShortFormat).contains(QStringLiteral("Dec")));
  EXPECT_EQ(QLocale().toString(1234567.5, 'f', 1), QStringLiteral("1,234,567.5"));
}

// The Ming face is installed and draws form text at the designed metrics: a Chinese
// character 12 pixels wide at 9 points, digits half of that.
TEST(ScreenLook, FormFontIsTheNinePointMingFace) {
  const QFont font = QApplication::font();
  EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(FormFontFamily));
  EXPECT_DOUBLE_EQ(font.pointSizeF(), FormFontPoints);
  const QFontMetrics fm(font);
  EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("客")), 12);
  EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("261218100001D")), 13 * 6);
  EXPECT_EQ(QFontInfo(QFont(QStringLiteral("新細明體"), 9)).family(), QString::fromUtf8(FormFontFamily));
}

}  // namespace
}  // namespace tovak::widgets
