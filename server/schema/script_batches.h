// Cuts a schema script into its batches.
#pragma once

#include <string_view>
#include <vector>

namespace vex::schema {

// The batches of the script: the texts between lines that hold only the word GO (any case,
// blanks around it allowed), trimmed; empty batches are left out. The schema scripts keep GO
// to those lines, so the server's script runner, which cuts at every whole word GO, finds the
// same batches.
std::vector<std::string_view> SplitScriptBatches(std::string_view script);

}  // namespace vex::schema
