#pragma once
#include <QColor>

#include "widgets/RuledLayouts.h"

class QPainter;

namespace tovak::widgets {

// Draws a ruled layout on a surface whose unit is the twip (a printer page, or a page
// picture's drawing), millimetres converted at 56.7 twips each. Bars are filled in
// foreColor, rules drawn with the given pen width; nothing starts or ends a page.
void DRBOX(QPainter& twips, const RuledLayout& layout, const QColor& foreColor = Qt::black, double penWidthTwips = 15);

}  // namespace tovak::widgets
