/*
 * Converts registry text for the software walk: Windows Installer product codes into the packed
 * form the Installer tree files them under, and eight-digit install dates into dashed form. Both
 * work on character positions alone and never throw; malformed input gives short or empty text.
 */
#include "audit_conversions.h"

#include <algorithm>
#include <chrono>

#include "text_util.h"

namespace vex::sysinfo {
namespace {

// Positions past the end give fewer characters, never a fault.
std::string_view slice(std::string_view text, std::size_t start, std::size_t length) {
  // Clamping the start keeps substr from throwing std::out_of_range; substr already shortens a
  // length that runs past the end.
  return start < text.size() ? text.substr(start, length) : std::string_view{};
}

std::string reversed(std::string_view text) { return std::string(text.rbegin(), text.rend()); }

std::string pairsSwapped(std::string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); i += 2) result += reversed(text.substr(i, 2));
  return result;
}

}  // namespace

std::string packedProductCode(std::string_view productCode) {
  // Example: "{12345678-ABCD-EF01-2345-6789ABCDEF01}" gives "87654321" + "DCBA" + "10FE" + "3254"
  // + "7698BADCFE10". The brace and dash positions 0, 9, 14, 19, 24 and 37 are skipped.
  return reversed(slice(productCode, 1, 8)) + reversed(slice(productCode, 10, 4)) +
         reversed(slice(productCode, 15, 4)) + pairsSwapped(slice(productCode, 20, 4)) +
         pairsSwapped(slice(productCode, 25, 12));
}

std::string formatInstallDate(std::string_view text) {
  if (text.size() != 8 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return {};
  const auto year = parseInteger(text.substr(0, 4)).value_or(0);
  const auto month = parseInteger(text.substr(4, 2)).value_or(0);
  const auto day = parseInteger(text.substr(6, 2)).value_or(0);
  const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(year)),
                                         std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  // std::chrono accepts year 0, so "00000101" passes date.ok() and needs the year check; a month
  // 13 or a day past the month's end fails ok().
  if (year < 1 || !date.ok()) return {};
  return std::string(text.substr(0, 4)) + "-" + std::string(text.substr(4, 2)) + "-" + std::string(text.substr(6, 2));
}

}  // namespace vex::sysinfo
