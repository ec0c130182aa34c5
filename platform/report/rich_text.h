// The safe subset of rich text: b, i, u (and strong, em), br and p, without attributes; any
// other markup is kept as literal text, so nothing of it reaches a renderer as markup.
#pragma once

#include <string_view>
#include <vector>

#include "platform/report/page_model.h"

namespace vex::report {

std::vector<TextRun> ParseRichText(std::string_view text);

}  // namespace vex::report
