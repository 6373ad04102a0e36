#pragma once
#include <QRect>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QPushButton;
class QWidget;

namespace tovak::widgets {
class FlexGrid;
}

namespace tovak::masterdata::ui {

// The table list of the 台號 and 台三 screens: a blank column, 編號 and 名稱.
widgets::FlexGrid* makeRateTableList(QWidget* parent, const QRect& geometry);
// Replaces the data rows (number, name); returns the row holding select, else 1, or -1
// when the list is empty. The current cell is cleared.
int fillRateTableList(widgets::FlexGrid* list, const std::vector<std::pair<QString, QString>>& tables,
                      const QString& select);

// Another row made current in the list, by a click or a key, shows its table through choose
// (never while filling is set: the screen chooses the row itself then). When mayLeave answers
// false, the list goes back to the row it was on (or to none) once the click or key is done,
// and nothing is chosen.
void watchRateTableList(widgets::FlexGrid* list, const bool& filling, std::function<bool()> mayLeave,
                        std::function<void(int row)> choose);

// A command button of these screens: 855 × 375 twips, never the default by focus.
QPushButton* rateButton(QWidget* parent, const QString& text, const QString& name, int x, int y);

}  // namespace tovak::masterdata::ui
