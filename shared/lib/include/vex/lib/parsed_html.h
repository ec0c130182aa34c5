// An HTML text parsed as a browser parses it (gumbo), for the safe form of HTML and the readers of
// a page's own values.
#pragma once

#include <gumbo.h>

#include <string>
#include <string_view>

namespace vex::lib {

class ParsedHtml {
 public:
  explicit ParsedHtml(std::string_view html);
  ~ParsedHtml();
  ParsedHtml(const ParsedHtml&) = delete;
  ParsedHtml& operator=(const ParsedHtml&) = delete;

  // The <head> and <body> elements the parser always makes; null for a frameset page's body.
  const GumboNode* Head() const { return Child(output_->root, "head"); }
  const GumboNode* Body() const { return Child(output_->root, "body"); }

 private:
  static const GumboNode* Child(const GumboNode* parent, std::string_view name);
  GumboOutput* output_;
};

// The element's lower-case name; empty for a text node and for an element HTML does not know.
std::string_view ElementName(const GumboNode* node);

// The attribute's decoded value; null when the element has none of that name.
const char* AttributeValue(const GumboNode* element, const char* name);

// Appends the text escaped for HTML: "&", "<" and ">" always, the double quote in an attribute's
// value, and the no-break space as "&nbsp;" in text so that a reader of the source sees it.
void AppendEscaped(std::string& out, std::string_view text, bool attribute);

// The text the element holds, its descendants' texts joined.
std::string TextContent(const GumboNode* element);

}  // namespace vex::lib
