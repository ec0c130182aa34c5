// Schema scripts: comments removed, batches cut at lines that hold only the word GO.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vex::data {

// Line comments go to their line end, block comments (nested) become one blank; literals,
// quoted identifiers and dollar-quoted bodies are kept whole. An unterminated block comment
// raises DataError "Invalid SQL - unable to parse SQL Script".
std::string RemoveSqlComments(std::string_view script);

// The trimmed, non-empty batches of a script in order. A batch ends at a line whose only word
// is GO (any case) outside literals and bodies; GOTO or CATEGORY never cut.
std::vector<std::string> SplitScriptBatches(std::string_view script);

}  // namespace vex::data
