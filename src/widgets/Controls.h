#pragma once
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tovak::widgets {
class FlexGrid;

// The little controls the screens place by hand, each at its place in pixels (from twipsRect).

// A command button named as the platform's control; Enter never presses it by default. An empty
// place leaves it where a layout puts it.
QPushButton* commandButton(QWidget* parent, const QString& name, const QString& caption, const QRect& place = {});
// A caption without a name.
QLabel* label(QWidget* parent, const QString& text, const QRect& place);
// A text box, read-only where asked.
QLineEdit* box(QWidget* parent, const QString& name, const QRect& place, bool readOnly = false);
// A name box (NameBox): a name too long for its line shows whole while it is not typed in.
QLineEdit* nameBox(QWidget* parent, const QString& name, const QRect& place);
// A list grid, not edited in its cells.
FlexGrid* grid(QWidget* parent, const QString& name, const QRect& place);

}  // namespace tovak::widgets
