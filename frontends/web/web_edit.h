// The Edit menu's host in the page: the file input that picks a field to
// open, the browser's own PNG decoder and encoder for its pixels, and the
// download that saves one. The picture's text entries and the size check
// before decoding are the page's chunk walk (site/field_file.js).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "edit/edit_controller.h"

namespace velnor::web {

class WebEditHost final : public EditHost {
 public:
  // area: the field area's client size of the last paint.
  explicit WebEditHost(std::function<AreaSize()> area) : area_(std::move(area)) {}

  std::optional<std::string> AskOpenPath(const OpenRequest& request) override;
  std::optional<std::string> AskSavePath(const SaveRequest& request) override;
  PictureFile ReadPicture(const std::string& path, int largestSide) override;
  std::string WritePicture(const SavedPicture& picture, const std::string& path) override;
  void Warn(std::string_view message) override;
  AreaSize FieldAreaSize() const override { return area_(); }
  void EditChanged() override;

 private:
  std::function<AreaSize()> area_;
};

}  // namespace velnor::web
