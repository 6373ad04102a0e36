#include <QApplication>
#include <QDate>
#include <QFileDialog>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "support/Screenshots.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ScreenLook.h"

namespace tovak::widgets {
namespace {

// The test program starts with the screens' look, as the program does.
TEST(ScreenLook, StandardButtonsReadInChinese) {
  const struct {
    QMessageBox::StandardButton button;
    const char* text;
  } cases[] = {
      {QMessageBox::Ok, "確定"}, {QMessageBox::Cancel, "取消"}, {QMessageBox::Yes, "是"}, {QMessageBox::No, "否"}};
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

// Dark pixels of a message box's text as the operator sees it (the box is shown, grabbed, closed).
int messageInk(const QString& text, const QString& picture = {}) {
  int ink = -1;
  QTimer::singleShot(0, [&ink, &picture] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box) return;
    if (!picture.isEmpty()) test::saveScreenshot(box->grab().toImage(), picture);
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
      const QImage image = label->grab().toImage();
      ink = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += qGray(image.pixel(x, y)) < 128;
    }
    box->close();
  });
  showMessage(nullptr, text, QStringLiteral("提示"));
  return ink;
}

// The Ming face draws "_" a pixel under its line: a message must still show it, or a file
// name reads with spaces where the file has underscores.
TEST(ScreenLook, MessagesShowUnderscores) {
  const char* cases[] = {
      "沒有設定印表機，已存為PDF檔:\n/home/user/Documents/期間輸贏_1130501~1130505_20261218-153000.pdf",
      "a_b",
      "第一行\n客戶_01_對帳單.pdf\n第三行",
  };
  for (const char* const& c : cases) {
    const QString text = QString::fromUtf8(c);
    const int withUnderscores = messageInk(text, QStringLiteral("message-underscores-%1.png").arg(&c - cases));
    const int withBlanks = messageInk(QString(text).replace(QLatin1Char('_'), QChar(0x00A0)));
    ASSERT_GE(withBlanks, 0) << c;
    EXPECT_GT(withUnderscores, withBlanks) << c;
  }
}

}  // namespace
}  // namespace tovak::widgets
