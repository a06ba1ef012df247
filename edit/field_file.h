// A saved field as a picture: N x N pixels, one per cell (top row = largest
// y, left column = smallest x), white for an empty cell, with the grid colour
// and the clip rectangle in two text entries. The picture's codec (PNG) is a
// front-end's; this is the format on either side of it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "field/pixel_surface.h"
#include "field/raster_field.h"

namespace velnor {

inline constexpr std::string_view kGridColorKey = "velnor-grid-color";  // "#RRGGBB"
inline constexpr std::string_view kClipKey = "velnor-clip";  // "left bottom right top", cells
// The longest value either entry can hold: four numbers of 11 characters.
inline constexpr std::size_t kMostSavedTextLength = 4 * 11 + 3;

struct SavedPicture {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;  // 0xFFRRGGBB row by row from the top; the top byte is ignored
  std::vector<std::pair<std::string, std::string>> texts;
};

// The picture of field: its cells, its grid colour, and its clip rectangle
// when it has one (not all four members 0).
SavedPicture SavedFieldPicture(const RasterField& field);

// Gives field the size, cells, grid colour and clip rectangle of a saved
// field. A picture that is not square, too large for the field, or whose
// texts do not read is refused: false, error says why, and field is as it was.
bool LoadSavedField(const SavedPicture& picture, RasterField& field, std::string* error);

// "#RRGGBB" to a colour; none for any other text.
std::optional<ColorRef> ParseHexColor(std::string_view text);

}  // namespace velnor
