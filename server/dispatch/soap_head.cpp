#include "server/dispatch/soap_head.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <unordered_map>

#include "server/dispatch/soap_xml.h"

namespace vex::dispatch::soap {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

// Bytes a search stops at, told apart by one look at a table.
class ByteSet {
 public:
  constexpr explicit ByteSet(std::string_view bytes) {
    for (const char c : bytes) holds_[static_cast<unsigned char>(c)] = true;
  }
  constexpr bool Holds(char c) const { return holds_[static_cast<unsigned char>(c)]; }

 private:
  std::array<bool, 256> holds_{};
};

constexpr ByteSet kBlanks(" \t\r\n");
constexpr ByteSet kTagNameEnd(" \t\r\n/>");
constexpr ByteSet kAttributeNameEnd("= \t\r\n/>");
constexpr ByteSet kQuotes("\"'");

bool StartsName(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == ':'; }

// The head, each search counting the bytes it looked at.
class HeadText {
 public:
  HeadText(std::string_view text, std::size_t& looked_at) : text_(text), looked_at_(looked_at) {}

  std::size_t size() const { return text_.size(); }
  char operator[](std::size_t at) const { return text_[at]; }
  std::string_view Piece(std::size_t at, std::size_t end) const { return text_.substr(at, end - at); }
  std::string_view From(std::size_t at) const { return text_.substr(at); }

  std::size_t Find(char c, std::size_t from) const { return Looked(from, text_.find(c, from)); }
  std::size_t Find(std::string_view text, std::size_t from) const { return Looked(from, text_.find(text, from)); }
  std::size_t FindAny(const ByteSet& bytes, std::size_t from) const { return FindWhere(from, bytes, true); }
  std::size_t FindOther(const ByteSet& bytes, std::size_t from) const { return FindWhere(from, bytes, false); }
  // A comparison or look-up that read `bytes`.
  void Compared(std::size_t bytes) const { looked_at_ += bytes; }

 private:
  std::size_t FindWhere(std::size_t from, const ByteSet& bytes, bool held) const {
    for (std::size_t at = from; at < text_.size(); ++at)
      if (bytes.Holds(text_[at]) == held) return Looked(from, at);
    return Looked(from, kNone);
  }
  std::size_t Looked(std::size_t from, std::size_t found) const {
    looked_at_ += (found == kNone ? text_.size() : found + 1) - std::min(from, text_.size());
    return found;
  }

  std::string_view text_;
  std::size_t& looked_at_;
};

struct StartTag {
  std::string_view name;
  std::size_t attributes = 0;      // where they start, just after the name
  std::size_t attributes_end = 0;  // the tag's '>' or "/>"
  bool empty = false;              // "<name/>"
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
std::size_t AttributeEnd(const HeadText& head, std::size_t at, bool& fault) {
  const std::size_t name_end = head.FindAny(kAttributeNameEnd, at);
  if (name_end == kNone) return kNone;
  const std::size_t equals = head.FindOther(kBlanks, name_end);
  if (equals == kNone) return kNone;
  const std::size_t quote = equals + 1 < head.size() ? head.FindOther(kBlanks, equals + 1) : kNone;
  if (head[equals] != '=' || name_end == at) {
    fault = true;
    return kNone;
  }
  if (quote == kNone) return kNone;
  if (head[quote] != '"' && head[quote] != '\'') {
    fault = true;
    return kNone;
  }
  const std::size_t close = head.Find(head[quote], quote + 1);
  return close == kNone ? kNone : close + 1;
}

Markup ReadStartTag(const HeadText& head, std::size_t at) {
  if (at + 1 >= head.size()) return kIncomplete;
  if (!StartsName(head[at + 1])) return kFault;
  const std::size_t name_end = head.FindAny(kTagNameEnd, at + 1);
  if (name_end == kNone) return kIncomplete;
  Markup markup{Piece::kStartTag, 0, {head.Piece(at + 1, name_end), name_end}};
  for (std::size_t pos = name_end;;) {
    pos = head.FindOther(kBlanks, pos);
    if (pos == kNone) return kIncomplete;
    if (head[pos] == '>' || head[pos] == '/') {
      markup.tag.attributes_end = pos;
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
Markup ReadMarkup(const HeadText& head, std::size_t at) {
  const std::string_view rest = head.From(at);
  for (const auto& [open, close] :
       {std::pair<std::string_view, std::string_view>{"<?", "?>"}, {"<!--", "-->"}, {"<![CDATA[", "]]>"}}) {
    if (rest.starts_with(open)) {
      const std::size_t found = head.Find(close, at + open.size());
      return found == kNone ? kIncomplete : Markup{Piece::kOther, found + close.size(), {}};
    }
    if (open.starts_with(rest)) return kIncomplete;
  }
  if (rest.size() < 2) return kIncomplete;
  if (rest[1] == '!') return kFault;  // a document type, which SoapRequest refuses
  if (rest[1] == '/') {
    const std::size_t close = head.Find('>', at);
    return close == kNone ? kIncomplete : Markup{Piece::kEndTag, close + 1, {}};
  }
  return ReadStartTag(head, at);
}

// Calls visit(name, value) for each attribute of a start tag that was read whole, in order, until
// it answers true.
template <typename Visit>
void ForEachAttribute(const HeadText& head, const StartTag& tag, Visit visit) {
  for (std::size_t at = head.FindOther(kBlanks, tag.attributes); at < tag.attributes_end;
       at = head.FindOther(kBlanks, at)) {
    const std::size_t name_end = head.FindAny(kAttributeNameEnd, at);
    const std::size_t quote = head.FindAny(kQuotes, name_end);
    const std::size_t close = head.Find(head[quote], quote + 1);
    if (visit(head.Piece(at, name_end), head.Piece(quote + 1, close))) return;
    at = close + 1;
  }
}

bool HasAttributeNamed(const HeadText& head, const StartTag& tag, std::initializer_list<std::string_view> local_names) {
  bool found = false;
  ForEachAttribute(head, tag, [&](std::string_view name, std::string_view) {
    found = std::find(local_names.begin(), local_names.end(), LocalName(name)) != local_names.end();
    return found;
  });
  return found;
}

enum class Match { kYes, kNo, kUnreadable };

// What a namespace bound to `value` makes of an element: one of the envelope, another, or one the
// scan does not read (written with a reference).
Match MatchOfBinding(std::string_view value) {
  if (value.find('&') != kNone) return Match::kUnreadable;
  return value == kEnvelopeNamespace ? Match::kYes : Match::kNo;
}

// The prefix of a name that has none, the default namespace's: no name holds a '/'.
constexpr std::string_view kNoPrefix = "/";

// The prefix that the name of a namespace attribute binds, or nullopt for any other attribute.
std::optional<std::string_view> BoundPrefix(std::string_view attribute) {
  if (attribute == "xmlns") return kNoPrefix;
  if (attribute.starts_with("xmlns:")) return attribute.substr(6);
  return std::nullopt;
}

std::string_view PrefixOf(std::string_view qualified_name) {
  const std::size_t colon = qualified_name.find(':');
  return colon == kNone ? kNoPrefix : qualified_name.substr(0, colon);
}

// How the tag's own attributes bind its prefix, as NamespaceOf finds it: the first binding wins.
std::optional<Match> OwnBinding(const HeadText& head, const StartTag& tag) {
  const std::string_view prefix = PrefixOf(tag.name);
  std::optional<Match> bound;
  ForEachAttribute(head, tag, [&](std::string_view name, std::string_view value) {
    if (BoundPrefix(name) == prefix) bound = MatchOfBinding(value);
    return bound.has_value();
  });
  return bound;
}

// The namespaces the envelope binds, read once, for its children to find their prefixes in.
class EnvelopeBindings {
 public:
  // False when the envelope binds more namespaces than the scan follows.
  bool Read(const HeadText& head, const StartTag& envelope) {
    ForEachAttribute(head, envelope, [&](std::string_view name, std::string_view value) {
      if (const std::optional<std::string_view> prefix = BoundPrefix(name)) {
        head.Compared(prefix->size());
        bound_.try_emplace(*prefix, MatchOfBinding(value));
      }
      return bound_.size() > kMostEnvelopeBindings;
    });
    return bound_.size() <= kMostEnvelopeBindings;
  }

  Match Of(const HeadText& head, std::string_view prefix) const {
    head.Compared(prefix.size());
    const auto found = bound_.find(prefix);
    return found == bound_.end() ? Match::kNo : found->second;
  }

 private:
  std::unordered_map<std::string_view, Match> bound_;
};

// The operation whose start tag is `markup`, with its first parameter as far as the head shows it.
SoapHead ReadOperation(const HeadText& head, const Markup& markup) {
  SoapHead call{std::string(LocalName(markup.tag.name)), {}, std::nullopt};
  if (markup.tag.empty) {
    call.first_text = "";
    return call;
  }
  for (std::size_t at = head.Find('<', markup.end); at != kNone; at = head.Find('<', at)) {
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
    if (piece.tag.empty || HasAttributeNamed(head, piece.tag, {"href", "nil"})) {
      call.first_text = "";
      return call;
    }
    const std::size_t text_end = head.Find('<', piece.end);
    if (text_end == kNone || text_end + 1 == head.size()) return call;
    const std::string_view text = head.Piece(piece.end, text_end);
    call.first_text = head[text_end + 1] == '/' && text.find('&') == kNone ? std::string(text) : std::string();
    return call;
  }
  return call;
}

std::optional<SoapHead> ScanHead(const HeadText& head) {
  EnvelopeBindings envelope;  // which bind the Body's prefix too
  std::size_t depth = 0;      // elements open
  bool in_body = false;
  for (std::size_t at = head.Find('<', head.From(0).starts_with("\xEF\xBB\xBF") ? 3 : 0); at != kNone;
       at = head.Find('<', at)) {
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
      if (LocalName(tag.name) != "Envelope" || OwnBinding(head, tag) != Match::kYes || tag.empty ||
          !envelope.Read(head, tag))
        return SoapHead{};
    } else if (depth == 1) {
      Match body = Match::kNo;
      if (LocalName(tag.name) == "Body") {
        const std::optional<Match> own = OwnBinding(head, tag);
        body = own ? *own : envelope.Of(head, PrefixOf(tag.name));
      }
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

}  // namespace

std::optional<SoapHead> ReadSoapHead(std::string_view head, std::size_t* looked_at) {
  std::size_t looked = 0;
  std::optional<SoapHead> read = ScanHead(HeadText(head, looked));
  if (looked_at != nullptr) *looked_at += looked;
  return read;
}

}  // namespace vex::dispatch::soap
