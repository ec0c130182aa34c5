// The server's sentences on what became of the help call a number names: one definition for the
// server that writes them and the client that reads them back to tell them in its language. The
// numbers come as text, so that the client can lay the sentences out with its placeholders.
#pragma once

#include <string>
#include <string_view>

namespace vex::lib {

// "Help call 10003 was deleted"
std::string HelpcallDeletedText(std::string_view number);
// "There is no help call 10003"
std::string NoHelpcallText(std::string_view number);
// "Help call 10003 was merged into help call 10004", and the same with what became of that call
// since: ", which was deleted" or ", which no longer exists".
std::string HelpcallMergedText(std::string_view number, std::string_view into);
std::string HelpcallMergedIntoDeletedText(std::string_view number, std::string_view into);
std::string HelpcallMergedIntoMissingText(std::string_view number, std::string_view into);

}  // namespace vex::lib
