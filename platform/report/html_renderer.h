// Pages as one HTML document: text, rich text in its safe subset and check boxes placed as on
// paper, every data text escaped, each page with links to the one before and after.
#pragma once

#include "platform/report/page_model.h"
#include "platform/report/pdf_renderer.h"

namespace vex::report {

std::string EscapeHtml(std::string_view text);
// A text for a single-quoted CSS string; the HTML around it still needs EscapeHtml.
std::string EscapeCssString(std::string_view text);

class HtmlRenderer : public PageSink {
 public:
  explicit HtmlRenderer(OutputWriter writer) : writer_(std::move(writer)) {}

  void Begin(const PageSetup& page, const std::string& title, int page_count) override;
  void Write(const Page& page) override;
  void End() override;

 private:
  OutputWriter writer_;
  std::string buffer_;
};

}  // namespace vex::report
