#include "frontends/web/web_text_hook.h"

#include "frontends/web/json_writer.h"

namespace velnor::web {

void CollectingTextHook::RenderText(Pixel*, int, int, int x, int y, TextAlign align,
                                    std::string_view text) {
  requests_.push_back({x, y, align, std::string(text)});
}

std::string CollectingTextHook::Json() const {
  std::string out = "[";
  for (const TextRequest& request : requests_) {
    if (out.size() > 1) out += ',';
    out += "{\"x\":" + std::to_string(request.x) + ",\"y\":" + std::to_string(request.y) +
           ",\"align\":" + (request.align == TextAlign::kCenterTop ? "\"center\"" : "\"left\"") +
           ",\"text\":" + JsonString(request.text) + "}";
  }
  out += ']';
  return out;
}

}  // namespace velnor::web
