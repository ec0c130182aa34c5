/*
 * Builds the messages about help calls that were deleted, never existed, or were merged into
 * another call. The merged variants extend HelpcallMergedText, so all three share one leading
 * sentence.
 */
#include "vex/lib/helpcall_texts.h"

namespace vex::lib {

std::string HelpcallDeletedText(std::string_view number) { return "Help call " + std::string(number) + " was deleted"; }

std::string NoHelpcallText(std::string_view number) { return "There is no help call " + std::string(number); }

std::string HelpcallMergedText(std::string_view number, std::string_view into) {
  return "Help call " + std::string(number) + " was merged into help call " + std::string(into);
}

std::string HelpcallMergedIntoDeletedText(std::string_view number, std::string_view into) {
  return HelpcallMergedText(number, into) + ", which was deleted";
}

std::string HelpcallMergedIntoMissingText(std::string_view number, std::string_view into) {
  return HelpcallMergedText(number, into) + ", which no longer exists";
}

}  // namespace vex::lib
