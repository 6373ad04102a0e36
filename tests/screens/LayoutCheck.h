#pragma once
#include <QString>
#include <QStringList>

class QWidget;

namespace tovak::test {

// What a person sees wrong on a shown screen: a text wider or taller than its control,
// a control outside its parent or cut to a sliver, two buttons or labels on each other,
// a number, date or serial in a grid cell, or a grid heading, narrower than its text, two
// buttons with one access letter.
// Each finding names the screen, the control and its text.
QStringList layoutFindings(QWidget* screen, const QString& screenName);

}  // namespace tovak::test
