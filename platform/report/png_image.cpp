/*
 * Decodes PNG bytes into a cairo image surface, feeding cairo's stream reader from a string_view
 * that shrinks as bytes are consumed.
 */
#include "platform/report/png_image.h"

#include <cairo.h>

#include <algorithm>

namespace vex::report {

namespace {

cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* rest = static_cast<std::string_view*>(closure);
  // A request for more than remains is a read error, so truncated data fails the decode instead of
  // reading past the end.
  if (rest->size() < length) return CAIRO_STATUS_READ_ERROR;
  std::copy_n(rest->data(), length, data);
  rest->remove_prefix(length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void SurfaceFree::operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }

SurfacePtr ReadPngImage(std::string_view bytes) {
  SurfacePtr image(cairo_image_surface_create_from_png_stream(ReadBytes, &bytes));
  // A failed decode comes back as a surface in an error status, not as null; returning null frees
  // it through SurfaceFree.
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return image;
}

}  // namespace vex::report
