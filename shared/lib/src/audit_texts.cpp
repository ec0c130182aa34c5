/*
 * Reshapes texts read during a machine audit. A braced product code is packed by reversing or
 * pair-swapping its hex groups, and an eight-digit install date is checked and then written with
 * hyphens. IsDateDigits gates FormatInstallDate, which gives an empty text for anything it
 * refuses.
 */
#include "vex/lib/audit_texts.h"

#include "vex/lib/date_time.h"

namespace vex::lib {
namespace {

// The part of the text from the 0-based position, of at most `length` characters.
std::string_view Part(std::string_view text, std::size_t position, std::size_t length) {
  // A position past the end gives an empty part, so a short or empty code yields shorter groups
  // instead of substr throwing.
  return position < text.size() ? text.substr(position, length) : std::string_view();
}

std::string Reversed(std::string_view group) { return std::string(group.rbegin(), group.rend()); }

std::string PairsSwapped(std::string_view group) {
  std::string result;
  for (std::size_t at = 0; at < group.size(); at += 2) result += Reversed(group.substr(at, 2));
  return result;
}

int Digits(std::string_view text) {
  int value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

// Example: "{12345678-ABCD-EF01-2345-6789ABCDEF01}" becomes "87654321" + "DCBA" + "10FE" + "3254"
// + "7698BADCFE10".
std::string PackedProductCode(std::string_view productCode) {
  // Positions in "{12345678-ABCD-EF01-2345-6789ABCDEF01}".
  return Reversed(Part(productCode, 1, 8)) + Reversed(Part(productCode, 10, 4)) + Reversed(Part(productCode, 15, 4)) +
         PairsSwapped(Part(productCode, 20, 4)) + PairsSwapped(Part(productCode, 25, 12));
}

bool IsDateDigits(std::string_view text) {
  // The all-digit test comes first and && stops on failure, so Digits only ever sees digit
  // characters.
  return text.size() == 8 && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }) &&
         IsValidDate(Digits(text.substr(0, 4)), Digits(text.substr(4, 2)), Digits(text.substr(6, 2)));
}

std::string FormatInstallDate(std::string_view text) {
  if (!IsDateDigits(text)) return {};
  return std::string(text.substr(0, 4)) + "-" + std::string(text.substr(4, 2)) + "-" + std::string(text.substr(6, 2));
}

}  // namespace vex::lib
