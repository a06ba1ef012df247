// Seeded random sequences of every core operation, for the tests that hold
// two ways of running them to the same writes and cells: a field with its
// polygon input (a side), and one operation drawn at random and run the same
// on every side.
#pragma once

#include <chrono>
#include <random>
#include <sstream>
#include <string>

#include "field/raster_field.h"
#include "polygon/polygon_input.h"

struct OperationSide {
  explicit OperationSide(int size) : polygons(field) {
    field.SetSpanPause(std::chrono::milliseconds(0));
    field.Resize(size);
  }
  RasterField field;
  PolygonInput polygons;
};

struct RandomOperation {
  enum Kind {
    kBresenhamLine,
    kDdaLine,
    kIntensityLine,
    kBresenhamCircle,
    kMichenerCircle,
    kClipRect,
    kClippedLine,
    kFilledVertex,
    kClippedVertex,
    kFloodFill,
    kFilter,
    kFillSpan,       // no algorithm of its own behind it
    kCircleOctants,  // likewise
    kKindCount
  };

  // End points and radii within +-reach; seeds, vertices and the clip
  // rectangle stay near the grids the tests use.
  static RandomOperation Draw(std::mt19937& rng, int reach) {
    const auto between = [&](int low, int high) {
      return std::uniform_int_distribution<int>(low, high)(rng);
    };
    RandomOperation op;
    op.kind = static_cast<Kind>(between(0, kKindCount - 1));
    op.a = between(-reach, reach);
    op.b = between(-reach, reach);
    op.c = between(-reach, reach);
    op.d = between(-reach, reach);
    op.color = between(0, 3) == 0 ? kEmptyCell : static_cast<ColorRef>(rng()) & 0xFFFFFF;
    op.mask = between(0, 2);
    op.close = between(0, 3) == 0 ? 1 : 0;
    return op;
  }

  void RunOn(OperationSide& side) const {
    RasterField& f = side.field;
    switch (kind) {
      case kBresenhamLine:
        f.DrawLineBresenham(a, b, c, d, color);
        break;
      case kDdaLine:
        f.DrawLineDDA(a, b, c, d, color);
        break;
      case kIntensityLine:
        f.DrawLineIntensity(a, b, c, d);
        break;
      case kBresenhamCircle:
        f.DrawCircleBresenham(a, b, c / 2, color);
        break;
      case kMichenerCircle:
        f.DrawCircleMichener(a, b, c / 2, color);
        break;
      case kClipRect:
        f.SetClipRect(a % 20, b % 20, c % 20, d % 20);
        break;
      case kClippedLine:
        f.DrawClippedLine(a, b, c, d, color);
        break;
      case kFilledVertex:
        side.polygons.AddFilledPolygonVertex(a % 40, b % 40, color, close);
        break;
      case kClippedVertex:
        side.polygons.AddClippedPolygonVertex(a % 40, b % 40, color, close);
        break;
      case kFloodFill:
        f.FloodFill4(a % 20, b % 20, color, kNoCell);
        break;
      case kFilter:
        f.ApplyFilter(mask);
        break;
      case kFillSpan:
        f.FillSpan(color, a, b, c);
        break;
      case kCircleOctants:
        f.PlotCircleOctants(a, b, c, d, color);
        break;
      case kKindCount:
        break;
    }
  }

  std::string Describe() const {
    std::ostringstream text;
    text << "operation " << kind << " (" << a << ", " << b << ", " << c << ", " << d << ") colour "
         << std::hex << color << std::dec << " mask " << mask << " close " << close;
    return text.str();
  }

  Kind kind = kBresenhamLine;
  int a = 0, b = 0, c = 0, d = 0;
  ColorRef color = 0;
  int mask = 0;
  int close = 0;
};
