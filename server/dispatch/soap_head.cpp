#include "server/dispatch/soap_head.h"

#include <cctype>
#include <initializer_list>

#include "server/dispatch/soap_xml.h"

namespace vex::dispatch::soap {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::size_t kNone = std::string_view::npos;

bool StartsName(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == ':'; }

struct StartTag {
  std::string_view name;
  std::string_view attributes;  // between the name and the tag's end
  bool empty = false;           // "<name/>"
};

enum class Piece { kStartTag, kEndTag, kOther, kIncomplete, kFault };

struct Markup {
  Piece kind = Piece::kFault;
  std::size_t end = 0;  // just after the piece
  StartTag tag = {};
};

constexpr Markup kIncomplete{Piece::kIncomplete};
constexpr Markup kFault{Piece::kFault};

// The end of the attribute that starts at `at` (name = "value"), kNone while the head ends first;
// `fault` when it is no attribute.
std::size_t AttributeEnd(std::string_view head, std::size_t at, bool& fault) {
  const std::size_t name_end = head.find_first_of("= \t\r\n/>", at);
  if (name_end == kNone) return kNone;
  const std::size_t equals = head.find_first_not_of(kBlanks, name_end);
  if (equals == kNone) return kNone;
  const std::size_t quote = equals + 1 < head.size() ? head.find_first_not_of(kBlanks, equals + 1) : kNone;
  if (head[equals] != '=' || name_end == at) {
    fault = true;
    return kNone;
  }
  if (quote == kNone) return kNone;
  if (head[quote] != '"' && head[quote] != '\'') {
    fault = true;
    return kNone;
  }
  const std::size_t close = head.find(head[quote], quote + 1);
  return close == kNone ? kNone : close + 1;
}

Markup ReadStartTag(std::string_view head, std::size_t at) {
  if (at + 1 >= head.size()) return kIncomplete;
  if (!StartsName(head[at + 1])) return kFault;
  const std::size_t name_end = head.find_first_of(" \t\r\n/>", at + 1);
  if (name_end == kNone) return kIncomplete;
  Markup markup{Piece::kStartTag, 0, {}};
  markup.tag.name = head.substr(at + 1, name_end - at - 1);
  for (std::size_t pos = name_end;;) {
    pos = head.find_first_not_of(kBlanks, pos);
    if (pos == kNone) return kIncomplete;
    if (head[pos] == '>' || head[pos] == '/') {
      markup.tag.attributes = head.substr(name_end, pos - name_end);
      markup.tag.empty = head[pos] == '/';
      if (markup.tag.empty && pos + 1 >= head.size()) return kIncomplete;
      if (markup.tag.empty && head[pos + 1] != '>') return kFault;
      markup.end = pos + (markup.tag.empty ? 2 : 1);
      return markup;
    }
    bool fault = false;
    pos = AttributeEnd(head, pos, fault);
    if (fault) return kFault;
    if (pos == kNone) return kIncomplete;
  }
}

// The piece of markup at head[at], which is '<'.
Markup ReadMarkup(std::string_view head, std::size_t at) {
  const std::string_view rest = head.substr(at);
  for (const auto& [open, close] :
       {std::pair<std::string_view, std::string_view>{"<?", "?>"}, {"<!--", "-->"}, {"<![CDATA[", "]]>"}}) {
    if (rest.starts_with(open)) {
      const std::size_t found = head.find(close, at + open.size());
      return found == kNone ? kIncomplete : Markup{Piece::kOther, found + close.size(), {}};
    }
    if (open.starts_with(rest)) return kIncomplete;
  }
  if (rest.size() < 2) return kIncomplete;
  if (rest[1] == '!') return kFault;  // a document type, which SoapRequest refuses
  if (rest[1] == '/') {
    const std::size_t close = head.find('>', at);
    return close == kNone ? kIncomplete : Markup{Piece::kEndTag, close + 1, {}};
  }
  return ReadStartTag(head, at);
}

// The value of the attribute `name` of a start tag's attributes, which were read whole.
std::optional<std::string_view> AttributeValue(std::string_view attributes, std::string_view name) {
  for (std::size_t pos = attributes.find_first_not_of(kBlanks); pos != kNone;
       pos = attributes.find_first_not_of(kBlanks, pos)) {
    const std::size_t name_end = attributes.find_first_of("= \t\r\n", pos);
    const std::size_t quote = attributes.find_first_of("\"'", name_end);
    const std::size_t close = attributes.find(attributes[quote], quote + 1);
    if (attributes.substr(pos, name_end - pos) == name) return attributes.substr(quote + 1, close - quote - 1);
    pos = close + 1;
  }
  return std::nullopt;
}

bool HasAttributeNamed(std::string_view attributes, std::string_view local_name) {
  for (std::size_t pos = attributes.find_first_not_of(kBlanks); pos != kNone;
       pos = attributes.find_first_not_of(kBlanks, pos)) {
    const std::size_t name_end = attributes.find_first_of("= \t\r\n", pos);
    if (LocalName(attributes.substr(pos, name_end - pos)) == local_name) return true;
    const std::size_t quote = attributes.find_first_of("\"'", name_end);
    pos = attributes.find(attributes[quote], quote + 1) + 1;
  }
  return false;
}

enum class Match { kYes, kNo, kUnreadable };

// Whether the tag is the envelope's element `local_name`: its prefix bound to the envelope's
// namespace by its own attributes or those of the tags around it (innermost first), as
// NamespaceOf binds it. A namespace written with a reference is one the scan does not read.
Match IsEnvelopeElement(const StartTag& tag, std::string_view local_name,
                        std::initializer_list<std::string_view> outer = {}) {
  if (LocalName(tag.name) != local_name) return Match::kNo;
  const std::size_t colon = tag.name.find(':');
  const std::string binding = colon == kNone ? "xmlns" : "xmlns:" + std::string(tag.name.substr(0, colon));
  std::optional<std::string_view> bound = AttributeValue(tag.attributes, binding);
  for (auto around = outer.begin(); !bound && around != outer.end(); ++around) bound = AttributeValue(*around, binding);
  if (!bound) return Match::kNo;
  if (bound->find('&') != kNone) return Match::kUnreadable;
  return *bound == kEnvelopeNamespace ? Match::kYes : Match::kNo;
}

// The operation whose start tag is `markup`, with its first parameter as far as the head shows it.
SoapHead ReadOperation(std::string_view head, const Markup& markup) {
  SoapHead call{std::string(LocalName(markup.tag.name)), {}, std::nullopt};
  if (markup.tag.empty) {
    call.first_text = "";
    return call;
  }
  for (std::size_t at = head.find('<', markup.end); at != kNone; at = head.find('<', at)) {
    const Markup piece = ReadMarkup(head, at);
    if (piece.kind == Piece::kIncomplete) return call;
    if (piece.kind == Piece::kOther) {
      at = piece.end;
      continue;
    }
    if (piece.kind != Piece::kStartTag) {
      call.first_text = "";
      return call;
    }
    call.first_parameter = LocalName(piece.tag.name);
    if (piece.tag.empty || HasAttributeNamed(piece.tag.attributes, "href") ||
        HasAttributeNamed(piece.tag.attributes, "nil")) {
      call.first_text = "";
      return call;
    }
    const std::size_t text_end = head.find('<', piece.end);
    if (text_end == kNone || text_end + 1 == head.size()) return call;
    const std::string_view text = head.substr(piece.end, text_end - piece.end);
    call.first_text = head[text_end + 1] == '/' && text.find('&') == kNone ? std::string(text) : std::string();
    return call;
  }
  return call;
}

}  // namespace

std::optional<SoapHead> ReadSoapHead(std::string_view head) {
  std::string_view envelope;  // its attributes, which bind the Body's prefix too
  std::size_t depth = 0;      // elements open
  bool in_body = false;
  for (std::size_t at = head.find('<', head.starts_with("\xEF\xBB\xBF") ? 3 : 0); at != kNone;
       at = head.find('<', at)) {
    const Markup markup = ReadMarkup(head, at);
    switch (markup.kind) {
      case Piece::kIncomplete:
        return std::nullopt;
      case Piece::kFault:
        return SoapHead{};
      case Piece::kOther:
        at = markup.end;
        continue;
      case Piece::kEndTag:
        // The envelope, or its Body, ended without an operation.
        if (depth <= 1 || (in_body && depth == 2)) return SoapHead{};
        --depth;
        at = markup.end;
        continue;
      case Piece::kStartTag:
        break;
    }
    const StartTag& tag = markup.tag;
    if (depth == 0) {
      if (IsEnvelopeElement(tag, "Envelope") != Match::kYes || tag.empty) return SoapHead{};
      envelope = tag.attributes;
    } else if (depth == 1) {
      const Match body = IsEnvelopeElement(tag, "Body", {envelope});
      if (body == Match::kUnreadable || (body == Match::kYes && tag.empty)) return SoapHead{};
      in_body = body == Match::kYes;
    } else if (in_body && depth == 2) {
      return ReadOperation(head, markup);
    }
    if (!tag.empty) ++depth;
    at = markup.end;
  }
  return std::nullopt;
}

}  // namespace vex::dispatch::soap
