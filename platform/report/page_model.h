// One laid-out page, in millimetres from the page's top left corner, as both renderers draw it.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/report/template_model.h"

namespace vex::report {

struct TextRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

struct TextItem {
  double x = 0, y = 0, width = 0, height = 0;
  std::vector<TextRun> runs;
  Font font;
  Align align = Align::kLeft;
  bool wrap = false;
};

struct LineItem {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, width = 0.3;
};

struct RectItem {
  double x = 0, y = 0, width = 0, height = 0, line_width = 0.3;
};

struct CheckItem {
  double x = 0, y = 0, size = 0;
  bool checked = false;
};

struct ImageItem {
  double x = 0, y = 0, width = 0, height = 0;
  std::shared_ptr<const std::string> png;
};

using PageItem = std::variant<TextItem, LineItem, RectItem, CheckItem, ImageItem>;

struct Page {
  int number = 0;  // from 1
  std::vector<PageItem> items;
};

// Where finished pages go, one at a time: a renderer, or the counting pass.
class PageSink {
 public:
  virtual ~PageSink() = default;
  virtual void Begin(const PageSetup& page, const std::string& title, int page_count) = 0;
  virtual void Write(const Page& page) = 0;
  virtual void End() = 0;
};

}  // namespace vex::report
