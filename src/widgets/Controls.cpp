/*
 * Builds the screens' controls with name, place and behaviour already set; each is created as a
 * child of the given parent, which then owns it.
 */
#include "widgets/Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "widgets/FlexGrid.h"
#include "widgets/NameBox.h"

namespace tovak::widgets {

QPushButton* commandButton(QWidget* parent, const QString& name, const QString& caption, const QRect& place) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  // The default place is a null rectangle; applying it would shrink the button to nothing.
  if (!place.isNull()) b->setGeometry(place);
  // In a dialog, Qt makes push buttons auto-default, and Enter would press the focused one.
  b->setAutoDefault(false);
  return b;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& place) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(place);
  return l;
}

QLineEdit* box(QWidget* parent, const QString& name, const QRect& place, bool readOnly) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setGeometry(place);
  e->setReadOnly(readOnly);
  return e;
}

QLineEdit* nameBox(QWidget* parent, const QString& name, const QRect& place) {
  auto* e = new NameBox(parent);
  e->setObjectName(name);
  e->setGeometry(place);
  return e;
}

FlexGrid* grid(QWidget* parent, const QString& name, const QRect& place) {
  auto* g = new FlexGrid(parent);
  g->setObjectName(name);
  g->setGeometry(place);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return g;
}

}  // namespace tovak::widgets
