#pragma once
#include <QString>
#include <QVariant>

#include <array>
#include <vector>

namespace tovak::masterdata {

// One text of a printed rate page, placed by its top-left corner in twips.
struct PrintText {
  QString text;
  double x = 0;
  double y = 0;
  double points = 0;
  bool bold = false;
  bool operator==(const PrintText&) const = default;
};

struct PrintPage {
  QString font;
  bool landscape = false;
  std::vector<PrintText> texts;
};

// A number as the printouts write it: one blank before a value that is not negative.
QString DisplayNumber(double x);

// The 特三 line multipliers: the title and nineteen lines, 2線 to 20線.
PrintPage taiThreePrintPage(const std::array<QVariant, 19>& multipliers);

// A 台號 table: the title with the date text, each number with its rate, the limits line
// with the texts of the two boxes.
PrintPage taiNumberPrintPage(const std::vector<QVariant>& rates, const QString& dateText, const QString& sameNumber,
                             const QString& pair);

}  // namespace tovak::masterdata
