// The few conversions between the shell's plain types and Qt's that every
// part of the Qt program needs.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <string_view>

#include "field/raster_field.h"
#include "teaching/teaching.h"

namespace velnor {

inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// ColorRef is 0x00BBGGRR.
inline QColor ToQColor(ColorRef color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

inline ColorRef FromQColor(const QColor& color) {
  return static_cast<ColorRef>(color.red()) | static_cast<ColorRef>(color.green()) << 8 |
         static_cast<ColorRef>(color.blue()) << 16;
}

// A box of pixels, right and bottom excluded, as QRect's inclusive corners.
inline QRect ToQRect(const PixelBox& box) {
  return QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1));
}

}  // namespace velnor
