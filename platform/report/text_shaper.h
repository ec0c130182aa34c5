// Pango text for one run: its own font map and context, at a resolution where one unit is a
// millimetre, with metric hinting off so that what the layout measures is what the PDF draws.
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

 private:
  PangoFontMap* font_map_;
  PangoContext* context_;
};

// The runs' text joined, for outputs without styles.
std::string PlainText(const std::vector<TextRun>& runs);

}  // namespace vex::report
