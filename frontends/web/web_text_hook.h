// The pixel surface's text hook for the page: the canvas has the fonts, so
// the hook only collects each request, and the page draws them over the
// field's pixels once they are on the canvas (opaque white background, black
// text, as the desktop hook draws them).
#pragma once

#include <emscripten/val.h>

#include <string>
#include <string_view>
#include <vector>

#include "field/pixel_surface.h"
#include "teaching/overlay_painter.h"
#include "teaching/teaching.h"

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
  // The requests as an array of FieldText (web_values.h).
  emscripten::val Values() const;

 private:
  std::vector<TextRequest> requests_;
};

// The overlay painter's write numbers, collected like the texts: the page
// draws each in its cell's interior once the picture is on the canvas.
class CollectingNumberHook final : public WriteNumberHook {
 public:
  void DrawWriteNumber(const PixelBox& interior, std::string_view number,
                       ColorRef textColor) override;
  void Clear() { requests_.clear(); }
  // The requests as an array of WriteNumberText (web_values.h).
  emscripten::val Values() const;

 private:
  struct Request {
    PixelBox interior;
    std::string text;
    ColorRef color = 0;
  };
  std::vector<Request> requests_;
};

}  // namespace velnor::web
