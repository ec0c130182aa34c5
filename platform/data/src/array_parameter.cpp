#include "vex/data/array_parameter.h"

#include "parameter_text.h"
#include "vex/data/errors.h"

namespace vex::data {

Value ArrayParameter(const std::vector<Value>& values) {
  std::string array = "{";
  array.reserve(values.size() * 16);
  for (const Value& value : values) {
    if (array.size() > 1) array += ',';
    if (value.IsNull()) {
      array += "NULL";
      continue;
    }
    if (value.Holds<Blob>()) throw DataError("A blob cannot travel in an array parameter");
    // Every element quoted, so that blanks, commas, braces and the word NULL stay text.
    array += '"';
    for (const char c : ParameterText(value)) {
      if (c == '"' || c == '\\') array += '\\';
      array += c;
    }
    array += '"';
  }
  return array + "}";
}

}  // namespace vex::data
