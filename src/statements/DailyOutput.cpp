/*
 * Turns a finished daily statement into things to save: file names for its bitmaps and workbook,
 * and a grid for export. The grid is written strictly from top to bottom, and each row's index is
 * used at once to colour it. It reads the statement as it stands, so the sections must already be
 * rendered and finished.
 */
#include "statements/DailyOutput.h"

#include "core/FileNames.h"
#include "core/Numbers.h"
#include "statements/StatementDates.h"

namespace tovak::statements {

QString dailyBitmapName(const QString& customerName, const QString& drawDate) {
  QString date = drawDate.trimmed();
  // Done before the name is made safe, so the date keeps a separator between its parts.
  date.replace(QLatin1Char('/'), QLatin1Char('-'));
  return safeFileNamePart(customerName) + safeFileNamePart(date) + QStringLiteral("(日)對帳單.BMP");
}

QString dailyBatchProposal(const QString& customerName, const QString& drawDate) {
  return safeFileNamePart(customerName) + safeFileNamePart(dateDigits(drawDate)) + QStringLiteral("(日)全對帳單.BMP");
}

QString dailyBatchFileName(const QString& code, const QString& customerName, const QString& drawDate) {
  return safeFileNamePart(code) + safeFileNamePart(customerName) + safeFileNamePart(dateDigits(drawDate)) +
         QStringLiteral("(日)對帳單.BMP");
}

QString dailyWorkbookName(const QString& customerName, const QDate& today) {
  // The ROC year is cut to two digits to keep the date at six: 7 May 2024 is year 113 and gives
  // "130507".
  const QString roc = QStringLiteral("%1%2%3")
                          .arg((today.year() - 1911) % 100, 2, 10, QLatin1Char('0'))
                          .arg(today.month(), 2, 10, QLatin1Char('0'))
                          .arg(today.day(), 2, 10, QLatin1Char('0'));
  return roc + safeFileNamePart(customerName) + QStringLiteral("日對帳單.xlsx");
}

ReportGrid dailyExportSheet(const DailyStatement& st, const QString& amountFormat) {
  // A totals row of the page: its figures as the page's totals grids show them.
  const auto shown = [&](const QStringList& row) {
    QStringList out = row;
    // The format depends on the column's place in the totals grid, so the figures are formatted
    // before the empty column 0 is cut off.
    for (int c = 1; c < out.size(); ++c) out[c] = DisplayedAmount(out[c], dailyColumnFormat(c, amountFormat));
    return out.mid(1);
  };
  ReportGrid g;
  const auto add = [&](int column, const QStringList& texts) {
    // Each row is DailySheetColumns wide from the start, so `column` plus the number of texts must
    // not exceed that. The returned index lets paint() wrap the call.
    QStringList row(DailySheetColumns);
    for (int i = 0; i < texts.size(); ++i) row[column + i] = texts[i];
    g.rows.push_back(row);
    return g.rowCount() - 1;
  };
  const auto paint = [&](int row, int from, int to, std::uint32_t bgr) {
    for (int c = from; c <= to; ++c) g.back[{row, c}] = bgr;
  };
  add(0, {});
  add(4, {QStringLiteral("日對帳單")});
  add(1, {QStringLiteral("客戶:") + st.customerName});
  for (const DailySection& sec : st.sections) {
    paint(add(1, {gameName(sec.game)}), 1, 1, Red);
    add(1, {st.dateLabel + st.weekdayLabel});
    add(1, {sec.numbersLabel});
    paint(add(1, BetKindSummary::headers()), 1, 11, 0xFFFFC0);
    // A summary row goes in shifted by one, label in column 1. There is one row fewer per section
    // when the prices were dropped.
    for (const QStringList& row : sec.summary.rows) add(1, row);
    paint(add(1, sec.totals.rows[0].mid(1)), 1, 4, 0xFFC0C0);
    add(1, shown(sec.totals.rows[1]));
  }
  paint(add(1, {QStringLiteral("下注總金額"), QStringLiteral("中獎總金額"), QStringLiteral("本日合計")}), 1, 4,
        0x00FF00);
  // Without sections the day's totals have no rows, and a blank row is written. Otherwise only
  // stakes, wins and the day's balance go out, not the previous balance or the sum with it.
  add(1, st.dayTotals.rows.empty() ? QStringList() : shown(st.dayTotals.rows[1]).mid(0, 3));
  return g;
}

}  // namespace tovak::statements
