#pragma once
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

#include "core/Result.h"
#include "db/Database.h"

class QDir;
class QLabel;
class QWidget;

namespace tovak::widgets {
class DataCombo;
class FlexGrid;
}  // namespace tovak::widgets

namespace tovak::statements::ui {

// Pieces the statement summary screens and the period report build their pages and lists from.

// 新細明體 at the given size in points.
QFont pageFont(double points = 12);
// A label of the page at its place in twips.
QLabel* pageLabel(QWidget* parent, const QString& text, const QRect& twips, double points = 12);
// A name label's text, whole: in the room left of the box beside it (the game's logo), on more
// lines and in a smaller face where it needs them.
void setFittedText(QLabel* label, const QString& text, const QWidget* beside = nullptr, double points = 12);
// The print-time text: now as a general date.
QString printTime();
// A grid of the page: header row 0, fixed column 0, the design widths (twips), no scroll bars.
widgets::FlexGrid* pageGrid(QWidget* page, const QStringList& header, const std::vector<int>& widths, int rowTwips,
                            int fontPixels);
// The group list of `combo`, keeping the text shown ("全部" when there is none).
void loadGroupList(widgets::DataCombo* combo, db::Database& db);
// The customer list shows its rows with 編號, 姓名 and 頁碼 in view, long names on taller rows.
void showCustomerList(widgets::FlexGrid* list, const QStringList& fields, const std::vector<QStringList>& rows);
// The selected rows of a customer list below its header, in list order.
QList<int> selectedListRows(const widgets::FlexGrid* list);
// The folder of a chosen batch file, or the message that it cannot be written into (shown).
Result<QDir> batchFolder(QWidget* screen, const QString& chosen);
// At a batch's end: the heading's text over what could not be printed or written, a line each,
// shown under the heading's caption; nothing when all went through.
Status reportFailures(QWidget* screen, Error heading, const QStringList& failed);

}  // namespace tovak::statements::ui
