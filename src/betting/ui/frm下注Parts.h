#pragma once
#include <QString>

#include "betting/ui/frm下注.h"

namespace tovak::betting::ui {

// The controls of one page side; the customer side and the upper side are twins.
struct frm下注::Side {
  QLineEdit* code;
  QLineEdit* name;
  QLineEdit* page;
  QScrollBar* bar;
  widgets::FlexGrid* list;
  QTreeWidget* search;
  PageSide other;
  QString noCodeOnEnter;  // 無此客戶d / 無此上組
  QString noCodeOnLeave;  // 無此客戶e / 無此客戶b
};

inline const QString ErrorCaption = QStringLiteral("錯誤");

}  // namespace tovak::betting::ui
