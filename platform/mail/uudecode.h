// Files carried uuencoded inside a text ("begin 644 name" ... "end").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vex::mail {

struct UuFile {
  std::string name;
  std::string data;
};

// Takes every complete uuencoded block out of `text` and answers its files in order; a block
// without its "end" line stays in the text.
std::vector<UuFile> ExtractUuFiles(std::string& text);

}  // namespace vex::mail
