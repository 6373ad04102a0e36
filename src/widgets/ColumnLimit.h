#pragma once
#include <QComboBox>
#include <QLineEdit>
#include <QString>

namespace tovak::widgets {

// A text box that feeds a limited column takes no more characters than the column holds.
void limitToColumn(QLineEdit* box, const QString& table, const QString& column);
void limitToColumn(QComboBox* box, const QString& table, const QString& column);

}  // namespace tovak::widgets
