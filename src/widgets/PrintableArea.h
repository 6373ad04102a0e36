#pragma once
#include <QRectF>

class QPrinter;

namespace tovak::widgets {

// Where ink may go on the printer's sheets, in points from the painter's origin: inside
// the printer's printable area, and on a PDF at least 5 mm in from the paper's edge, where
// an office printer could not print.
QRectF printableArea(const QPrinter& printer);

}  // namespace tovak::widgets
