/*
 * Builds the SQL that reads one page of a query's rows in a fixed order, and the helpers that
 * check, rename and reverse an ORDER BY list. Order text is cut on commas into items and each item
 * into blank-separated words, all as views into the caller's string, so a rewrite keeps the
 * spacing around each word. PagedSelectSQL chains the helpers: it supplies a default order,
 * validates it, appends an Id key, renames keyed fields to columns, then wraps the query in a
 * LIMIT/OFFSET window that is read forward or backward.
 */
#include "vex/data/paged_select.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "vex/data/errors.h"
#include "vex/data/names.h"
#include "vex/lib/text.h"

namespace vex::data {

namespace {

// Commas are not looked for inside quotes or parentheses; "a, b" gives "a" and " b" with the blank
// kept, and an empty text or a trailing comma yields an empty item, so the result always holds at
// least one item.
std::vector<std::string_view> SplitItems(std::string_view order_by) {
  std::vector<std::string_view> items;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = order_by.find(',', start);
    // On the last item the length is npos, which substr clamps to the rest of the text.
    items.push_back(order_by.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) return items;
    start = comma + 1;
  }
}

// Any byte at or below 32, such as a space, tab or newline, separates words; an item made only of
// blanks gives no words.
std::vector<std::string_view> Words(std::string_view item) {
  std::vector<std::string_view> words;
  std::size_t pos = 0;
  while (pos < item.size()) {
    while (pos < item.size() && static_cast<unsigned char>(item[pos]) <= 32) ++pos;
    const std::size_t start = pos;
    while (pos < item.size() && static_cast<unsigned char>(item[pos]) > 32) ++pos;
    if (pos > start) words.push_back(item.substr(start, pos - start));
  }
  return words;
}

bool IsDirection(std::string_view word) {
  return EqualsIgnoringCase(word, "ASC") || EqualsIgnoringCase(word, "DESC");
}

// Accepts 1 to 9999 written without a leading zero, so "0", "012" and "10000" are refused.
bool IsColumnNumber(std::string_view word) {
  if (word.empty() || word.size() > 4 || word.front() == '0') return false;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Calls front() on each item's words, so the order must already have passed ValidateOrderBy, which
// refuses items without words; the match on Id ignores case.
bool OrdersById(std::string_view order_by) {
  for (std::string_view item : SplitItems(order_by)) {
    if (EqualsIgnoringCase(Words(item).front(), "Id")) return true;
  }
  return false;
}

// The order with each item that names a keyed field naming its column.
std::string KeyedOrder(std::string_view order_by, std::span<const OrderKey> keys) {
  std::string out;
  for (std::string_view item : SplitItems(order_by)) {
    if (!out.empty()) out += ',';
    const std::string_view name = Words(item).front();
    const auto key =
        std::find_if(keys.begin(), keys.end(), [&](const OrderKey& k) { return EqualsIgnoringCase(k.field, name); });
    if (key == keys.end()) {
      out.append(item);
      continue;
    }
    // at is the offset of the first word inside the item, so "  name DESC", with a key whose
    // column is "n_col", becomes "  n_col DESC"; the first key matching the field without case
    // wins.
    const std::size_t at = static_cast<std::size_t>(name.data() - item.data());
    out.append(item.substr(0, at)).append(key->column).append(item.substr(at + name.size()));
  }
  return out;
}

// Both numbers are printed as decimal digits, so nothing in the window needs quoting.
std::string Window(std::int64_t take, std::int64_t skip) {
  return " LIMIT " + std::to_string(take) + " OFFSET " + std::to_string(skip);
}

}  // namespace

// Each item must be one identifier or column number, optionally followed by ASC or DESC; a first
// word spelled ASC or DESC is refused, as is an empty item from "a,,b" or a trailing comma. The
// error quotes the whole order, not the failing item.
void ValidateOrderBy(std::string_view order_by) {
  for (std::string_view item : SplitItems(order_by)) {
    const std::vector<std::string_view> words = Words(item);
    const bool valid = (words.size() == 1 || (words.size() == 2 && IsDirection(words[1]))) &&
                       (IsPlainIdentifier(words[0]) || IsColumnNumber(words[0])) &&
                       !IsDirection(words[0]);
    if (!valid) throw FilterError("Invalid order " + lib::Quoted(order_by));
  }
}

// Column numbers bypass the known check, and empty items are passed over rather than refused.
void CheckOrderFields(std::string_view order_by, const std::function<bool(std::string_view)>& known) {
  for (std::string_view item : SplitItems(order_by)) {
    const std::vector<std::string_view> words = Words(item);
    if (!words.empty() && !IsColumnNumber(words[0]) && !known(words[0]))
      throw FilterError("The list has no field " + lib::Quoted(words[0]) + " to order by");
  }
}

// Reverses every item, writing the direction out when none is given: "a, b DESC" becomes "a DESC,
// b ASC".
std::string InvertOrderBy(std::string_view order_by) {
  std::string out;
  bool first = true;
  for (std::string_view item : SplitItems(order_by)) {
    if (!first) out += ',';
    first = false;
    const std::vector<std::string_view> words = Words(item);
    const std::string_view last = words.empty() ? std::string_view() : words.back();
    if (words.size() > 1 && IsDirection(last)) {
      const std::size_t at = static_cast<std::size_t>(last.data() - item.data());
      out.append(item.substr(0, at));
      out += EqualsIgnoringCase(last, "ASC") ? "DESC" : "ASC";
      out.append(item.substr(at + last.size()));
    } else {
      // No direction means ascending: make it explicit, reversed.
      const std::size_t end = last.empty() ? item.size()
                                           : static_cast<std::size_t>(last.data() - item.data()) + last.size();
      // end lies just after the item's last word, so the added DESC goes before any trailing
      // blanks; for an item of only blanks it is the item's size.
      out.append(item.substr(0, end));
      out += " DESC";
      out.append(item.substr(end));
    }
  }
  return out;
}

// Returns the text before the first SELECT with a blank appended, and the text from SELECT on;
// with no SELECT the prefix is a single blank. Outer parentheses are stripped only when the first
// ')' is the final character, so "(a) union (b)" keeps them. The match ignores case and word
// boundaries.
SplitStatement SplitSelect(std::string_view sql) {
  std::string_view text = TrimBlanks(sql);
  if (text.size() >= 2 && text.front() == '(' && text.find(')') == text.size() - 1) {
    text = text.substr(1, text.size() - 2);
  }
  for (std::size_t i = 0; i + 6 <= text.size(); ++i) {
    if (EqualsIgnoringCase(text.substr(i, 6), "SELECT")) {
      return {std::string(text.substr(0, i)) + " ", std::string(text.substr(i))};
    }
  }
  return {" ", std::string(text)};
}

// Pages count from 1: page_number times page_size is the end of the page, so page 0 reads no rows.
std::string PagedSelectSQL(std::string_view sql, std::int64_t page_number, std::int64_t page_size,
                           std::string_view order_by, std::int64_t total_rows, std::string_view columns,
                           std::span<const OrderKey> keys) {
  if (page_number < 0 || page_size < 0 || total_rows < 0) {
    throw FilterError("Invalid page " + std::to_string(page_number) + " of size " + std::to_string(page_size));
  }
  // Refuses any page whose page_number * page_size would overflow a 64-bit integer.
  if (page_size > 0 && page_number > std::numeric_limits<std::int64_t>::max() / page_size) {
    throw FilterError("Page " + std::to_string(page_number) + " of size " + std::to_string(page_size) +
                      " is out of range");
  }
  // A blank order sorts by the first column ascending.
  std::string order(TrimBlanks(order_by).empty() ? std::string_view("1 ASC") : order_by);
  ValidateOrderBy(order);
  // Id is added as a last key only when no item already orders by it; validation runs before, so
  // the added text is never checked.
  if (!OrdersById(order)) order += ", Id ASC";
  order = KeyedOrder(order, keys);
  // The page is the last `take` of the first `end` rows; it is read from whichever end of the
  // order is nearer, so that the last page costs what the first does.
  const std::int64_t end = std::min(page_number * page_size, total_rows);
  const std::int64_t take = std::min(page_size, end);
  const std::int64_t before = end - take, after = total_rows - end;
  const std::string rows = " SELECT " + std::string(columns) + " FROM ( " + std::string(sql) + " ) A ORDER BY ";
  // With 95 rows, page 9 of size 10 gives end 90, take 10, before 80, after 5, so it is read
  // backward with LIMIT 10 OFFSET 5; page 10 gives end 95, before 85, after 0.
  if (before <= after) return rows + order + Window(take, before);
  // The inner select reads the rows nearest the end in reversed order, and the outer ORDER BY puts
  // them back in the requested order; the column list applies only to the inner select.
  return " SELECT * FROM (" + rows + InvertOrderBy(order) + Window(take, after) + " ) C ORDER BY " + order;
}

}  // namespace vex::data
