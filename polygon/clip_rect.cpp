#include "field/raster_field.h"

void RasterField::SetClipRect(int x0, int y0, int x1, int y1) {
  // The corners may come in any order; the clipping code relies on
  // clipLeft <= clipRight and clipBottom <= clipTop.
  if (x0 < x1) {
    clipLeft = x0;
    clipRight = x1;
  } else {
    clipLeft = x1;
    clipRight = x0;
  }
  if (y0 > y1) {
    clipTop = y0;
    clipBottom = y1;
  } else {
    clipTop = y1;
    clipBottom = y0;
  }
}
