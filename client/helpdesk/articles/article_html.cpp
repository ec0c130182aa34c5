/*
 * Finds the body element in an article's HTML by case-insensitive text search, without parsing,
 * and returns what lies between the body's start tag and "</body>", or the whole text when no body
 * is found.
 */
#include "client/helpdesk/articles/article_html.h"

#include "vex/lib/text.h"

namespace vex::client {
namespace {

struct BodyPlace {
  std::size_t start = std::string_view::npos;    // of "<body"
  std::size_t content = std::string_view::npos;  // after the start tag's ">"
  std::size_t end = std::string_view::npos;      // of "</body>"
};

// "<body" followed by ">" or a blank, so that "<bodyx" is no body.
BodyPlace FindBody(std::string_view html) {
  BodyPlace place;
  for (std::size_t from = 0;;) {
    // SearchText gives a 1-based position and 0 for none, as the test and the -1 below show:
    // "<body>" at index 0 is found as 1, so at is 0.
    const std::size_t found = lib::SearchText("<body", html.substr(from), lib::kSearchIgnoreCase);
    if (found == 0) return place;
    const std::size_t at = from + found - 1;
    const std::size_t after = at + 5;
    // Only '>', a word break or '/' after the name make a body tag; "<bodyx" moves the search past
    // it, and a "<body" that ends the text is no body.
    if (after < html.size() && (html[after] == '>' || lib::IsWordBreak(html[after]) || html[after] == '/')) {
      place.start = at;
      break;
    }
    from = after;
  }
  // A start tag with no '>' makes content the text's size, so the result is empty.
  const std::size_t close = html.find('>', place.start);
  place.content = close == std::string_view::npos ? html.size() : close + 1;
  const std::size_t end = lib::SearchText("</body>", html.substr(place.content), lib::kSearchIgnoreCase);
  if (end != 0) place.end = place.content + end - 1;
  return place;
}

}  // namespace

// Example: "<body>Hi</body>" gives start 0, content 6 and end 8, so the result is "Hi"; "<p>x</p>"
// has no body and comes back whole.
std::string HtmlBodyContent(std::string_view html) {
  const BodyPlace body = FindBody(html);
  if (body.start == std::string_view::npos) return std::string(html);
  // Without "</body>" the content runs to the end of the text.
  const std::size_t end = body.end == std::string_view::npos ? html.size() : body.end;
  return std::string(html.substr(body.content, end - body.content));
}

}  // namespace vex::client
