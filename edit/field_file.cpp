/*
 * Turns a field into a square picture, one pixel per cell, and such a picture back into a field.
 * What the pixels cannot hold, the grid colour and the clip rectangle, travels as text entries
 * beside them. Loading checks the shape, the size, the pixel count and both entries before it
 * touches the field, so a refused picture leaves the field as it was. The parsers accept only
 * whole, exact values, because the entries may come from any program.
 */
#include "edit/field_file.h"

#include <charconv>
#include <cstddef>
#include <optional>

#include "shell/quoted_text.h"
#include "teaching/cell_storage.h"
#include "teaching/operation_record.h"

namespace velnor {

namespace {

// Swaps the red and blue bytes and drops alpha, as a ColorRef keeps red in its lowest byte:
// 0xFF123456 becomes 0x563412.
constexpr ColorRef ColorOfPixel(Pixel p) {
  return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so the end must be compared too:
  // "12x" would otherwise read as 12. A number too large for int is refused through the error
  // code.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  return value;
}

// Four whole numbers separated by single spaces.
std::optional<std::vector<int>> ParseFour(std::string_view text) {
  std::vector<int> values;
  while (!text.empty()) {
    const auto gap = text.find(' ');
    // Two spaces in a row leave an empty piece between them, which ParseInt refuses.
    const auto value = ParseInt(text.substr(0, gap));
    if (!value) return std::nullopt;
    values.push_back(*value);
    text = gap == std::string_view::npos ? std::string_view() : text.substr(gap + 1);
  }
  if (values.size() != 4) return std::nullopt;
  return values;
}

}  // namespace

std::optional<ColorRef> ParseHexColor(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  unsigned rgb = 0;
  for (char c : text.substr(1)) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    rgb = rgb * 16 + static_cast<unsigned>(digit);
  }
  // The digits were gathered as 0xRRGGBB, the layout of a pixel, so the same byte swap applies:
  // "#123456" gives 0x563412.
  return ColorOfPixel(rgb);
}

SavedPicture SavedFieldPicture(const RasterField& field) {
  SavedPicture picture;
  const int n = field.size;
  picture.width = n;
  picture.height = n;
  picture.pixels.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  for (int row = 0; row < n; ++row) {
    for (int column = 0; column < n; ++column) {
      picture.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(n) +
                     static_cast<std::size_t>(column)] = PixelFromColor(field.CellAt(column, row));
    }
  }
  picture.texts.emplace_back(kGridColorKey, HexColor(field.gridColor));
  // Four zero edges stand for no clip rectangle, and no entry is written. Otherwise the order is
  // left, bottom, right, top, and LoadSavedField passes the numbers to SetClipRect in that order,
  // so both places must change together.
  if (field.clipLeft != 0 || field.clipTop != 0 || field.clipRight != 0 || field.clipBottom != 0) {
    picture.texts.emplace_back(
        kClipKey, std::to_string(field.clipLeft) + ' ' + std::to_string(field.clipBottom) + ' ' +
                      std::to_string(field.clipRight) + ' ' + std::to_string(field.clipTop));
  }
  return picture;
}

bool LoadSavedField(const SavedPicture& picture, RasterField& field, std::string* error) {
  const auto fail = [&](std::string what) {
    if (error != nullptr) *error = std::move(what);
    return false;
  };
  if (picture.width != picture.height) {
    return fail("the picture is " + std::to_string(picture.width) + " x " +
                std::to_string(picture.height) + " pixels; a saved field is square");
  }
  const int n = picture.width;
  // The range is checked before the product below, where a negative side cast to size_t would
  // become a huge number.
  if (n < 1 || n > RasterField::kMaxSize) {
    return fail("a saved field of " + std::to_string(n) + " x " + std::to_string(n) +
                " cells is outside 1 ... " + std::to_string(RasterField::kMaxSize));
  }
  if (picture.pixels.size() != static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) {
    return fail("the picture's pixels do not match its size");
  }
  std::optional<ColorRef> gridColor;
  std::optional<std::vector<int>> clip;
  // Any paint program can write these entries, megabytes long too: a value
  // longer than any good one is refused unparsed, and a message quotes only
  // its start.
  const auto fits = [](const std::string& value) { return value.size() <= kMostSavedTextLength; };
  // Entries under other keys are skipped, so extra texts that another program added do not stop a
  // picture from loading.
  for (const auto& [key, value] : picture.texts) {
    if (key == kGridColorKey) {
      if (fits(value)) gridColor = ParseHexColor(value);
      if (!gridColor) return fail(key + " " + QuotedText(value) + " is not #RRGGBB");
    } else if (key == kClipKey) {
      if (fits(value)) clip = ParseFour(value);
      if (!clip) return fail(key + " " + QuotedText(value) + " is not four whole numbers");
    }
  }
  // Resize keeps everything as it was when it refuses; an equal size is
  // cleared by hand, as a saved field replaces every cell.
  const int oldSize = field.size;
  if (!field.Resize(n)) return fail("a field of " + std::to_string(n) + " cells cannot be held");
  if (oldSize == n) field.Clear();
  for (int row = 0; row < n; ++row) {
    for (int column = 0; column < n; ++column) {
      const Pixel p = picture.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(n) +
                                     static_cast<std::size_t>(column)];
      // CellAt took column and row when the picture was made, but SetCell takes cell coordinates,
      // so both indices are converted here.
      field.SetCell(CellXOfColumn(n, column), CellYOfRow(n, row), ColorOfPixel(p));
    }
  }
  // These settings are applied last, so the resize or clear above cannot undo them, and only when
  // the picture carried the entry.
  if (gridColor) field.gridColor = *gridColor;
  if (clip) field.SetClipRect((*clip)[0], (*clip)[1], (*clip)[2], (*clip)[3]);
  return true;
}

}  // namespace velnor
