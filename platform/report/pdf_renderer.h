// Pages drawn into a PDF through cairo, fonts embedded as subsets; each page is drawn and
// written out as it comes, so the document's memory is the output itself.
#pragma once

#include <exception>
#include <functional>
#include <string_view>

#include "platform/report/page_model.h"
#include "platform/report/text_shaper.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace vex::report {

using OutputWriter = std::function<void(std::string_view bytes)>;

// The writer's own exception (an output limit, a full disk) reaches the caller as it was raised.
class PdfRenderer : public PageSink {
 public:
  PdfRenderer(const TextShaper& shaper, OutputWriter writer);
  ~PdfRenderer() override;

  void Begin(const PageSetup& page, const std::string& title, int page_count) override;
  void Write(const Page& page) override;
  void End() override;

  struct Output {
    OutputWriter writer;
    std::exception_ptr error;
  };

 private:
  void Check();

  const TextShaper& shaper_;
  Output output_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cairo_ = nullptr;
};

}  // namespace vex::report
