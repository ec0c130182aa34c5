/*
 * Splits SQL text into segments of plain code, line and block comments, single-quoted literals,
 * double-quoted identifiers and dollar-quoted bodies, each a view into the input. ScanSql walks
 * the text once and, at each opening character, calls a helper that finds where the run ends; emit
 * flushes pending code before each special segment, so joining all segment texts gives back the
 * input. Unterminated quotes and dollar bodies run to the end of the text, while an unterminated
 * block comment throws DataError.
 */
#include "vex/data/sql_scanner.h"

#include "vex/data/errors.h"

namespace vex::data {

namespace {

// Bytes of 0x80 and above count as identifier characters, so multibyte UTF-8 letters join
// identifiers.
bool IsIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool IsIdentifierStart(char c) {
  return IsIdentifierChar(c) && !(c >= '0' && c <= '9');
}

// End of a quoted run starting at the opening quote; a doubled quote stays inside.
std::size_t EndOfQuoted(std::string_view sql, std::size_t open, char quote, bool backslash_escapes) {
  std::size_t i = open + 1;
  while (i < sql.size()) {
    // The byte after a backslash is passed over, so \' does not close an E'' literal; if that step
    // passes the end, the run ends at the end of the text.
    if (backslash_escapes && sql[i] == '\\') {
      i += 2;
    } else if (sql[i] == quote) {
      if (i + 1 < sql.size() && sql[i + 1] == quote) {
        i += 2;
      } else {
        return i + 1;
      }
    } else {
      ++i;
    }
  }
  return sql.size();
}

// Length of a dollar-quote tag ("$tag$" or "$$") starting at i, or 0.
std::size_t DollarTagLength(std::string_view sql, std::size_t i) {
  if (i > 0 && IsIdentifierChar(sql[i - 1])) return 0;  // part of an identifier such as a$b
  std::size_t j = i + 1;
  // A '$' followed by a digit or other non-identifier byte, as in $1, starts no tag.
  if (j < sql.size() && !IsIdentifierStart(sql[j]) && sql[j] != '$') return 0;  // $1
  while (j < sql.size() && IsIdentifierChar(sql[j])) ++j;
  // For "$tag$" starting at i the length is 5; with no closing '$' there is no tag.
  return j < sql.size() && sql[j] == '$' ? j - i + 1 : 0;
}

std::size_t EndOfBlockComment(std::string_view sql, std::size_t open) {
  int depth = 0;
  std::size_t i = open;
  while (i + 1 < sql.size()) {
    if (sql[i] == '/' && sql[i + 1] == '*') {
      ++depth;
      i += 2;
    } else if (sql[i] == '*' && sql[i + 1] == '/') {
      i += 2;
      if (--depth == 0) return i;
    } else {
      ++i;
    }
  }
  throw DataError("Invalid SQL - unable to parse SQL Script");
}

}  // namespace

std::vector<SqlSegment> ScanSql(std::string_view sql) {
  std::vector<SqlSegment> segments;
  std::size_t code_start = 0;
  auto emit = [&](SqlSegmentKind kind, std::size_t start, std::size_t end) {
    if (code_start < start) segments.push_back({SqlSegmentKind::kCode, sql.substr(code_start, start - code_start)});
    segments.push_back({kind, sql.substr(start, end - start)});
    code_start = end;
  };
  std::size_t i = 0;
  while (i < sql.size()) {
    const char c = sql[i];
    const char next = i + 1 < sql.size() ? sql[i + 1] : '\0';
    std::size_t end = i;
    SqlSegmentKind kind = SqlSegmentKind::kCode;
    if (c == '-' && next == '-') {
      // The newline is left out of the comment and begins the next code segment.
      end = sql.find('\n', i);
      if (end == std::string_view::npos) end = sql.size();
      kind = SqlSegmentKind::kLineComment;
    } else if (c == '/' && next == '*') {
      end = EndOfBlockComment(sql, i);
      kind = SqlSegmentKind::kBlockComment;
    } else if (c == '\'') {
      // E'...' takes backslash escapes; the E is a prefix only when it does not end a word.
      const bool escaped = i > 0 && (sql[i - 1] == 'E' || sql[i - 1] == 'e') &&
                           (i < 2 || !IsIdentifierChar(sql[i - 2]));
      end = EndOfQuoted(sql, i, '\'', escaped);
      kind = SqlSegmentKind::kStringLiteral;
      if (escaped) --i;  // the prefix belongs to the literal
    } else if (c == '"') {
      end = EndOfQuoted(sql, i, '"', false);
      kind = SqlSegmentKind::kQuotedIdentifier;
    } else if (c == '$') {
      if (const std::size_t tag = DollarTagLength(sql, i); tag > 0) {
        // The body ends at the next occurrence of the same tag, as in $fn$ ... $fn$, and the
        // closing tag belongs to the segment.
        const std::size_t close = sql.find(sql.substr(i, tag), i + tag);
        end = close == std::string_view::npos ? sql.size() : close + tag;
        kind = SqlSegmentKind::kDollarBody;
      }
    }
    // Plain code advances one byte at a time; a special segment jumps to its end.
    if (kind == SqlSegmentKind::kCode) {
      ++i;
    } else {
      emit(kind, i, end);
      i = end;
    }
  }
  // Code after the last special segment is flushed here, since emit only flushes code that comes
  // before one.
  if (code_start < sql.size()) segments.push_back({SqlSegmentKind::kCode, sql.substr(code_start)});
  return segments;
}

}  // namespace vex::data
