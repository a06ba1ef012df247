// The pixel surface's text hook for the page: the canvas has the fonts, so
// the hook only collects each request, and the page draws them over the
// field's pixels once they are on the canvas (opaque white background, black
// text, as the desktop hook draws them).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "field/pixel_surface.h"

namespace velnor::web {

struct TextRequest {
  int x = 0;
  int y = 0;
  TextAlign align = TextAlign::kLeftTop;
  std::string text;
};

class CollectingTextHook final : public TextHook {
 public:
  void RenderText(Pixel* pixels, int width, int height, int x, int y, TextAlign align,
                  std::string_view text) override;
  void Clear() { requests_.clear(); }
  const std::vector<TextRequest>& requests() const { return requests_; }
  // [{"x":..,"y":..,"align":"left"|"center","text":".."}, ...]
  std::string Json() const;

 private:
  std::vector<TextRequest> requests_;
};

}  // namespace velnor::web
