// The field as a front-end shows it, kept between paints. Painting the field
// is the bulk of a paint, and most paints (the help line following the mouse)
// show the same field again, so the picture is painted afresh only when
// something it shows may have changed: the revisions of the shell and of the
// teaching, the client size or the background. Every front-end keeps its
// picture here and only hands its pixels to the screen.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "field/pixel_surface.h"
#include "field/raster_field.h"

namespace velnor {

// What the picture shows, as far as the revisions tell.
struct FieldRevisions {
  unsigned field = 0;     // Shell::fieldRevision()
  unsigned teaching = 0;  // Teaching::revision(); 0 for a front-end without it
  // Spans of the scan-line fill shown so far, for a front-end that repaints
  // during the fill's pause; 0 for one that does not.
  unsigned spans = 0;
  friend bool operator==(const FieldRevisions&, const FieldRevisions&) = default;
};

class FieldPicture {
 public:
  // Paints the field into the surface it is given, for a client area of
  // width x height (Shell::PaintField, which also writes the cell size).
  using PaintFunction = std::function<void(DrawSurface& surface, int width, int height)>;

  // The picture of a width x height client area on the background that the
  // window's erase leaves. It is painted afresh by paint, with textHook
  // drawing its texts, unless the kept picture was painted for the same
  // size, background and revisions. No revisions means that the picture may
  // have changed in any way: it is painted and not kept for the next call.
  const PixelSurface& Render(int width, int height, ColorRef background,
                             std::optional<FieldRevisions> revisions, TextHook* textHook,
                             const PaintFunction& paint);

  // Set while the last Render could not allocate a picture of the size it
  // was asked for: the picture is then the one shown before, at its own size
  // (or none), and the front-end says this in the field area instead of
  // ending the program. Empty otherwise.
  const std::string& failure() const { return failure_; }

  // Keeps nothing: the next Render paints afresh (after a paint whose texts
  // could not be drawn, say).
  void Forget() { kept_.reset(); }

  const PixelSurface& surface() const { return surface_; }
  // How often the field was painted, rather than reused.
  int renderCount() const { return renderCount_; }

 private:
  struct Key {
    int width = 0;
    int height = 0;
    ColorRef background = 0;
    FieldRevisions revisions;
    friend bool operator==(const Key&, const Key&) = default;
  };

  PixelSurface surface_;
  std::optional<Key> kept_;
  std::string failure_;
  int renderCount_ = 0;
};

}  // namespace velnor
