// A grid saved as a workbook: texts as texts, shown figures as numbers, cell colours kept.
#include <QByteArray>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardItem>

#include <xlsxwriter.h>

#include <optional>
#include <string_view>
#include <vector>

#include "widgets/FlexGrid.h"

namespace tovak::widgets {

namespace {
// A sheet name the spreadsheet accepts: none of / \ ? * [ ] :, no apostrophe at either end,
// at most 31 characters, not empty. A report date such as "113/05/31" becomes "113-05-31".
QString validSheetName(const QString& name) {
  QList<uint> chars = name.toUcs4();
  for (uint& c : chars)
    if (c < 0x80 && std::string_view("/\\?*[]:").find(char(c)) != std::string_view::npos) c = '-';
  if (chars.size() > 31) chars.resize(31);
  if (!chars.isEmpty() && chars.front() == '\'') chars.front() = '-';
  if (!chars.isEmpty() && chars.back() == '\'') chars.back() = '-';
  const QString out = QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), chars.size());
  return out.trimmed().isEmpty() ? QStringLiteral("Sheet1") : out;
}
}  // namespace

namespace {
// A cell text that the screen shows as a number: its value and its form in the workbook
// (thousands separated or not, as many decimals as shown). Texts with a leading zero
// ("01", "0001") are numbers of the draw or codes and stay texts.
struct ShownNumber {
  double value = 0;
  QByteArray form;
};
std::optional<ShownNumber> shownNumber(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^-?(\\d{1,3}(?:,\\d{3})+|[1-9]\\d*|0)(?:\\.(\\d+))?$"));
  const QRegularExpressionMatch m = number.match(text);
  if (!m.hasMatch()) return std::nullopt;
  bool ok = false;
  const double value = QString(text).remove(QLatin1Char(',')).toDouble(&ok);
  if (!ok) return std::nullopt;
  QByteArray form = m.captured(1).contains(QLatin1Char(',')) ? "#,##0" : "0";
  if (const qsizetype decimals = m.capturedLength(2); decimals > 0) form += "." + QByteArray(decimals, '0');
  return ShownNumber{value, form};
}
}  // namespace

namespace {
// A cell's text as saved: the headings given stand in row 0.
QString savedText(const FlexGrid& grid, const QStringList& headings, int r, int c) {
  return r == 0 && c < headings.size() ? headings[c] : grid.TextMatrix(r, c);
}

// A joined block that holds a figure is no merged range in the workbook: each of its cells
// takes its own text, so that every figure stands in its own cell and a column's sum counts it.
// Marks those cells and uncovers them in `covered`.
std::vector<char> figureBlockCells(const FlexGrid& grid, const QStringList& headings, std::vector<char>& covered) {
  const int cols = grid.Cols();
  std::vector<char> own(covered.size(), 0);
  for (int r = 0; r < grid.Rows(); ++r)
    for (int c = 0; c < cols; ++c) {
      const int rows = grid.rowSpan(r, c), span = grid.columnSpan(r, c);
      if (covered[size_t(r) * cols + c] || (rows == 1 && span == 1)) continue;
      if (!shownNumber(savedText(grid, headings, r, c))) continue;
      for (int rr = r; rr < std::min(grid.Rows(), r + rows); ++rr)
        for (int cc = c; cc < std::min(cols, c + span); ++cc) {
          own[size_t(rr) * cols + cc] = 1;
          covered[size_t(rr) * cols + cc] = 0;
        }
    }
  return own;
}

// Cells given a background keep it in the workbook, and numbers their screen form; one
// format per colour and form.
class CellFormats {
 public:
  explicit CellFormats(lxw_workbook* wb) : wb_(wb) {}
  lxw_format* of(const QStandardItem* it, const QByteArray& numberForm) {
    const bool filled = it && it->data(Qt::BackgroundRole).isValid();
    if (!filled && numberForm.isEmpty()) return nullptr;
    const QRgb rgb = filled ? it->background().color().rgb() & 0xFFFFFF : 0x1000000;
    auto& f = formats_[{rgb, numberForm}];
    if (!f) {
      f = workbook_add_format(wb_);
      if (filled) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, rgb);
      }
      if (!numberForm.isEmpty()) format_set_num_format(f, numberForm.constData());
    }
    return f;
  }

 private:
  lxw_workbook* wb_;
  std::map<std::pair<QRgb, QByteArray>, lxw_format*> formats_;
};

// One cell not covered by a block: a merged range for a joined block (not one of figures), a
// number, a text, or a blank that only carries its format.
lxw_error writeCell(lxw_worksheet* ws, const FlexGrid& grid, int r, int c, bool ownCell, const QString& text,
                    const std::optional<ShownNumber>& number, lxw_format* format) {
  // A sheet has far fewer columns than lxw_col_t holds.
  const auto col = static_cast<lxw_col_t>(c);
  const int rows = grid.rowSpan(r, c), span = grid.columnSpan(r, c);
  if (!ownCell && (rows > 1 || span > 1))
    return worksheet_merge_range(ws, r, col, r + rows - 1, static_cast<lxw_col_t>(c + span - 1),
                                 text.toUtf8().constData(), format);
  if (number) return worksheet_write_number(ws, r, col, number->value, format);
  if (!text.isEmpty()) return worksheet_write_string(ws, r, col, text.toUtf8().constData(), format);
  if (format) return worksheet_write_blank(ws, r, col, format);
  return LXW_NO_ERROR;
}

Status writeFailed(const QString& path, const QString& why) {
  return Status(Error{why.isEmpty() ? QStringLiteral("無法寫入檔案: %1").arg(path)
                                    : QStringLiteral("無法寫入檔案: %1 (%2)").arg(path, why)});
}
}  // namespace

Status FlexGrid::saveXlsx(const QString& path, const QString& sheetName, const QStringList& headings) {
  const QByteArray file = QFileInfo(path).absoluteFilePath().toLocal8Bit();
  lxw_workbook* wb = workbook_new(file.constData());
  if (!wb) return writeFailed(path, QString());
  const QByteArray name = validSheetName(sheetName).toUtf8();
  lxw_error err = workbook_validate_sheet_name(wb, name.constData());
  lxw_worksheet* ws = err == LXW_NO_ERROR ? workbook_add_worksheet(wb, name.constData()) : nullptr;
  if (!ws && err == LXW_NO_ERROR) err = LXW_ERROR_PARAMETER_VALIDATION;
  std::vector<char> covered = coveredCells();
  const std::vector<char> ownCell = figureBlockCells(*this, headings, covered);
  CellFormats formats(wb);
  for (int r = 0; ws && r < Rows() && err == LXW_NO_ERROR; ++r)
    for (int c = 0; c < Cols() && err == LXW_NO_ERROR; ++c) {
      const size_t at = size_t(r) * Cols() + c;
      if (covered[at]) continue;
      const QString text = savedText(*this, headings, r, c);
      const std::optional<ShownNumber> number = shownNumber(text);
      lxw_format* format = formats.of(item(r, c), number ? number->form : QByteArray());
      err = writeCell(ws, *this, r, c, ownCell[at], text, number, format);
    }
  const lxw_error closed = workbook_close(wb);
  if (err == LXW_NO_ERROR) err = closed;
  if (err != LXW_NO_ERROR) {
    QFile::remove(path);  // no half-written workbook stays
    return writeFailed(path, QString::fromUtf8(lxw_strerror(err)));
  }
  return {};
}

}  // namespace tovak::widgets
