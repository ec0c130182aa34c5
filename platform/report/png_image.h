// PNG images as templates carry them, read through cairo: once when the template is read, so
// that a template with a broken image is refused then, and again when the PDF draws it.
#pragma once

#include <memory>
#include <string_view>

typedef struct _cairo_surface cairo_surface_t;

namespace vex::report {

struct SurfaceFree {
  void operator()(cairo_surface_t* surface) const;
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceFree>;

// The decoded image; null when the bytes are not a PNG cairo reads.
SurfacePtr ReadPngImage(std::string_view bytes);

}  // namespace vex::report
