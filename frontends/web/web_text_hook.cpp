/*
 * Stores the texts and write numbers a paint asks for and turns them into arrays for the canvas.
 * Values does not empty the list, so Clear must come before the next picture, or the old requests
 * would be drawn again.
 */
#include "frontends/web/web_text_hook.h"

#include "frontends/web/web_values.h"
#include "teaching/operation_record.h"

namespace velnor::web {

void CollectingTextHook::RenderText(Pixel*, int, int, int x, int y, TextAlign align,
                                    std::string_view text) {
  // The text is copied because the view may not outlive the call.
  requests_.push_back({x, y, align, std::string(text)});
}

emscripten::val CollectingTextHook::Values() const {
  std::vector<FieldText> texts;
  texts.reserve(requests_.size());
  for (const TextRequest& request : requests_) {
    // Any alignment but kCenterTop becomes left.
    texts.push_back({request.x, request.y,
                     request.align == TextAlign::kCenterTop ? "center" : "left", request.text});
  }
  return ArrayOf(texts);
}

void CollectingNumberHook::DrawWriteNumber(const PixelBox& interior, std::string_view number,
                                           ColorRef textColor) {
  requests_.push_back({interior, std::string(number), textColor});
}

emscripten::val CollectingNumberHook::Values() const {
  std::vector<WriteNumberText> numbers;
  numbers.reserve(requests_.size());
  for (const Request& request : requests_) {
    const PixelBox& box = request.interior;
    // An interior from top 10 to bottom 30 asks WriteNumberFontHeight about a height of 20.
    numbers.push_back({box.left, box.top, box.right, box.bottom, request.text,
                       HexColor(request.color), WriteNumberFontHeight(box.bottom - box.top),
                       kMinWriteNumberFont});
  }
  return ArrayOf(numbers);
}

}  // namespace velnor::web
