#pragma once
#include <QComboBox>
#include <QStringList>

#include <vector>

namespace tovak::widgets {

// One row of a look-up list: the value it stands for and the text the list shows.
struct ComboRow {
  QString bound;
  QString shown;
};

// Our look-up combo: its list is the rows the area's logic reads, and BoundText is the
// bound value of the row chosen (or the typed text when it matches no row).
class DataCombo : public QComboBox {
  Q_OBJECT
 public:
  explicit DataCombo(QWidget* parent = nullptr);

  // Fills the list; nothing is chosen and the typed text is cleared.
  void setRows(const std::vector<ComboRow>& rows);
  // Rows whose bound value is the text shown.
  void setRows(const QStringList& values);

  QString Text() const { return currentText(); }
  QString BoundText() const;
  // Chooses the row whose bound value is value; without one, shows value as text.
  void setBoundText(const QString& value);
};

}  // namespace tovak::widgets
