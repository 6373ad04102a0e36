#pragma once
#include <QString>

#include <vector>

#include "exposure/ExposurePages.h"

class QPainter;

namespace tovak::exposure::ui {

// Twips of a millimetre on the page.
inline constexpr double TwipsPerMm = 56.7;

// The ruled frame: four filled bars 0.5 mm thick from (left, top) to (right, bottom) mm.
void drawFrame(QPainter& twips, double left, double top, double right, double bottom);

// The headings of a preview page.
struct PageHeadings {
  QString title;       // 二星總碰數
  QString printTime;   // 列印時間:...
  QString pageNumber;  // 頁碼1/3
  QString period;      // 期別:...
  QString drawDate;
};
// One preview page: headings, frame, entries and the page total.
void drawExposurePage(QPainter& twips, const PageHeadings& headings, const ExposurePage& page);

// One sheet of the direct print of the single-number list.
void drawSingleNumberPage(QPainter& twips, const std::vector<PrintedLine>& lines, int page);

}  // namespace tovak::exposure::ui
