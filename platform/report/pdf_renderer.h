// Pages drawn into a PDF through cairo, fonts embedded as subsets; each page is drawn and
// written out as it comes, so the document's memory is the output itself.
#pragma once

#include <functional>
#include <string_view>

#include "platform/report/page_model.h"
#include "platform/report/text_shaper.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace vex::report {

using OutputWriter = std::function<void(std::string_view bytes)>;

class PdfRenderer : public PageSink {
 public:
  PdfRenderer(const TextShaper& shaper, OutputWriter writer);
  ~PdfRenderer() override;

  void Begin(const PageSetup& page, const std::string& title, int page_count) override;
  void Write(const Page& page) override;
  void End() override;

 private:
  const TextShaper& shaper_;
  OutputWriter writer_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cairo_ = nullptr;
};

}  // namespace vex::report
