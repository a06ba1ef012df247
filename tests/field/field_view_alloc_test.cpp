// A repaint must cost no allocation per cell. This program replaces the
// global operator new to count every allocation made while a paint runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "field/pixel_surface.h"

namespace {

bool counting = false;
long allocations = 0;

void* AllocateOrNull(std::size_t size) noexcept {
  if (counting) ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}

void* Allocate(std::size_t size) {
  if (void* block = AllocateOrNull(size)) return block;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size);
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace {

// Counts text calls only; the front-ends' hooks draw with a font of their own.
class CountingTextHook final : public TextHook {
 public:
  int texts = 0;
  void RenderText(Pixel*, int, int, int, int, TextAlign, std::string_view) override { ++texts; }
};

TEST(FieldViewAllocationTest, RepaintOfAFullyPaintedFieldAllocatesNothing) {
  RasterField field;
  // Every cell a colour of its own, so every cell needs a brush of its own.
  for (int y = -30; y <= 30; ++y) {
    for (int x = -30; x <= 30; ++x) {
      field.SetCell(x, y, static_cast<ColorRef>((x + 30) * 61 + (y + 30)));
    }
  }
  field.clipLeft = -5;
  field.clipTop = 5;
  field.clipRight = 5;
  field.clipBottom = -5;
  CountingTextHook hook;
  PixelSurface surface(742, 446);
  surface.SetTextHook(&hook);
  field.DrawField(surface, 742, 446);

  // The counter itself works.
  counting = true;
  delete new int(1);
  counting = false;
  ASSERT_EQ(allocations, 1);

  allocations = 0;
  surface.Reset(742, 446);  // same size: the buffer is reused
  counting = true;
  field.DrawField(surface, 742, 446);
  counting = false;
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(hook.texts, 8);  // both paints reached their texts
  // The last cell painted is the bottom-right one, inside its grid lines.
  EXPECT_EQ(surface.PixelAt(387, 387), PixelFromColor(60 * 61 + 0));
}

}  // namespace
