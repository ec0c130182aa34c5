// A small PostgreSQL lexer that tells code apart from string literals, quoted identifiers,
// dollar-quoted bodies and comments, so that comment removal, batch cutting and named
// parameters never look inside data.
#pragma once

#include <string_view>
#include <vector>

namespace vex::data {

enum class SqlSegmentKind {
  kCode,
  kStringLiteral,     // '...', E'...' (with backslash escapes)
  kQuotedIdentifier,  // "..."
  kDollarBody,        // $tag$...$tag$
  kLineComment,       // -- up to the line end (the line break stays code)
  kBlockComment,      // /* ... */, nested
};

struct SqlSegment {
  SqlSegmentKind kind;
  std::string_view text;
};

// Consecutive segments covering the whole text. An unterminated literal or body runs to the end;
// an unterminated block comment raises DataError.
std::vector<SqlSegment> ScanSql(std::string_view sql);

}  // namespace vex::data
