/*
 * Small text helpers for SQL: comparison without regard to case, trimming, identifier checks and
 * literal quoting.
 */
#include "vex/data/names.h"

#include <algorithm>

#include "vex/lib/text.h"

namespace vex::data {

namespace {
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) { return lib::SameText(a, b); }

bool IsPlainIdentifier(std::string_view text) {
  // An ASCII letter or underscore must come first, then digits are allowed too; dots, spaces and
  // quotes all fail.
  if (text.empty() || !IsLetter(text.front())) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return IsLetter(c) || IsDigit(c); });
}

std::string_view TrimBlanks(std::string_view text) { return lib::Trim(text); }

// Doubles each quote, so it's becomes 'it''s', the form that IsStringLiteral accepts.
std::string QuoteLiteral(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  out += '\'';
  return out;
}

}  // namespace vex::data
