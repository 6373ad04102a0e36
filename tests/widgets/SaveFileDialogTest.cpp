#include "widgets/SaveFileDialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

using namespace tovak::widgets;

namespace {

// Runs `act` on the save dialog once it is open, then presses Enter in its name box.
QString withDialog(const QString& proposed, const QString& filter, const QString& suffix,
                   const std::function<void(QFileDialog&)>& act) {
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    act(*dialog);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name) QTest::keyClick(name, Qt::Key_Return);
    if (dialog->isVisible()) dialog->reject();
  });
  return askSaveFileName(nullptr, proposed, filter, suffix);
}

void typeName(QFileDialog& dialog, const QString& text) {
  auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(name, nullptr);
  name->clear();
  QTest::keyClicks(name, text);
}

// A name typed without an extension takes the dialog's: s21 is saved as s21.BMP, and a
// workbook's name as .xlsx; a name with its extension keeps it.
TEST(SaveFileDialog, TypedNameTakesTheDefaultExtension) {
  QTemporaryDir dir;
  struct Case {
    const char* typed;
    const char* filter;
    const char* suffix;
    const char* saved;
  };
  const Case cases[] = {{"s21", "BMP檔案 (*.BMP)", "BMP", "s21.BMP"},
                        {"book", "xlsx檔案 (*.xlsx)", "xlsx", "book.xlsx"},
                        {"s22.BMP", "BMP檔案 (*.BMP)", "BMP", "s22.BMP"}};
  for (const Case& c : cases) {
    const QString path =
        withDialog(dir.filePath(QStringLiteral("proposed.BMP")), QString::fromUtf8(c.filter),
                   QString::fromLatin1(c.suffix), [&](QFileDialog& d) { typeName(d, QString::fromLatin1(c.typed)); });
    EXPECT_EQ(path, dir.filePath(QString::fromLatin1(c.saved))) << c.typed;
  }
  // Cancelled: nothing.
  QTimer::singleShot(0, [] {
    if (auto* d = QApplication::activeModalWidget()) static_cast<QDialog*>(d)->reject();
  });
  EXPECT_TRUE(askSaveFileName(nullptr, dir.filePath(QStringLiteral("x.BMP")), QStringLiteral("BMP檔案 (*.BMP)"),
                              QStringLiteral("BMP"))
                  .isEmpty());
}

// The file list's date column reads year, month, day, hours and minutes in a fixed form,
// never a short form with a day-period letter.
TEST(SaveFileDialog, FileTimesReadInAFixedForm) {
  QTemporaryDir dir;
  QFile old(dir.filePath(QStringLiteral("old.BMP")));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("x");
  old.close();
  const QDateTime stamp(QDate(2026, 1, 5), QTime(18, 35));
  ASSERT_TRUE(old.open(QIODevice::Append));
  ASSERT_TRUE(old.setFileTime(stamp, QFileDevice::FileModificationTime));
  old.close();
  QString shown;
  (void)withDialog(dir.filePath(QStringLiteral("proposed.BMP")), QStringLiteral("BMP檔案 (*.BMP)"),
                   QStringLiteral("BMP"), [&](QFileDialog& d) {
                     auto* list = d.findChild<QTreeView*>(QStringLiteral("treeView"));
                     ASSERT_NE(list, nullptr);
                     QAbstractItemModel* m = list->model();
                     const QModelIndex folder = list->rootIndex();
                     ASSERT_TRUE(QTest::qWaitFor([&] { return m->rowCount(folder) > 0; }, 5000));
                     for (int r = 0; r < m->rowCount(folder); ++r)
                       if (m->index(r, 0, folder).data().toString() == QLatin1String("old.BMP"))
                         shown = m->index(r, 3, folder).data().toString();
                   });
  EXPECT_EQ(shown, QStringLiteral("2026/01/05 18:35"));
}

}  // namespace
