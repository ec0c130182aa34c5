/*
 * Rewrites SQL with :name parameters into PostgreSQL's $n form and binds values to them by name.
 * ParseNamedParameters rewrites only the code segments that ScanSql finds and copies the other
 * segments unchanged. It records each distinct name once, without regard to case, in order of
 * first use. BindParameters then takes the values from a NamedValues in that order, so the nth
 * value fills $n.
 */
#include "vex/data/named_params.h"

#include "vex/data/errors.h"
#include "vex/data/names.h"
#include "vex/data/sql_scanner.h"

namespace vex::data {

namespace {

bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }

std::size_t NumberOf(std::vector<std::string>& params, std::string_view name) {
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (EqualsIgnoringCase(params[i], name)) return i + 1;
  }
  params.emplace_back(name);
  return params.size();
}

void RewriteCode(std::string_view code, ParsedSql& out) {
  std::size_t i = 0;
  while (i < code.size()) {
    const char c = code[i];
    // Checked before names, so a cast such as ::int and an assignment := keep their colons.
    if (c == ':' && i + 1 < code.size() && (code[i + 1] == ':' || code[i + 1] == '=')) {
      out.text.append(code.substr(i, 2));  // a cast or an assignment
      i += 2;
    } else if (c == ':' && i + 1 < code.size() && IsNameStart(code[i + 1])) {
      std::size_t end = i + 1;
      while (end < code.size() && IsNameChar(code[end])) ++end;
      out.text += '$';
      // Repeated names reuse their number: ":Id OR :id AND :Name" becomes "$1 OR $1 AND $2", with
      // params Id and Name. A colon before anything else is copied as it is.
      out.text += std::to_string(NumberOf(out.params, code.substr(i + 1, end - i - 1)));
      i = end;
    } else {
      out.text += c;
      ++i;
    }
  }
}

}  // namespace

ParsedSql ParseNamedParameters(std::string_view sql) {
  ParsedSql out;
  out.text.reserve(sql.size());
  for (const SqlSegment& segment : ScanSql(sql)) {
    if (segment.kind == SqlSegmentKind::kCode) {
      RewriteCode(segment.text, out);
    } else {
      out.text.append(segment.text);
    }
  }
  return out;
}

NamedValues::NamedValues(std::initializer_list<std::pair<std::string, Value>> values) {
  for (const auto& [name, value] : values) Set(name, value);
}

// A later Set of the same name in any case replaces the value and keeps the first spelling; in the
// constructor, the last duplicate wins.
void NamedValues::Set(std::string_view name, Value value) {
  for (auto& [n, v] : values_) {
    if (EqualsIgnoringCase(n, name)) {
      v = std::move(value);
      return;
    }
  }
  values_.emplace_back(std::string(name), std::move(value));
}

const Value* NamedValues::Find(std::string_view name) const {
  for (const auto& [n, v] : values_) {
    if (EqualsIgnoringCase(n, name)) return &v;
  }
  return nullptr;
}

std::vector<Value> BindParameters(const ParsedSql& sql, const NamedValues& values) {
  std::vector<Value> bound;
  bound.reserve(sql.params.size());
  for (const std::string& name : sql.params) {
    const Value* value = values.Find(name);
    if (value == nullptr) throw DataError("No value for parameter \"" + name + "\"");
    bound.push_back(*value);
  }
  return bound;
}

}  // namespace vex::data
