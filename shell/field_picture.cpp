#include "shell/field_picture.h"

namespace velnor {

const PixelSurface& FieldPicture::Render(int width, int height, ColorRef background,
                                         std::optional<FieldRevisions> revisions,
                                         TextHook* textHook, const PaintFunction& paint) {
  const std::optional<Key> key =
      revisions ? std::optional<Key>(Key{width, height, background, *revisions}) : std::nullopt;
  if (key && key == kept_) return surface_;

  surface_.Reset(width, height, background);  // the window's background erase
  surface_.SetTextHook(textHook);
  paint(surface_, width, height);
  // The hook belongs to this paint (a front-end may make one per paint).
  surface_.SetTextHook(nullptr);
  kept_ = key;
  ++renderCount_;
  return surface_;
}

}  // namespace velnor
