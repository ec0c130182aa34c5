/*
 * Reads a document's body colours, background picture and link targets, and writes the colours and
 * picture back as a body start tag. A single table maps each body attribute name to its HtmlPage
 * field through a member pointer, so reading and writing cover the same six attributes in the same
 * order.
 */
#include "client/helpdesk/htmleditor/html_page.h"

#include <vector>

#include "vex/lib/parsed_html.h"

namespace vex::client {
namespace {

struct BodyAttribute {
  const char* name;
  std::string HtmlPage::*value;
};

constexpr BodyAttribute kBodyAttributes[] = {
    {"text", &HtmlPage::text_color},          {"link", &HtmlPage::link_color},
    {"vlink", &HtmlPage::visited_link_color}, {"alink", &HtmlPage::active_link_color},
    {"bgcolor", &HtmlPage::background_color}, {"background", &HtmlPage::background_picture}};

}  // namespace

HtmlPage ReadHtmlPage(std::string_view html) {
  HtmlPage page;
  const lib::ParsedHtml parsed(html);
  const GumboNode* body = parsed.Body();
  // A document without a body yields an empty page.
  if (body == nullptr) return page;
  for (const BodyAttribute& attribute : kBodyAttributes)
    if (const char* value = lib::AttributeValue(body, attribute.name)) page.*attribute.value = value;
  // Visits every element under the body, depth first, using an explicit stack instead of
  // recursion; only links that carry both an href and a target are recorded.
  std::vector<const GumboNode*> pending{body};
  while (!pending.empty()) {
    const GumboNode* node = pending.back();
    pending.pop_back();
    if (node->type != GUMBO_NODE_ELEMENT) continue;
    if (lib::ElementName(node) == "a") {
      const char* href = lib::AttributeValue(node, "href");
      const char* target = lib::AttributeValue(node, "target");
      if (href != nullptr && target != nullptr) page.link_targets.emplace(href, target);
    }
    const GumboVector& children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) pending.push_back(static_cast<const GumboNode*>(children.data[i]));
  }
  return page;
}

std::string BodyTag(const HtmlPage& page) {
  std::string tag = "<body";
  for (const BodyAttribute& attribute : kBodyAttributes) {
    const std::string& value = page.*attribute.value;
    // Unset values are left out, so an empty page gives just "<body>".
    if (value.empty()) continue;
    tag += ' ';
    tag += attribute.name;
    tag += "=\"";
    // The value is escaped before it goes between the quotes.
    lib::AppendEscaped(tag, value, true);
    tag += '"';
  }
  return tag + '>';
}

}  // namespace vex::client
