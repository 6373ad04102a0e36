#pragma once
#include <QDate>
#include <QString>

#include "statements/DailySection.h"
#include "statements/ReportGrid.h"

namespace tovak::statements {

// Bitmap names of the daily statement, each piece made safe for a file name.
// 王大明 and 113/05/07: 王大明113-05-07(日)對帳單.BMP
QString dailyBitmapName(const QString& customerName, const QString& drawDate);
// The batch dialog's proposal: 王大明1130507(日)全對帳單.BMP
QString dailyBatchProposal(const QString& customerName, const QString& drawDate);
// One party's file of a batch: C001王大明1130507(日)對帳單.BMP
QString dailyBatchFileName(const QString& code, const QString& customerName, const QString& drawDate);
// The workbook's proposal: today's ROC date in six digits, the name, 日對帳單.xlsx.
QString dailyWorkbookName(const QString& customerName, const QDate& today);

inline constexpr int DailySheetColumns = 20;
// The sheet of the statement shown: title, party, a block per section, the day's totals; the
// totals' figures in the form the page shows them (amountFormat as the screen's).
ReportGrid dailyExportSheet(const DailyStatement& statement, const QString& amountFormat);

}  // namespace tovak::statements
