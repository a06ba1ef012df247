/*
 * Hooks that draw nothing: each call is appended to a list, and Json writes the list in call
 * order. Requests stay until Clear, so without it the next Json repeats the old ones.
 */
#include "frontends/web/web_text_hook.h"

#include "frontends/web/json_writer.h"
#include "teaching/operation_record.h"

namespace velnor::web {

void CollectingTextHook::RenderText(Pixel*, int, int, int x, int y, TextAlign align,
                                    std::string_view text) {
  // The text is copied, as the view may not outlive the call.
  requests_.push_back({x, y, align, std::string(text)});
}

std::string CollectingTextHook::Json() const {
  std::string out = "[";
  for (const TextRequest& request : requests_) {
    // The opening bracket makes the size 1, so anything longer already holds an element.
    if (out.size() > 1) out += ',';
    out += "{\"x\":" + std::to_string(request.x) + ",\"y\":" + std::to_string(request.y) +
           ",\"align\":" + (request.align == TextAlign::kCenterTop ? "\"center\"" : "\"left\"") +
           ",\"text\":" + JsonString(request.text) + "}";
  }
  out += ']';
  return out;
}

void CollectingNumberHook::DrawWriteNumber(const PixelBox& interior, std::string_view number,
                                           ColorRef textColor) {
  requests_.push_back({interior, std::string(number), textColor});
}

std::string CollectingNumberHook::Json() const {
  std::string out = "[";
  for (const Request& request : requests_) {
    if (out.size() > 1) out += ',';
    const PixelBox& box = request.interior;
    // The starting font follows from the box height alone: top 10 and bottom 30 ask for the font
    // of height 20.
    out += "{\"left\":" + std::to_string(box.left) + ",\"top\":" + std::to_string(box.top) +
           ",\"right\":" + std::to_string(box.right) + ",\"bottom\":" + std::to_string(box.bottom) +
           ",\"text\":" + JsonString(request.text) +
           ",\"color\":" + JsonString(HexColor(request.color)) +
           ",\"font\":" + std::to_string(WriteNumberFontHeight(box.bottom - box.top)) +
           ",\"minFont\":" + std::to_string(kMinWriteNumberFont) + "}";
  }
  return out + "]";
}

}  // namespace velnor::web
