/*
 * Rewrites untrusted HTML into a reduced form built only from listed elements, attributes,
 * addresses and style declarations. ParsedHtml parses the input, and SafeWriter walks the body
 * tree without recursion, escaping all text it writes. Dropped elements vanish with their content,
 * and unlisted ones are unwrapped so their content is kept. SafeHtml picks the frame: a whole
 * document with a title, a body element only, or a bare fragment. LinkTargets can supply a target
 * for links whose markup carries none.
 */
#include "vex/lib/safe_html.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <span>
#include <vector>

#include "vex/lib/parsed_html.h"

namespace vex::lib {
namespace {

using Names = std::span<const std::string_view>;

// Exact, case-sensitive membership. Gumbo hands over tag and attribute names in lower case, so the
// lists are written in lower case.
bool In(std::string_view name, Names names) { return std::find(names.begin(), names.end(), name) != names.end(); }
bool In(std::string_view name, std::initializer_list<std::string_view> names) {
  return In(name, Names(names.begin(), names.size()));
}

// Lower-cases byte by byte in the C locale sense; bytes of multi-byte characters pass through
// unchanged.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

// Elements left out with everything inside them: what runs, embeds, submits or styles the page.
constexpr std::string_view kDropped[] = {
    "script",   "style",    "iframe",   "frame",  "frameset", "object", "embed",  "applet",   "noscript", "noembed",
    "noframes", "template", "textarea", "select", "button",   "input",  "option", "optgroup", "datalist", "keygen",
    "meta",     "link",     "base",     "title",  "head",     "svg",    "math",   "audio",    "video",    "source",
    "track",    "canvas",   "map",      "area",   "param",    "dialog", "portal"};

// Attributes kept on every listed element besides its own; "style" is still filtered by SafeStyle.
constexpr std::string_view kCommonAttributes[] = {"align", "dir", "lang", "title", "style"};

// One listed element with the attributes it may keep on top of kCommonAttributes.
struct Allowed {
  std::string_view element;
  std::vector<std::string_view> attributes;  // beside the common ones
};

// Elements kept with their own attributes; any other element is left out but its content kept.
const std::vector<Allowed> kAllowed = {
    Allowed{"a", {"href", "name", "target"}},
    Allowed{"abbr", {}},
    Allowed{"address", {}},
    Allowed{"b", {}},
    Allowed{"big", {}},
    Allowed{"blockquote", {"cite"}},
    Allowed{"br", {"clear"}},
    Allowed{"caption", {"valign"}},
    Allowed{"center", {}},
    Allowed{"cite", {}},
    Allowed{"code", {}},
    Allowed{"col", {"span", "width", "valign"}},
    Allowed{"colgroup", {"span", "width", "valign"}},
    Allowed{"dd", {}},
    Allowed{"del", {}},
    Allowed{"dfn", {}},
    Allowed{"div", {}},
    Allowed{"dl", {}},
    Allowed{"dt", {}},
    Allowed{"em", {}},
    Allowed{"font", {"face", "size", "color"}},
    Allowed{"h1", {}},
    Allowed{"h2", {}},
    Allowed{"h3", {}},
    Allowed{"h4", {}},
    Allowed{"h5", {}},
    Allowed{"h6", {}},
    Allowed{"hr", {"width", "size", "noshade", "color"}},
    Allowed{"i", {}},
    Allowed{"img", {"src", "alt", "width", "height", "border", "hspace", "vspace"}},
    Allowed{"ins", {}},
    Allowed{"kbd", {}},
    Allowed{"li", {"type", "value"}},
    Allowed{"ol", {"type", "start"}},
    Allowed{"p", {}},
    Allowed{"pre", {}},
    Allowed{"q", {"cite"}},
    Allowed{"s", {}},
    Allowed{"samp", {}},
    Allowed{"small", {}},
    Allowed{"span", {}},
    Allowed{"strike", {}},
    Allowed{"strong", {}},
    Allowed{"sub", {}},
    Allowed{"sup", {}},
    Allowed{"table",
            {"border", "cellspacing", "cellpadding", "width", "bgcolor", "background", "bordercolor", "summary"}},
    Allowed{"tbody", {"valign"}},
    Allowed{"td",
            {"width", "height", "colspan", "rowspan", "bgcolor", "background", "bordercolor", "nowrap", "valign"}},
    Allowed{"tfoot", {"valign"}},
    Allowed{"th",
            {"width", "height", "colspan", "rowspan", "bgcolor", "background", "bordercolor", "nowrap", "valign"}},
    Allowed{"thead", {"valign"}},
    Allowed{"tr", {"bgcolor", "valign"}},
    Allowed{"tt", {}},
    Allowed{"u", {}},
    Allowed{"ul", {"type"}},
    Allowed{"var", {}},
};

// The body element is not in kAllowed; BodyTag keeps only these attributes on it, and none of the
// common ones.
constexpr std::string_view kBodyAttributes[] = {"bgcolor", "background", "text", "link", "vlink",
                                                "alink",   "style",      "dir",  "lang"};

// Listed elements written as a start tag alone. They are never pushed in Content, so no end tag is
// written and any children are skipped.
constexpr std::string_view kVoidElements[] = {"br", "hr", "img", "col"};

// Linear lookup; nullptr means the element is unwrapped or, for body, takes its own attribute
// list.
const Allowed* AllowedElement(std::string_view name) {
  for (const Allowed& allowed : kAllowed)
    if (allowed.element == name) return &allowed;
  return nullptr;
}

// An address browsers would follow: relative, or of a scheme that cannot run anything. A picture
// comes only from the web, from within the document (a data: address of a raster picture) or from
// a part of its mail (cid:): a path of the writer's computer, or one relative to a page the article
// may not be shown from, means nothing to anyone else. Answers the address as a browser reads it
// (tabs and line breaks removed, blanks and control characters trimmed), or nothing.
std::optional<std::string> SafeAddress(std::string_view value, bool picture) {
  std::string address;
  for (char c : value)
    if (c != '\t' && c != '\n' && c != '\r') address += c;
  const auto blank = [](unsigned char c) { return c <= 0x20; };
  while (!address.empty() && blank(address.back())) address.pop_back();
  address.erase(address.begin(), std::find_if_not(address.begin(), address.end(), blank));
  // An address is relative when it has no colon, or when '/', '?' or '#' comes before the first
  // colon. So "img/a:b.png" is relative, while "javascript:x" has the scheme "javascript".
  const std::size_t colon = address.find(':');
  const std::size_t path = address.find_first_of("/?#");
  if (colon == std::string::npos || (path != std::string::npos && path < colon))
    return picture ? std::nullopt : std::optional(address);
  const std::string scheme = Lower(std::string_view(address).substr(0, colon));
  if (picture) {
    if (In(scheme, {"http", "https", "cid"})) return address;
    // Only the first 16 characters after the colon are looked at for the media type.
    // "data:image/png;base64,..." passes, while "data:image/svg+xml,..." and "data:text/html,..."
    // do not.
    const std::string type = Lower(std::string_view(address).substr(colon + 1, 16));
    if (scheme == "data" && type.starts_with("image/") && !type.starts_with("image/svg")) return address;
    return std::nullopt;
  }
  // Link schemes are matched after lower-casing, so "HTTPS:" passes and "javascript:" or
  // "vbscript:" do not.
  if (In(scheme, {"http", "https", "mailto", "ftp"})) return address;
  return std::nullopt;
}

constexpr std::string_view kStyleProperties[] = {"color",
                                                 "background-color",
                                                 "font",
                                                 "font-family",
                                                 "font-size",
                                                 "font-weight",
                                                 "font-style",
                                                 "font-variant",
                                                 "text-align",
                                                 "text-decoration",
                                                 "text-indent",
                                                 "text-transform",
                                                 "vertical-align",
                                                 "white-space",
                                                 "line-height",
                                                 "letter-spacing",
                                                 "word-spacing",
                                                 "width",
                                                 "height",
                                                 "list-style-type",
                                                 "border-collapse",
                                                 "-qt-block-indent",
                                                 "-qt-list-indent",
                                                 "-qt-paragraph-type",
                                                 "-qt-list-number-prefix",
                                                 "-qt-list-number-suffix"};

// The prefix tests admit every margin, padding and border longhand, such as "border-left-color" or
// "margin-top".
bool SafeStyleProperty(std::string_view name) {
  return In(name, kStyleProperties) || name.starts_with("margin") || name.starts_with("padding") ||
         name.starts_with("border");
}

// A value of plain words, numbers, colours and quoted font names: nothing that loads, runs or
// escapes the declaration. rgb() and rgba() are the only functions.
bool SafeStyleValue(std::string_view value) {
  // Erases every "rgba(" and "rgb(" and then checks the rest character by character. An opening
  // parenthesis of any other function, ':', ';', '/', '\\', '<' and '@' all fail the check. For
  // "rgb(0, 0, 0)" the rest is "0, 0, 0)", which passes; "url(x)" fails on its '('.
  std::string rest = Lower(value);
  for (const std::string_view function : {"rgba(", "rgb("}) {
    for (std::size_t at = rest.find(function); at != std::string::npos; at = rest.find(function))
      rest.erase(at, function.size());
  }
  return std::all_of(rest.begin(), rest.end(), [](unsigned char c) {
    return std::isalnum(c) || c >= 0x80 ||
           std::string_view(" #%.,'\"-_!)+").find(static_cast<char>(c)) != std::string_view::npos;
  });
}

// Keeps each "name:value" declaration whose lower-cased name and trimmed value both pass, and
// writes them back as "name:value;". For "COLOR : red; position:absolute", the result is
// "color:red;". Declarations without a colon or with an empty value are dropped.
std::string SafeStyle(std::string_view style) {
  std::string safe;
  while (!style.empty()) {
    // find gives npos for the last declaration, and the min clamps that to the end of the text.
    const std::size_t end = std::min(style.find(';'), style.size());
    const std::string_view declaration = style.substr(0, end);
    // Removes the declaration and its ';'. When there is no ';', the min empties the text and ends
    // the loop.
    style.remove_prefix(std::min(end + 1, style.size()));
    const std::size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) continue;
    const auto trim = [](std::string_view text) {
      while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
      while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
      return text;
    };
    const std::string name = Lower(trim(declaration.substr(0, colon)));
    const std::string_view value = trim(declaration.substr(colon + 1));
    if (!SafeStyleProperty(name) || value.empty() || !SafeStyleValue(value)) continue;
    safe += name + ':' + std::string(value) + ';';
  }
  return safe;
}

// Accumulates the safe output in out_. The link target map is held by reference, so it must
// outlive the writer.
class SafeWriter {
 public:
  explicit SafeWriter(const LinkTargets& targets) : targets_(targets) {}

  // Moves the output out, so the writer holds no useful text afterwards.
  std::string Take() { return std::move(out_); }
  void Raw(std::string_view markup) { out_ += markup; }

  // Always writes a title element, empty when there is no head or no title in it. Only the first
  // title child is used, and its text is escaped.
  void Title(const GumboNode* head) {
    out_ += "<title>";
    if (head != nullptr) {
      const GumboVector& children = head->v.element.children;
      for (unsigned i = 0; i < children.length; ++i) {
        const auto* child = static_cast<const GumboNode*>(children.data[i]);
        if (ElementName(child) == "title") {
          Text(TextContent(child));
          break;
        }
      }
    }
    out_ += "</title>";
  }

  void BodyTag(const GumboNode* body) {
    out_ += "<body";
    if (body != nullptr) Attributes(body, "body");
    out_ += '>';
  }

  // Writes the safe form of the element's content, walking the tree without recursion.
  void Content(const GumboNode* element) {
    if (element == nullptr) return;
    struct Step {
      const GumboNode* element;
      unsigned next;
      std::string_view close;  // the end tag to write after the content, empty when unwrapped
    };
    std::vector<Step> steps{{element, 0, {}}};
    while (!steps.empty()) {
      Step& step = steps.back();
      const GumboVector& children = step.element->v.element.children;
      // All children are written, so the element is closed. Unwrapped elements and the starting
      // element have an empty close, so no end tag is written for them.
      if (step.next == children.length) {
        if (!step.close.empty()) out_ += "</" + std::string(step.close) + '>';
        steps.pop_back();
        continue;
      }
      // The index is advanced before the child is handled, so the step resumes at the next child
      // after any nested element finishes.
      const auto* child = static_cast<const GumboNode*>(children.data[step.next++]);
      if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE || child->type == GUMBO_NODE_CDATA) {
        Text(child->v.text.text);
        continue;
      }
      if (child->type != GUMBO_NODE_ELEMENT && child->type != GUMBO_NODE_TEMPLATE) continue;  // comments
      const std::string_view name = ElementName(child);
      // Elements from another namespace, such as content inside svg or math, are skipped with
      // their whole subtree, just like the dropped names.
      if (child->v.element.tag_namespace != GUMBO_NAMESPACE_HTML || In(name, kDropped)) continue;
      // An unlisted element, including an unknown tag whose name is empty, is unwrapped: its
      // children are written but the tag itself is not.
      if (AllowedElement(name) == nullptr) {
        steps.push_back({child, 0, {}});
        continue;
      }
      StartTag(child, name);
      if (!In(name, kVoidElements)) steps.push_back({child, 0, name});
    }
  }

 private:
  void StartTag(const GumboNode* element, std::string_view name) {
    out_ += '<';
    out_ += name;
    Attributes(element, name);
    out_ += '>';
    // The parser drops a line break right after <pre>: one written first keeps a leading one.
    const GumboVector& children = element->v.element.children;
    // Gumbo removes one newline right after <pre>. If the first text still starts with '\n', the
    // input had two, so writing one here keeps the visible blank line.
    if (name == "pre" && children.length > 0) {
      const auto* first = static_cast<const GumboNode*>(children.data[0]);
      if ((first->type == GUMBO_NODE_TEXT || first->type == GUMBO_NODE_WHITESPACE) && first->v.text.text[0] == '\n')
        out_ += '\n';
    }
  }

  // Writes only the kept attributes, in their input order. Addresses pass through SafeAddress,
  // style through SafeStyle, and target must be one of the four keywords. Anything that fails is
  // left out rather than emptied.
  void Attributes(const GumboNode* element, std::string_view name) {
    const Allowed* allowed = AllowedElement(name);
    const GumboVector& attributes = element->v.element.attributes;
    std::string_view href;
    bool has_target = false;
    for (unsigned i = 0; i < attributes.length; ++i) {
      const auto* attribute = static_cast<const GumboAttribute*>(attributes.data[i]);
      const std::string_view attribute_name = attribute->name;
      const bool kept = name == "body" ? In(attribute_name, kBodyAttributes)
                                       : In(attribute_name, kCommonAttributes) ||
                                             (allowed != nullptr && In(attribute_name, allowed->attributes));
      if (!kept) continue;
      std::string value = attribute->value;
      if (In(attribute_name, {"href", "src", "background", "cite"})) {
        const std::optional<std::string> address =
            SafeAddress(value, attribute_name != "href" && attribute_name != "cite");
        if (!address) continue;
        value = *address;
        // The raw, uncleaned href is remembered as the key for the LinkTargets lookup below. A
        // rejected href leaves it empty, so that link gets no target.
        if (attribute_name == "href") href = attribute->value;
      } else if (attribute_name == "style") {
        value = SafeStyle(value);
        if (value.empty()) continue;
      } else if (attribute_name == "target") {
        value = Lower(value);
        if (!In(value, {"_blank", "_parent", "_self", "_top"})) continue;
        has_target = true;
        // Target writes the attribute itself, together with rel for "_blank", so the loop skips
        // the generic Attribute call.
        Target(value);
        continue;
      }
      Attribute(attribute_name, value);
    }
    // A link with an accepted href but no valid target of its own takes the target mapped to its
    // raw href. The mapped value is used only if it is one of the four keywords.
    if (name == "a" && !has_target && !href.empty()) {
      const auto target = targets_.find(href);
      if (target != targets_.end() && In(target->second, {"_blank", "_parent", "_self", "_top"}))
        Target(target->second);
    }
  }

  // A page opened in a new tab gets no handle on the portal page that opened it.
  void Target(std::string_view target) {
    Attribute("target", target);
    if (target == "_blank") Attribute("rel", "noopener noreferrer");
  }

  // Values are escaped in attribute mode, so '"' becomes &quot; and cannot end the quoted value
  // early.
  void Attribute(std::string_view name, std::string_view value) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    AppendEscaped(out_, value, true);
    out_ += '"';
  }

  // Text mode leaves '"' as it is but writes a UTF-8 no-break space as &nbsp;.
  void Text(std::string_view text) { AppendEscaped(out_, text, false); }

  const LinkTargets& targets_;
  std::string out_;
};

}  // namespace

// Parses once, then writes the frame chosen by part around the filtered body content. kDocument
// adds html, head and title. kFragment writes only the content. Any other part wraps the content
// in a body element with its filtered attributes.
std::string SafeHtml(std::string_view html, HtmlPart part, const LinkTargets& targets) {
  const ParsedHtml parsed(html);
  SafeWriter writer(targets);
  writer.Raw(part == HtmlPart::kDocument ? "<html><head>" : "");
  if (part == HtmlPart::kDocument) {
    writer.Title(parsed.Head());
    writer.Raw("</head>");
  }
  if (part != HtmlPart::kFragment) writer.BodyTag(parsed.Body());
  writer.Content(parsed.Body());
  if (part != HtmlPart::kFragment) writer.Raw("</body>");
  if (part == HtmlPart::kDocument) writer.Raw("</html>");
  return writer.Take();
}

}  // namespace vex::lib
