// The Edit menu's side of the page: the file input that picks a field to
// open, the browser's own PNG decoder and encoder for its pixels, and the
// download that saves one. The picture's text entries and the size check
// before decoding are the page's chunk walk (site/field_file.js). The
// program's EditHost (web_main.cpp) answers through these; each suspends
// its caller until the page has answered.
#pragma once

#include <optional>
#include <string>

#include "edit/edit_controller.h"

namespace velnor::web {

// The name of the file the user picked in the page's file input; none when
// cancelled.
std::optional<std::string> AskOpenFile(const OpenRequest& request);
// Reads the file picked last, as EditHost::ReadPicture does.
PictureFile ReadPickedPicture(int largestSide);
// Offers the picture as a PNG download named name; empty on success, else
// the reason.
std::string DownloadPicture(const SavedPicture& picture, const std::string& name);
// The Edit items' states or texts may have changed.
void TellEditChanged();

}  // namespace velnor::web
