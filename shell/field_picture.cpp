#include "shell/field_picture.h"

#include <cstdint>

namespace velnor {

const PixelSurface& FieldPicture::Render(int width, int height, ColorRef background,
                                         std::optional<FieldRevisions> revisions,
                                         TextHook* textHook, const PaintFunction& paint) {
  const std::optional<Key> key =
      revisions ? std::optional<Key>(Key{width, height, background, *revisions}) : std::nullopt;
  if (key && key == kept_) return surface_;

  // The window's background erase. A window larger than the memory keeps
  // the last picture and is tried again at the next paint.
  if (!surface_.TryReset(width, height, background)) {
    kept_.reset();
    const std::int64_t bytes = std::int64_t{width} * height * std::int64_t{sizeof(Pixel)};
    failure_ = "Not enough memory to draw the field area at " + std::to_string(width) + " x " +
               std::to_string(height) + " pixels (" +
               std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB). Make the window smaller.";
    return surface_;
  }
  failure_.clear();
  surface_.SetTextHook(textHook);
  paint(surface_, width, height);
  // The hook belongs to this paint (a front-end may make one per paint).
  surface_.SetTextHook(nullptr);
  kept_ = key;
  ++renderCount_;
  return surface_;
}

}  // namespace velnor
