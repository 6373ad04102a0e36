#pragma once
#include <QString>
#include <QStringList>

#include <vector>

#include "exposure/EntryList.h"
#include "exposure/SingleNumbers.h"

namespace tovak::exposure {

// What the preview gets from the exposure screen: passed as arguments, no globals.
struct ExposureHandOff {
  QStringList lines;  // "key X quantity", in list order
  QString kind;       // the kind text, 二星 ... 反轉
  QString period;     // the period box text
  QString drawDate;   // the date line of the exposure screen
};
// "預覽列印(&5)" / "預覽列印(&4)": the lines of a list as it stands.
QStringList HandOffLines(const EntryList& list);

// Entries a page, columns and column step of a kind.
struct PageLayout {
  int perPage;
  int columns;
  double columnStepMm;
};
PageLayout layoutOf(const QString& kind);
// (n - 1) / per page + 1: an empty list has one page.
int pageCount(qsizetype lines, const QString& kind);
// A page box value taken to the nearest page from 1 to the last.
int clampPage(double typed, int pages);

// One entry as DrawExposurePage places it.
struct PlacedLine {
  QString text;
  double xMm = 0;
  double yMm = 0;
};
struct ExposurePage {
  std::vector<PlacedLine> lines;
  double total = 0;  // the page's quantities, to 4 places
};
// The entries of page p (numbered through the whole list when numbered is set).
ExposurePage DrawExposurePage(const QStringList& lines, const QString& kind, int page, bool numbered);

// The heading texts of a page.
QString pageTitle(const QString& kind);                     // 二星總碰數
QString pageNumberText(const QString& pageBox, int pages);  // 頁碼2/5
QString pageTotalText(double total);                        // 總碰數:12.5
// Proposed name of a saved page: 二星總碰數_<period>(1_3).BMP, the period made safe.
QString SavedPageName(const QString& kind, const QString& period, const QString& page, int pages);

// The direct print of the single-number list: one column of 40 lines a page.
struct PrintedLine {
  QString text;  // 07 單隻*1250
  int page = 0;  // from 0; every page draws the frame again
  int xTwips = 1000;
  int yTwips = 1400;
};
std::vector<PrintedLine> SingleNumberPrintLines(const SingleNumberList& list);

}  // namespace tovak::exposure
