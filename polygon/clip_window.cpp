#include <cstdint>

#include "field/raster_field.h"

void RasterField::SetClipWindow() {
  // The bounds are shifted as integers, in 64 bits so that a rectangle near
  // the int limits cannot overflow, and only then converted to float.
  const auto shifted = [](int coordinate) {
    return static_cast<float>(std::int64_t{coordinate} + kClipOffset);
  };
  const float left = shifted(clipLeft);
  const float right = shifted(clipRight);
  const float bottom = shifted(clipBottom);
  const float top = shifted(clipTop);

  // Edge i runs from corner i to corner i + 1: bottom-left, top-left,
  // top-right, bottom-right. The normals point inward because the clip
  // rectangle keeps left <= right and bottom <= top.
  const float pointX[4] = {left, left, right, right};
  const float pointY[4] = {bottom, top, top, bottom};
  const float normalX[4] = {1.0f, 0.0f, -1.0f, 0.0f};
  const float normalY[4] = {0.0f, -1.0f, 0.0f, 1.0f};
  for (int e = 0; e < 4; ++e) {
    rectPointX[e] = pointX[e];
    rectPointY[e] = pointY[e];
    rectNormalX[e] = normalX[e];
    rectNormalY[e] = normalY[e];
  }
  clipPointX = rectPointX;
  clipPointY = rectPointY;
  clipNormalX = rectNormalX;
  clipNormalY = rectNormalY;
  clipEdgeCount = 4;
}
