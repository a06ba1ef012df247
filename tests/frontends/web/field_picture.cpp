// The field picture the page must show, rendered natively by the same view
// and pixel surface, for the browser tests to compare canvas pixels with:
//
//   web_field_picture WIDTH HEIGHT [OPERATION ...] > picture.rgba
//
// writes WIDTH x HEIGHT pixels as bytes R, G, B, A, row by row. Texts are
// left out (the page draws them with its own font); the tests skip the boxes
// the page drew them in. Operations run in order on the start-up field:
//
//   size:N                               the Setup size change
//   dda:X0,Y0,X1,Y1,COLOR                DrawLineDDA (COLOR as 0x00BBGGRR)
//   bre:X0,Y0,X1,Y1,COLOR                DrawLineBresenham
//   polygon:COLOR:X,Y;X,Y;...            filled polygon vertices, the last closes
//   filter:MASK                          ApplyFilter with mask 0, 1 or 2
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "field/pixel_surface.h"
#include "field/raster_field.h"
#include "polygon/polygon_input.h"

namespace {

std::vector<long> Numbers(const std::string& text, char separator) {
  std::vector<long> numbers;
  std::stringstream stream(text);
  std::string part;
  while (std::getline(stream, part, separator))
    numbers.push_back(std::strtol(part.c_str(), nullptr, 0));
  return numbers;
}

bool Run(RasterField& field, PolygonInput& polygons, const std::string& operation) {
  const auto colon = operation.find(':');
  if (colon == std::string::npos) return false;
  const std::string name = operation.substr(0, colon);
  const std::string rest = operation.substr(colon + 1);
  if (name == "size") return field.Resize(static_cast<int>(std::strtol(rest.c_str(), nullptr, 10)));
  if (name == "dda" || name == "bre") {
    const std::vector<long> v = Numbers(rest, ',');
    if (v.size() != 5) return false;
    const auto color = static_cast<ColorRef>(v[4]);
    if (name == "dda") {
      field.DrawLineDDA(int(v[0]), int(v[1]), int(v[2]), int(v[3]), color);
    } else {
      field.DrawLineBresenham(int(v[0]), int(v[1]), int(v[2]), int(v[3]), color);
    }
    return true;
  }
  if (name == "filter") {
    field.ApplyFilter(static_cast<int>(std::strtol(rest.c_str(), nullptr, 10)));
    return true;
  }
  if (name == "polygon") {
    const auto second = rest.find(':');
    if (second == std::string::npos) return false;
    const auto color =
        static_cast<ColorRef>(std::strtol(rest.substr(0, second).c_str(), nullptr, 0));
    std::stringstream vertices(rest.substr(second + 1));
    std::vector<std::vector<long>> points;
    std::string vertex;
    while (std::getline(vertices, vertex, ';')) points.push_back(Numbers(vertex, ','));
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (points[i].size() != 2) return false;
      polygons.AddFilledPolygonVertex(int(points[i][0]), int(points[i][1]), color,
                                      i + 1 == points.size() ? 1 : 0);
    }
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s WIDTH HEIGHT [OPERATION ...]\n", argv[0]);
    return 2;
  }
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  RasterField field;
  field.SetSpanPause(std::chrono::milliseconds(0));
  PolygonInput polygons(field);
  for (int i = 3; i < argc; ++i) {
    if (!Run(field, polygons, argv[i])) {
      std::fprintf(stderr, "cannot run %s\n", argv[i]);
      return 2;
    }
  }
  PixelSurface surface(width, height);
  field.DrawField(surface, width, height);
  std::vector<unsigned char> bytes;
  bytes.reserve(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Pixel p = surface.PixelAt(x, y);
      bytes.insert(bytes.end(),
                   {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                    static_cast<unsigned char>(p), 255});
    }
  }
  return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() ? 0 : 1;
}
