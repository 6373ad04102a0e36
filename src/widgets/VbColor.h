#pragma once
#include <QColor>

#include <cstdint>

namespace tovak::widgets {

// A colour written &H00BBGGRR: red in the low byte. Logic keeps colours in this form;
// screens turn them into a QColor here, and only here.
inline QColor vbColor(std::uint32_t bgr) {
  return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

}  // namespace tovak::widgets
