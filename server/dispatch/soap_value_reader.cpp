/*
 * Reads typed values from the children of one SOAP element for the objects' ReadFields and
 * ReadElements. Each Read call finds its child with Take, charges its cost to the shared
 * ReadContext budget with Spend, and converts the text. Structs, arrays and binaries go through
 * TakeObject, which resolves xsi:nil and href="#id" against the map that CollectMultiRefs must
 * fill first. A struct or array then gets a fresh reader over its content element. The shared
 * depth counter, raised by Nesting, bounds how deep that recursion can go.
 */
#include "server/dispatch/soap_value_reader.h"

#include <charconv>

#include "platform/rpc/array.h"
#include "platform/rpc/errors.h"
#include "server/dispatch/base64.h"
#include "server/dispatch/soap_date_time.h"
#include "server/dispatch/soap_xml.h"
#include "vex/lib/text.h"

namespace vex::dispatch::soap {
namespace {

// Never returns, so the Read methods may end in it with no return statement.
[[noreturn]] void Fail(std::string_view name, const std::string& problem) {
  throw rpc::StreamError("SOAP value \"" + std::string(name) + "\": " + problem);
}

// All character data of the element; a value may be split into text and CDATA parts.
std::string TextOf(pugi::xml_node node) {
  std::string text;
  // Only direct children are looked at, so text inside nested elements is not included, and
  // comments are skipped.
  for (pugi::xml_node part : node.children())
    if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata) text += part.value();
  return text;
}

// The element's character data as the document holds it when it is one part, without a copy;
// else joined into `joined`.
std::string_view TextView(pugi::xml_node node, std::string& joined) {
  // A single text or CDATA child is returned in place as a view into the document: "<a>abc</a>"
  // gives "abc" with no copy. "<a>ab<![CDATA[c]]></a>" has two parts, so it is joined; "<a/>"
  // gives empty text.
  const pugi::xml_node part = node.first_child();
  if (!part) return {};
  if (!part.next_sibling() && (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata))
    return part.value();
  joined = TextOf(node);
  return joined;
}

// The least an element takes in a message ("<a/>"), for what reading one costs.
constexpr std::size_t kElementBytes = 4;

bool IsNil(pugi::xml_node node) {
  // The attribute is matched by local name, whatever prefix the message binds to it. A missing
  // attribute has an empty value, which is not nil.
  std::string_view nil = AttributeByLocalName(node, "nil").value();
  return nil == "true" || nil == "1";
}

// Leaves the nesting level when the object has been read.
class Nesting {
 public:
  Nesting(ReadContext& context, std::string_view name) : context_(context) {
    // The depth is raised before the check. With max_depth 2, a third nested struct or array
    // brings depth to 3 and fails.
    if (++context_.depth > context_.options.max_depth)
      Fail(name, "nested deeper than " + std::to_string(context_.options.max_depth) + " levels");
  }
  ~Nesting() { --context_.depth; }

 private:
  ReadContext& context_;
};

}  // namespace

void CollectMultiRefs(pugi::xml_node body, ReadContext& context) {
  // Only direct children of the Body are collected. If two share an id, the later one wins,
  // because the assignment overwrites.
  for (pugi::xml_node child : body.children())
    if (pugi::xml_attribute id = child.attribute("id")) context.multi_refs[id.value()] = child;
}

bool SoapValueReader::Matches(pugi::xml_node node, std::string_view name) const {
  // In order, any element matches, so array items are taken whatever their names. By name, the
  // prefix is dropped and the names are compared with lib::SameText.
  return node.type() == pugi::node_element && (order_ == Order::InOrder || lib::SameText(LocalName(node.name()), name));
}

pugi::xml_node SoapValueReader::Take(std::string_view name) {
  // The fixed cost is charged before searching, even when the value then proves missing.
  Spend(name, kElementBytes);
  // Starting after the child taken last means fields that arrive in declared order are found in
  // one step each.
  pugi::xml_node start = last_taken_ ? last_taken_.next_sibling() : element_.first_child();
  for (pugi::xml_node node = start; node; node = node.next_sibling())
    if (Matches(node, name)) return last_taken_ = node;
  // By name, a child before the one taken last is still found by wrapping from the first child up
  // to where the search began. In order there is no wrap, so items run out at the end.
  if (order_ == Order::ByName)
    for (pugi::xml_node node = element_.first_child(); node != start; node = node.next_sibling())
      if (Matches(node, name)) return last_taken_ = node;
  Fail(name, "missing");
}

bool SoapValueReader::HasValue(std::string_view name) {
  // By name any child may hold it; in order, only one after the child taken last.
  pugi::xml_node node = order_ == Order::ByName || !last_taken_ ? element_.first_child() : last_taken_.next_sibling();
  for (; node; node = node.next_sibling())
    if (Matches(node, name)) return true;
  return false;
}

void SoapValueReader::Spend(std::string_view name, std::size_t bytes) {
  // The check comes before the subtraction, so the unsigned budget cannot wrap below zero.
  if (bytes > context_.unread) Fail(name, "the message refers to more values than it holds");
  context_.unread -= bytes;
}

std::string SoapValueReader::Text(std::string_view name) {
  std::string text = TextOf(Take(name));
  // Charged by the text's length, on top of the element's fixed cost from Take.
  Spend(name, text.size());
  return text;
}

pugi::xml_node SoapValueReader::TakeObject(std::string_view name) {
  pugi::xml_node value = Take(name);
  // A nil value yields a null node, which the callers return as a null pointer.
  if (IsNil(value)) return {};
  std::string_view href = value.attribute("href").value();
  if (href.empty()) return value;
  // Only "#id" references resolve. A shared element is read again for each reference, and its
  // content is charged again each time, so the budget bounds the values produced.
  if (href.front() != '#') Fail(name, "only local references are accepted, not " + lib::Quoted(href));
  auto target = context_.multi_refs.find(std::string(href.substr(1)));
  if (target == context_.multi_refs.end()) Fail(name, "no element has the id " + lib::Quoted(href.substr(1)));
  return target->second;
}

template <typename Integer>
Integer SoapValueReader::ReadNumber(std::string_view name) {
  // The text is trimmed first. The end check refuses trailing characters such as "12x", and
  // "2147483648" is out of range for int32.
  const std::string text(lib::Trim(Text(name)));
  Integer value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty())
    Fail(name, lib::Quoted(text) + " is not an integer in range");
  return value;
}

std::int32_t SoapValueReader::ReadInteger(std::string_view name) {
  return ReadNumber<std::int32_t>(name);
}

std::int64_t SoapValueReader::ReadInt64(std::string_view name) {
  return ReadNumber<std::int64_t>(name);
}

bool SoapValueReader::ReadBoolean(std::string_view name) {
  const std::string text(lib::Trim(Text(name)));
  // Only these four forms are accepted, so "True" or "yes" fails.
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  Fail(name, lib::Quoted(text) + " is not a Boolean");
}

double SoapValueReader::ReadDateTime(std::string_view name) {
  const std::string text(lib::Trim(Text(name)));
  if (auto value = ParseDateTime(text)) return *value;
  Fail(name, lib::Quoted(text) + " is not a date-time of the form yyyy-mm-ddThh:nn:ss.zzz");
}

// Unlike the other scalars, strings are not trimmed, so their spaces survive.
std::string SoapValueReader::ReadString(std::string_view name) { return Text(name); }

std::uint8_t SoapValueReader::ReadEnum(std::string_view name, const rpc::EnumInfo& info) {
  const std::string text(lib::Trim(Text(name)));
  // The text is the value's name, as WriteEnum writes it, and its ordinal comes from the enum's
  // own table.
  if (auto ordinal = info.OrdinalOf(text)) return *ordinal;
  Fail(name, lib::Quoted(text) + " is not a value of " + std::string(info.name));
}

std::unique_ptr<rpc::Binary> SoapValueReader::ReadBinary(std::string_view name) {
  pugi::xml_node content = TakeObject(name);
  if (!content) return nullptr;
  std::string joined;
  // The budget is charged by the base64 text's length, which is larger than the decoded size.
  const std::string_view text = TextView(content, joined);
  Spend(name, text.size());
  auto bytes = DecodeBase64(text);
  if (!bytes) Fail(name, "not base64 text");
  auto binary = std::make_unique<rpc::Binary>();
  binary->data = std::move(*bytes);
  return binary;
}

std::unique_ptr<rpc::StructBase> SoapValueReader::ReadStruct(std::string_view name,
                                                             const rpc::TypeInfo& declared) {
  pugi::xml_node content = TakeObject(name);
  if (!content) return nullptr;
  // The xsi:type prefix is dropped. With no xsi:type, the declared class is used.
  std::string class_name(LocalName(AttributeByLocalName(content, "type").value()));
  if (class_name.empty()) class_name = declared.name;
  const rpc::TypeInfo* type = context_.registry.FindType(class_name);
  if (type == nullptr) Fail(name, "unknown class " + lib::Quoted(class_name));
  // A class derived from the declared one is accepted, so a field of a base class may carry a
  // subclass.
  if (!type->DerivesFrom(declared))
    Fail(name, "class " + lib::Quoted(class_name) + " where \"" + std::string(declared.name) + "\" is expected");
  // Depth is raised only after the class checks pass, and it is held while the fields are read,
  // which is where recursion happens.
  Nesting nesting(context_, name);
  std::unique_ptr<rpc::StructBase> object(static_cast<rpc::StructBase*>(type->create().release()));
  SoapValueReader fields(content, context_);
  object->ReadFields(fields);
  return object;
}

std::unique_ptr<rpc::ArrayBase> SoapValueReader::ReadArray(std::string_view name,
                                                           const rpc::TypeInfo& declared) {
  pugi::xml_node content = TakeObject(name);
  if (!content) return nullptr;
  Nesting nesting(context_, name);
  std::int32_t count = 0;
  // Only element children are counted, so text between items does not count.
  for (pugi::xml_node item : content.children())
    if (item.type() == pugi::node_element) ++count;
  // No xsi:type is consulted here; the declared array type builds the object.
  std::unique_ptr<rpc::ArrayBase> array(static_cast<rpc::ArrayBase*>(declared.create().release()));
  SoapValueReader items(content, context_, Order::InOrder);
  array->ReadElements(items, count);
  return array;
}

}  // namespace vex::dispatch::soap
