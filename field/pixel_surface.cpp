#include "field/pixel_surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace {

// Coordinates are widened to 64 bits before any offset or product, so the
// pen's half-width and the rectangle's right - 2 never overflow at the ends
// of the int range.
using Coord = long long;

// GDI centres a wide pen so that of an even width the extra pixel lies on the
// low side: a width-2 pen at x covers x - 1 and x.
Coord PenLow(int width) { return width / 2; }

}  // namespace

PixelSurface::PixelSurface(int width, int height) { Reset(width, height); }

PixelSurface::PixelSurface(const PixelSurface& other)
    : width_(other.width_),
      height_(other.height_),
      textHook_(other.textHook_),
      textAlign_(other.textAlign_),
      currentX_(other.currentX_),
      currentY_(other.currentY_),
      selectedPen_(other.selectedPen_),
      selectedBrush_(other.selectedBrush_),
      freeHint_(other.freeHint_) {
  std::copy(std::begin(other.objects_), std::end(other.objects_), std::begin(objects_));
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  if (count != 0) {
    pixels_.reset(new Pixel[count]);
    std::memcpy(pixels_.get(), other.pixels_.get(), count * sizeof(Pixel));
  }
  capacity_ = count;
}

PixelSurface& PixelSurface::operator=(const PixelSurface& other) {
  if (this != &other) *this = PixelSurface(other);
  return *this;
}

bool PixelSurface::TryCopyPixels(const PixelSurface& other) {
  if (!TryReset(other.width_, other.height_)) return false;
  const auto count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  if (count != 0) std::memcpy(pixels_.get(), other.pixels_.get(), count * sizeof(Pixel));
  return true;
}

void PixelSurface::Crop(int left, int top, int right, int bottom) {
  left = std::clamp(left, 0, width_);
  right = std::clamp(right, left, width_);
  top = std::clamp(top, 0, height_);
  bottom = std::clamp(bottom, top, height_);
  const auto stride = static_cast<std::size_t>(width_);
  const auto width = static_cast<std::size_t>(right - left);
  // Every row moves to an index no later than its own, so one pass from the
  // top never overwrites a row still to move.
  for (int y = top; width != 0 && y < bottom; ++y) {
    std::memmove(
        pixels_.get() + static_cast<std::size_t>(y - top) * width,
        pixels_.get() + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(left),
        width * sizeof(Pixel));
  }
  width_ = right - left;
  height_ = bottom - top;
}

void PixelSurface::Reset(int width, int height, ColorRef background) {
  static_cast<void>(TryReset(width, height, background));
}

bool PixelSurface::TryReset(int width, int height, ColorRef background) {
  const auto stride = static_cast<std::size_t>(std::max(width, 0));
  const auto rows = static_cast<std::size_t>(std::max(height, 0));
  // No block can hold more bytes than a pointer difference reaches; larger
  // counts would wrap round (a 32-bit size_t, the browser build) or make the
  // new-expression throw, so they are refused here.
  if (rows != 0 && stride > std::numeric_limits<std::ptrdiff_t>::max() / sizeof(Pixel) / rows) {
    return false;
  }
  const std::size_t count = stride * rows;
  if (count > capacity_) {
    std::unique_ptr<Pixel[]> fresh(new (std::nothrow) Pixel[count]);
    if (fresh == nullptr) return false;
    pixels_ = std::move(fresh);
    capacity_ = count;
  }
  width_ = static_cast<int>(stride);
  height_ = static_cast<int>(rows);
  // One row is filled and copied down: a block copy is several times faster
  // than a loop of stores.
  if (count != 0) {
    std::fill_n(pixels_.get(), stride, PixelFromColor(background));
    for (std::size_t y = 1; y < rows; ++y) {
      std::memcpy(pixels_.get() + y * stride, pixels_.get(), stride * sizeof(Pixel));
    }
  }
  selectedPen_ = kStockPen;
  selectedBrush_ = kStockBrush;
  currentX_ = 0;
  currentY_ = 0;
  textAlign_ = TextAlign::kLeftTop;
  return true;
}

// --- Objects ----------------------------------------------------------------

SurfaceObject PixelSurface::HandleOf(int slot) const {
  return (static_cast<SurfaceObject>(objects_[slot].generation) << 8) |
         static_cast<SurfaceObject>(slot + 1);
}

int PixelSurface::SlotOf(SurfaceObject object) const {
  const auto slot = static_cast<int>(object & 0xFFu) - 1;
  if (slot < 0 || slot >= kObjectCapacity) return -1;
  if (objects_[slot].kind == ObjectKind::kFree) return -1;
  if ((object >> 8) != objects_[slot].generation) return -1;
  return slot;
}

SurfaceObject PixelSurface::CreateObject(ObjectKind kind, int width, Pixel color) {
  // The hint is the slot released last, which is where the view's brush per
  // cell finds room at once; the scan is the fallback.
  int slot = freeHint_;
  if (objects_[slot].kind != ObjectKind::kFree) {
    slot = -1;
    for (int i = kStockBrush + 1; i < kObjectCapacity; ++i) {
      if (objects_[i].kind == ObjectKind::kFree) {
        slot = i;
        break;
      }
    }
    if (slot < 0) return kNoSurfaceObject;
  }
  Object& object = objects_[slot];
  object.kind = kind;
  ++object.generation;
  object.width = width;
  object.color = color;
  return HandleOf(slot);
}

SurfaceObject PixelSurface::CreatePen(ColorRef color, int width) {
  // Widths 0 and below draw one pixel wide, as GDI's do.
  return CreateObject(ObjectKind::kPen, std::max(width, 1), PixelFromColor(color));
}

SurfaceObject PixelSurface::CreateSolidBrush(ColorRef color) {
  return CreateObject(ObjectKind::kSolidBrush, 0, PixelFromColor(color));
}

SurfaceObject PixelSurface::CreateHollowBrush() {
  return CreateObject(ObjectKind::kHollowBrush, 0, 0);
}

SurfaceObject PixelSurface::SelectObject(SurfaceObject object) {
  const int slot = SlotOf(object);
  if (slot < 0) return kNoSurfaceObject;
  int& selected = objects_[slot].kind == ObjectKind::kPen ? selectedPen_ : selectedBrush_;
  const int previous = selected;
  selected = slot;
  return HandleOf(previous);
}

void PixelSurface::DeleteObject(SurfaceObject object) {
  const int slot = SlotOf(object);
  // The default objects stay, and a selected object is kept rather than left
  // dangling in the selection.
  if (slot <= kStockBrush || slot == selectedPen_ || slot == selectedBrush_) return;
  objects_[slot].kind = ObjectKind::kFree;
  freeHint_ = slot;
}

// --- Drawing ----------------------------------------------------------------

void PixelSurface::FillBox(Coord left, Coord top, Coord right, Coord bottom, Pixel color) {
  // Inclusive bounds, clipped to the buffer.
  left = std::max<Coord>(left, 0);
  top = std::max<Coord>(top, 0);
  right = std::min<Coord>(right, width_ - 1);
  bottom = std::min<Coord>(bottom, height_ - 1);
  if (left > right || top > bottom) return;
  const auto span = static_cast<std::size_t>(right - left + 1);
  Pixel* row = pixels_.get() + static_cast<std::size_t>(top) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(left);
  const auto rows = static_cast<std::size_t>(bottom - top + 1);
  const auto stride = static_cast<std::size_t>(width_);
  // Special case: a one-pixel column, the body of every thin vertical line.
  if (span == 1) {
    for (std::size_t i = 0; i < rows; ++i, row += stride) *row = color;
    return;
  }
  for (std::size_t i = 0; i < rows; ++i, row += stride) std::fill_n(row, span, color);
}

void PixelSurface::WalkSlanted(Coord x0, Coord y0, Coord x1, Coord y1, Coord offset, Pixel color) {
  // Bresenham's walk from (x0, y0) towards (x1, y1) without the end point,
  // moved by offset across its major axis. Step t of the major axis sits at
  // minor offset round(t * minor / major), halves away from the start. The
  // closed form lets the walk start at the first step inside the buffer, so a
  // line through distant coordinates costs no more than its visible part.
  const bool xMajor = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
  const Coord major0 = xMajor ? x0 : y0;
  const Coord minor0 = (xMajor ? y0 : x0) + offset;
  const Coord majorDelta = xMajor ? x1 - x0 : y1 - y0;
  const Coord minorDelta = xMajor ? y1 - y0 : x1 - x0;
  const Coord majorStep = majorDelta < 0 ? -1 : 1;
  const Coord minorStep = minorDelta < 0 ? -1 : 1;
  // Both lengths are below 2^32, so their product fits in 64 unsigned bits.
  const auto majorLength = static_cast<unsigned long long>(std::llabs(majorDelta));
  const auto minorLength = static_cast<unsigned long long>(std::llabs(minorDelta));
  const Coord majorLimit = (xMajor ? width_ : height_) - 1;

  // Steps t in [first, last] put the major coordinate inside 0 .. majorLimit.
  Coord first = 0;
  Coord last = static_cast<Coord>(majorLength) - 1;
  if (majorStep > 0) {
    first = std::max(first, -major0);
    last = std::min(last, majorLimit - major0);
  } else {
    first = std::max(first, major0 - majorLimit);
    last = std::min(last, major0);
  }
  for (Coord t = first; t <= last; ++t) {
    const unsigned long long product = static_cast<unsigned long long>(t) * minorLength;
    const unsigned long long quotient = product / majorLength;
    const unsigned long long rest = product % majorLength;
    const auto minorOffset = static_cast<Coord>(quotient + (2 * rest >= majorLength ? 1 : 0));
    const Coord major = major0 + majorStep * t;
    const Coord minor = minor0 + minorStep * minorOffset;
    const Coord x = xMajor ? major : minor;
    const Coord y = xMajor ? minor : major;
    if (x >= 0 && x < width_ && y >= 0 && y < height_) {
      pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
              static_cast<std::size_t>(x)] = color;
    }
  }
}

void PixelSurface::MoveTo(int x, int y) {
  currentX_ = x;
  currentY_ = y;
}

void PixelSurface::LineTo(int x, int y) {
  const Coord x0 = currentX_;
  const Coord y0 = currentY_;
  const Coord x1 = x;
  const Coord y1 = y;
  currentX_ = x;
  currentY_ = y;
  // No length, no pixels: a help line with both ends at (0, 0) shows nothing.
  if (x0 == x1 && y0 == y1) return;

  const Object& pen = objects_[selectedPen_];
  const int width = pen.width;
  if (width <= 1) {
    // Special case: horizontal and vertical lines stop one pixel short of
    // the end point.
    if (y0 == y1) {
      if (x1 > x0) {
        FillBox(x0, y0, x1 - 1, y0, pen.color);
      } else {
        FillBox(x1 + 1, y0, x0, y0, pen.color);
      }
      return;
    }
    if (x0 == x1) {
      if (y1 > y0) {
        FillBox(x0, y0, x0, y1 - 1, pen.color);
      } else {
        FillBox(x0, y1 + 1, x0, y0, pen.color);
      }
      return;
    }
    WalkSlanted(x0, y0, x1, y1, 0, pen.color);
    return;
  }

  const Coord low = PenLow(width);
  if (x0 == x1 || y0 == y1) {
    // Special case: a wide pen on a horizontal or vertical line covers its
    // width across the line and, along it, reaches from the start's low
    // side through the end point (rows 9 to 40 for a width-2 line from
    // y = 10 to y = 40), the same in either direction.
    FillBox(std::min(x0, x1) - low, std::min(y0, y1) - low, std::max(x0, x1) - low + width - 1,
            std::max(y0, y1) - low + width - 1, pen.color);
    return;
  }
  for (int i = 0; i < width; ++i) WalkSlanted(x0, y0, x1, y1, i - low, pen.color);
}

void PixelSurface::FillRect(int left, int top, int right, int bottom, SurfaceObject brush) {
  const int slot = SlotOf(brush);
  if (slot < 0 || objects_[slot].kind != ObjectKind::kSolidBrush) return;
  // Right and bottom are excluded; a rectangle given the wrong way round is
  // empty.
  FillBox(left, top, Coord{right} - 1, Coord{bottom} - 1, objects_[slot].color);
}

void PixelSurface::Rectangle(int left, int top, int right, int bottom) {
  // GDI orders the corners first.
  Coord x0 = std::min(left, right);
  Coord x1 = std::max(left, right);
  Coord y0 = std::min(top, bottom);
  Coord y1 = std::max(top, bottom);
  // The outline's centre lines are the first and the last column and row
  // inside the rectangle; the right and bottom edges are excluded.
  --x1;
  --y1;
  const Object& brush = objects_[selectedBrush_];
  // The interior is filled first and the pen drawn over it, so the brush
  // shows only inside the pen.
  if (brush.kind == ObjectKind::kSolidBrush) FillBox(x0, y0, x1, y1, brush.color);

  const Object& pen = objects_[selectedPen_];
  const Coord low = PenLow(pen.width);
  const Coord high = pen.width - 1 - low;
  const Coord outerLeft = x0 - low;
  const Coord outerRight = x1 + high;
  const Coord outerTop = y0 - low;
  const Coord outerBottom = y1 + high;
  FillBox(outerLeft, outerTop, outerRight, y0 + high, pen.color);    // top
  FillBox(outerLeft, y1 - low, outerRight, outerBottom, pen.color);  // bottom
  FillBox(outerLeft, outerTop, x0 + high, outerBottom, pen.color);   // left
  FillBox(x1 - low, outerTop, outerRight, outerBottom, pen.color);   // right
}

void PixelSurface::SetTextAlign(TextAlign align) { textAlign_ = align; }

void PixelSurface::DrawLabel(int x, int y, std::string_view text) {
  // Without a hook there is no font, and with an empty buffer nothing to
  // draw into.
  if (textHook_ == nullptr || width_ == 0 || height_ == 0) return;
  textHook_->RenderText(pixels_.get(), width_, height_, x, y, textAlign_, text);
}
