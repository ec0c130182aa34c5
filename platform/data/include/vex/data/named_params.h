// Statements are written with named parameters (":Name"); libpq takes "$n" placeholders. The
// rewrite looks only at code, so ":Subject" inside a literal, a quoted identifier, a
// dollar-quoted body or a comment stays text, and "::type" casts stay casts.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vex/data/value.h"

namespace vex::data {

struct ParsedSql {
  std::string text;                 // with $1, $2, ... in place of the names
  std::vector<std::string> params;  // the name of $n at index n - 1; a repeated name reuses its number
};

ParsedSql ParseNamedParameters(std::string_view sql);

// Parameter values by name, compared without regard to case.
class NamedValues {
 public:
  NamedValues() = default;
  NamedValues(std::initializer_list<std::pair<std::string, Value>> values);

  void Set(std::string_view name, Value value);  // replaces a value of the same name
  const Value* Find(std::string_view name) const;
  bool empty() const { return values_.empty(); }

 private:
  std::vector<std::pair<std::string, Value>> values_;
};

// The values of a parsed statement's parameters in $n order; raises DataError naming a
// parameter that has no value.
std::vector<Value> BindParameters(const ParsedSql& sql, const NamedValues& values);

}  // namespace vex::data
