// Pango text for one run: its own font map and context, at a resolution where one unit is a
// millimetre, with metric hinting and glyph position rounding off: at that resolution a rounded
// position moves a glyph by up to half a millimetre, so that letters run together or apart.
// What the layout measures is what the PDF draws.
#pragma once

#include <memory>

#include "platform/report/page_model.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoFontMap PangoFontMap;

namespace vex::report {

struct LayoutFree {
  void operator()(PangoLayout* layout) const;
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutFree>;

class TextShaper {
 public:
  TextShaper();
  ~TextShaper();
  TextShaper(const TextShaper&) = delete;
  TextShaper& operator=(const TextShaper&) = delete;

  // Wrapped text breaks at its width; other text stays on its lines and is cut at the box.
  LayoutPtr Layout(const TextItem& item) const;
  // The height the text needs, in millimetres.
  double Height(const TextItem& item) const;

  // Where each line of the laid-out text starts (a byte of the runs' joined text) and ends
  // (millimetres below the top of the text), in order.
  struct Line {
    std::size_t start = 0;
    double bottom = 0;
  };
  std::vector<Line> Lines(const TextItem& item) const;

 private:
  PangoFontMap* font_map_;
  PangoContext* context_;
};

// The runs' text joined, for outputs without styles.
std::string PlainText(const std::vector<TextRun>& runs);

// The runs between two bytes of their joined text, each run keeping its style.
std::vector<TextRun> SliceRuns(const std::vector<TextRun>& runs, std::size_t begin, std::size_t end);

}  // namespace vex::report
