#pragma once
#include <QComboBox>
#include <QVariantList>

#include "core/Result.h"

namespace tovak::db {
class Database;
}

namespace tovak::widgets {

// Our look-up combo: its list is the ListField of a query's rows, and BoundText is the
// BoundColumn of the row chosen (or the typed text when it matches no row).
class DataCombo : public QComboBox {
  Q_OBJECT
 public:
  explicit DataCombo(QWidget* parent = nullptr);

  // Runs sql on db with the values bound and fills the list. On failure the list is
  // left empty and the error is returned.
  Status bind(db::Database& db, const QString& sql, const QVariantList& values,
              const QString& ListField, const QString& BoundColumn = QString());

  QString Text() const { return currentText(); }
  QString BoundText() const;
  // Chooses the row whose BoundColumn is value; without one, shows value as text.
  void setBoundText(const QString& value);
};

}  // namespace tovak::widgets
