#include "vex/lib/parsed_html.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace vex::lib {

namespace {

// Deeper than any page a person writes; the parser slows with depth squared and frees its tree
// recursively, so hostile nesting would hang or crash it.
constexpr int kMaxDepth = 400;

bool NameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// How deep the start tags nest, counted roughly (every start tag that is not closed by "/>" or
// by its end tag counts): enough to find hostile nesting before the parser sees it.
int MarkupDepth(std::string_view html) {
  int depth = 0;
  int deepest = 0;
  for (std::size_t at = html.find('<'); at != std::string_view::npos && at + 1 < html.size();
       at = html.find('<', at + 1)) {
    const bool end = html[at + 1] == '/';
    if (!NameStart(html[at + (end ? 2 : 1)])) continue;
    const std::size_t close = html.find('>', at);
    if (close == std::string_view::npos) break;
    if (end) {
      depth = std::max(0, depth - 1);
    } else if (html[close - 1] != '/') {
      deepest = std::max(deepest, ++depth);
    }
    at = close;
  }
  return deepest;
}

// The text outside the tags, its character references kept: what is left of a page nested too
// deep to parse.
std::string TextWithoutMarkup(std::string_view html) {
  std::string text;
  std::size_t at = 0;
  while (at < html.size()) {
    const std::size_t open = html.find('<', at);
    text += html.substr(at, open - at);
    if (open == std::string_view::npos) break;
    const std::size_t close = html.find('>', open);
    if (close == std::string_view::npos) break;
    at = close + 1;
  }
  return text;
}

GumboOutput* Parse(std::string_view html) {
  if (MarkupDepth(html) <= kMaxDepth) return gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
  const std::string text = TextWithoutMarkup(html);
  return gumbo_parse_with_options(&kGumboDefaultOptions, text.data(), text.size());
}

}  // namespace

ParsedHtml::ParsedHtml(std::string_view html) : output_(Parse(html)) {}

ParsedHtml::~ParsedHtml() { gumbo_destroy_output(&kGumboDefaultOptions, output_); }

const GumboNode* ParsedHtml::Child(const GumboNode* parent, std::string_view name) {
  const GumboVector& children = parent->v.element.children;
  for (unsigned i = 0; i < children.length; ++i) {
    const auto* child = static_cast<const GumboNode*>(children.data[i]);
    if (ElementName(child) == name) return child;
  }
  return nullptr;
}

std::string_view ElementName(const GumboNode* node) {
  if ((node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE) ||
      node->v.element.tag == GUMBO_TAG_UNKNOWN)
    return {};
  return gumbo_normalized_tagname(node->v.element.tag);
}

const char* AttributeValue(const GumboNode* element, const char* name) {
  const GumboAttribute* attribute = gumbo_get_attribute(&element->v.element.attributes, name);
  return attribute == nullptr ? nullptr : attribute->value;
}

void AppendEscaped(std::string& out, std::string_view text, bool attribute) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '"' && attribute) {
      out += "&quot;";
    } else if (c == '\xC2' && !attribute && i + 1 < text.size() && text[i + 1] == '\xA0') {
      out += "&nbsp;";
      ++i;
    } else {
      out += c;
    }
  }
}

std::string TextContent(const GumboNode* element) {
  std::string text;
  // Iterative: hostile input may nest deeper than the stack allows.
  std::vector<const GumboNode*> pending{element};
  while (!pending.empty()) {
    const GumboNode* node = pending.back();
    pending.pop_back();
    if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA) {
      text += node->v.text.text;
    } else if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE) {
      const GumboVector& children = node->v.element.children;
      for (unsigned i = children.length; i > 0; --i)
        pending.push_back(static_cast<const GumboNode*>(children.data[i - 1]));
    }
  }
  return text;
}

}  // namespace vex::lib
