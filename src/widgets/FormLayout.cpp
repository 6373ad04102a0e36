/*
 * Turns lists of control descriptions into Qt widgets that can be found again by name. For each
 * entry, make builds and places the widget under its parent, then add records it in byName_. The
 * same table resolves the parents of later entries, so a frame has to be listed before the
 * controls that stand in it.
 */
#include "widgets/FormLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "widgets/Controls.h"
#include "widgets/FlexGrid.h"
#include "widgets/Twips.h"

namespace tovak::widgets {
namespace {

QWidget* make(const ControlPlace& c, QWidget* parent) {
  const QString name = c.name ? QString::fromUtf8(c.name) : QString();
  const QString caption = c.caption ? QString::fromUtf8(c.caption) : QString();
  const QRect place = twipsRect(c.left, c.top, c.width, c.height);
  QWidget* w = nullptr;
  switch (c.kind) {
    case ControlKind::Label:
      w = label(parent, caption, place);
      break;
    case ControlKind::Button:
      return commandButton(parent, name, caption, place);
    case ControlKind::Box:
    case ControlKind::ReadOnlyBox: {
      auto* e = box(parent, name, place, c.kind == ControlKind::ReadOnlyBox);
      e->setText(caption);
      return e;
    }
    case ControlKind::Grid:
      return grid(parent, name, place);
    case ControlKind::NameBox:
      return nameBox(parent, name, place);
    case ControlKind::Combo:
      w = new QComboBox(parent);
      break;
    case ControlKind::Check:
      w = new QCheckBox(caption, parent);
      break;
    case ControlKind::Option:
      w = new QRadioButton(caption, parent);
      break;
    case ControlKind::Frame:
      w = new QGroupBox(caption, parent);
      break;
    case ControlKind::VScroll:
      w = new QScrollBar(Qt::Vertical, parent);
      break;
    case ControlKind::EditCombo: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(true);
      w = combo;
      break;
    }
    case ControlKind::Panel:
      w = new QWidget(parent);
      break;
  }
  // Kinds that break out of the switch are named and placed here; those that return early passed
  // both to their helper.
  w->setObjectName(name);
  w->setGeometry(place);
  return w;
}

}  // namespace

// The span only views the list's array, which outlives the construction; names are copied into
// QStrings, so no pointer into it is kept.
FormControls::FormControls(QWidget* form, std::initializer_list<ControlPlace> places)
    : FormControls(form, std::span(places.begin(), places.size())) {}

FormControls::FormControls(QWidget* form, std::span<const ControlPlace> places) { add(form, places); }

void FormControls::add(QWidget* form, std::span<const ControlPlace> places) {
  for (const ControlPlace& c : places) {
    QWidget* parent = c.parent ? widget(QString::fromUtf8(c.parent)) : form;
    Q_ASSERT_X(parent, "FormControls", c.parent);
    QWidget* w = make(c, parent);
    // The name wins over the key, and an entry with neither is built but cannot be looked up. A
    // repeated name replaces the earlier entry in the table.
    if (const char* found = c.name ? c.name : c.key) byName_.insert(QString::fromUtf8(found), w);
  }
}

// An unknown name gives nullptr, which add and get assert against.
QWidget* FormControls::widget(const QString& name) const { return byName_.value(name); }

}  // namespace tovak::widgets
