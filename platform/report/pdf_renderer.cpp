/*
 * Draws each laid-out page into a cairo PDF surface whose bytes stream straight to the caller's
 * writer. Begin creates the surface sized in points and scales the context so every item is drawn
 * in millimetres. Write hands each item to the Draw overload for its kind, then emits the page.
 * End finishes the document. Begin must come before Write and End. A writer's exception is caught
 * in the stream callback, kept in Output, and rethrown by Check after each page and at the end.
 */
#include "platform/report/pdf_renderer.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>

#include "platform/report/png_image.h"
#include "platform/report/template_model.h"

namespace vex::report {

namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;

cairo_status_t WriteBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* output = static_cast<PdfRenderer::Output*>(closure);
  // Once the writer has failed, later chunks fail without calling it again, so the first exception
  // is the one kept.
  if (output->error) return CAIRO_STATUS_WRITE_ERROR;
  // An exception cannot pass through cairo's C frames, so it is stored and cairo is told only that
  // the write failed; Check rethrows it.
  try {
    output->writer(std::string_view(reinterpret_cast<const char*>(data), length));
    return CAIRO_STATUS_SUCCESS;
  } catch (...) {
    output->error = std::current_exception();
    return CAIRO_STATUS_WRITE_ERROR;
  }
}

void Draw(cairo_t* cr, const TextShaper& shaper, const TextItem& item) {
  cairo_save(cr);
  // The clip keeps wrapped or overlong text inside the item's box; save and restore drop the clip
  // before the next item.
  cairo_rectangle(cr, item.x, item.y, item.width, item.height);
  cairo_clip(cr);
  cairo_move_to(cr, item.x, item.y);
  pango_cairo_show_layout(cr, shaper.Layout(item).get());
  cairo_restore(cr);
}

void Draw(cairo_t* cr, const TextShaper&, const LineItem& item) {
  cairo_set_line_width(cr, item.width);
  cairo_move_to(cr, item.x1, item.y1);
  cairo_line_to(cr, item.x2, item.y2);
  cairo_stroke(cr);
}

void Draw(cairo_t* cr, const TextShaper&, const RectItem& item) {
  cairo_set_line_width(cr, item.line_width);
  cairo_rectangle(cr, item.x, item.y, item.width, item.height);
  cairo_stroke(cr);
}

void Draw(cairo_t* cr, const TextShaper&, const CheckItem& item) {
  cairo_set_line_width(cr, 0.25);
  cairo_rectangle(cr, item.x, item.y, item.size, item.size);
  cairo_stroke(cr);
  if (!item.checked) return;
  cairo_set_line_width(cr, 0.4);
  // The tick is drawn at fractions of the box side: for a 4 mm box it runs from (0.8, 2.2) through
  // (1.68, 3.2) to (3.28, 0.8), relative to the box's corner.
  cairo_move_to(cr, item.x + item.size * 0.2, item.y + item.size * 0.55);
  cairo_line_to(cr, item.x + item.size * 0.42, item.y + item.size * 0.8);
  cairo_line_to(cr, item.x + item.size * 0.82, item.y + item.size * 0.2);
  cairo_stroke(cr);
}

void Draw(cairo_t* cr, const TextShaper&, const ImageItem& item) {
  // The PNG is decoded again at draw time; bytes that do not decode raise TemplateError here.
  SurfacePtr image = ReadPngImage(*item.png);
  if (!image) throw TemplateError("Report template: an image is not a PNG");
  int width = cairo_image_surface_get_width(image.get()), height = cairo_image_surface_get_height(image.get());
  // An image with zero width or height draws nothing, which also keeps the scale below from
  // dividing by zero.
  if (width > 0 && height > 0) {
    cairo_save(cr);
    cairo_translate(cr, item.x, item.y);
    // Stretches the pixel size to the item's box: a 200×100 pixel image in a 50×25 mm item scales
    // by 0.25 both ways.
    cairo_scale(cr, item.width / width, item.height / height);
    cairo_set_source_surface(cr, image.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
  }
}

}  // namespace

PdfRenderer::PdfRenderer(const TextShaper& shaper, OutputWriter writer) : shaper_(shaper), output_{std::move(writer), {}} {}

PdfRenderer::~PdfRenderer() {
  if (cairo_) cairo_destroy(cairo_);
  if (surface_) cairo_surface_destroy(surface_);
}

void PdfRenderer::Begin(const PageSetup& page, const std::string& title, int) {
  surface_ = cairo_pdf_surface_create_for_stream(WriteBytes, &output_, page.width * kPointsPerMillimetre,
                                                 page.height * kPointsPerMillimetre);
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATE_DATE, "");
  cairo_ = cairo_create(surface_);
  // From here on, every coordinate passed to cairo is in millimetres.
  cairo_scale(cairo_, kPointsPerMillimetre, kPointsPerMillimetre);
}

void PdfRenderer::Write(const Page& page) {
  // Each page starts drawing in black.
  cairo_set_source_rgb(cairo_, 0, 0, 0);
  for (const PageItem& item : page.items) std::visit([&](const auto& i) { Draw(cairo_, shaper_, i); }, item);
  cairo_show_page(cairo_);
  // Checked after every page, so a failed write stops the run at the page where it happened.
  Check();
}

void PdfRenderer::End() {
  cairo_surface_finish(surface_);
  Check();
}

void PdfRenderer::Check() {
  if (output_.error) std::rethrow_exception(output_.error);
  if (cairo_status(cairo_) != CAIRO_STATUS_SUCCESS || cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("Report: the PDF could not be written");
}

}  // namespace vex::report
