#pragma once
#include <QHash>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <span>

namespace tovak::widgets {

// What a screen's plain controls are: the kind, the platform's name, the caption and the place
// in twips. A screen lists them as data and keeps only the wiring in its constructor.
// A VScroll is a page spinner beside its box, an EditCombo a combo typed into, a Panel a plain
// container that keeps its options a group of their own, a NameBox a box for a party's name.
enum class ControlKind {
  Label,
  Button,
  Box,
  ReadOnlyBox,
  Combo,
  Check,
  Option,
  Frame,
  Grid,
  VScroll,
  EditCombo,
  Panel,
  NameBox
};

struct ControlPlace {
  ControlKind kind;
  const char* name;     // the object name; nullptr for a caption nobody looks up
  const char* caption;  // the text shown (a frame's title); nullptr for none
  int left, top, width, height;
  const char* parent = nullptr;  // a frame or panel listed before, its place relative to it
  const char* key = nullptr;     // found by this where the object keeps no name
};

// The controls built from a list, found again by name.
class FormControls {
 public:
  FormControls(QWidget* form, std::initializer_list<ControlPlace> places);
  FormControls(QWidget* form, std::span<const ControlPlace> places);

  // More controls on a form, built after controls of other kinds so that the order of creation,
  // and with it the tab order, stays the screen's.
  void add(QWidget* form, std::span<const ControlPlace> places);

  QWidget* widget(const QString& name) const;
  // The control of that name and kind; a wrong name or kind is a fault of the list.
  template <class W>
  W* get(const QString& name) const {
    auto* w = qobject_cast<W*>(widget(name));
    Q_ASSERT_X(w, "FormControls::get", qPrintable(name));
    return w;
  }

 private:
  QHash<QString, QWidget*> byName_;
};

}  // namespace tovak::widgets
