// The codec of a saved field: a PNG read with QImageReader (only a file,
// whose structure and size edit/png_check.h has found good before any
// pixel is decoded, under an allocation limit) and written with
// QImageWriter, the text entries in the PNG's text chunks. What the pixels
// and texts mean, and what to refuse, is the edit controller's.
#pragma once

#include <QString>

#include "edit/edit_controller.h"
#include "edit/field_file.h"

namespace velnor {

// A picture wider or higher than largestSide is answered kTooLarge unread,
// one that is not square by its size alone, without pixels.
PictureFile ReadSavedFieldFile(const QString& path, int largestSide);
// Empty on success, else the reason; the file is replaced only once all of
// it is written.
QString WriteSavedFieldFile(const SavedPicture& picture, const QString& path);

}  // namespace velnor
