/*
 * Helpers over pugixml for the SOAP layer. They resolve prefixes to namespace URIs by walking
 * xmlns attributes up the tree, find attributes whatever their prefix, and parse and save whole
 * documents. ChildBindings caches one element's xmlns attributes, so each child costs one hash
 * lookup and falls back to the ancestor walk only for prefixes the element does not bind.
 * ParseDocument checks the size before parsing and refuses a DTD after parsing. SaveDocument
 * streams its output through CarriageReturnEscaper.
 */
#include "server/dispatch/soap_xml.h"

#include "platform/rpc/errors.h"

namespace vex::dispatch::soap {
namespace {

class CarriageReturnEscaper final : public pugi::xml_writer {
 public:
  explicit CarriageReturnEscaper(std::string& out) : out_(out) {}
  // pugixml may hand over the output in several chunks. Characters are escaped one at a time, so
  // where a chunk ends does not matter.
  void write(const void* data, size_t size) override {
    std::string_view text(static_cast<const char*>(data), size);
    for (char c : text) {
      if (c == '\r')
        out_ += "&#13;";
      else
        out_ += c;
    }
  }

 private:
  std::string& out_;
};

}  // namespace

std::string_view LocalName(std::string_view qualified_name) {
  // Splits at the first colon: "xsi:type" gives "type", and a name without a colon comes back
  // whole.
  size_t colon = qualified_name.find(':');
  return colon == std::string_view::npos ? qualified_name : qualified_name.substr(colon + 1);
}

namespace {

// The attribute that binds the prefix of `qualified_name`.
std::string BindingName(std::string_view qualified_name) {
  // For "NS1:Op" the binding is "xmlns:NS1"; an unprefixed name uses the default namespace
  // attribute "xmlns".
  size_t colon = qualified_name.find(':');
  return colon == std::string_view::npos ? std::string("xmlns")
                                         : "xmlns:" + std::string(qualified_name.substr(0, colon));
}

std::string BoundAt(pugi::xml_node node, const std::string& binding) {
  // The nearest binding wins, searching from the node up through its ancestors. An unbound prefix
  // gives an empty string.
  for (; node; node = node.parent())
    if (pugi::xml_attribute bound = node.attribute(binding.c_str())) return bound.value();
  return {};
}

}  // namespace

std::string NamespaceOf(pugi::xml_node node, std::string_view qualified_name) {
  return BoundAt(node, BindingName(qualified_name));
}

ChildBindings::ChildBindings(pugi::xml_node element) : element_(element) {
  // try_emplace keeps the first attribute of each name. The views point into the document, so the
  // document must outlive this object.
  for (pugi::xml_attribute attribute : element.attributes())
    if (std::string_view(attribute.name()).starts_with("xmlns"))
      bound_.try_emplace(attribute.name(), attribute.value());
}

std::string ChildBindings::NamespaceOfChild(pugi::xml_node child) const {
  const std::string binding = BindingName(child.name());
  // The child's own binding comes first, then the element's cached ones, then the ancestors above
  // the element.
  if (pugi::xml_attribute own = child.attribute(binding.c_str())) return own.value();
  if (const auto found = bound_.find(binding); found != bound_.end()) return std::string(found->second);
  return BoundAt(element_.parent(), binding);
}

pugi::xml_attribute AttributeByLocalName(pugi::xml_node node, std::string_view local_name) {
  // The first match wins whatever its prefix, so "xsi:type" and "a:type" are not told apart.
  for (pugi::xml_attribute attribute : node.attributes())
    if (LocalName(attribute.name()) == local_name) return attribute;
  return {};
}

void ParseDocument(pugi::xml_document& document, std::string_view text, std::size_t max_size) {
  // The size is checked before parsing, so oversize text is never parsed.
  if (text.size() > max_size)
    throw rpc::StreamError("SOAP message of " + std::to_string(text.size()) +
                           " bytes exceeds the limit of " + std::to_string(max_size));
  // The DTD is parsed only to be refused; pugixml never expands entities it declares.
  constexpr unsigned kOptions =
      pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_doctype;
  pugi::xml_parse_result result =
      document.load_buffer(text.data(), text.size(), kOptions, pugi::encoding_utf8);
  if (!result)
    throw rpc::StreamError(std::string("Malformed SOAP message: ") + result.description() +
                           " at offset " + std::to_string(result.offset));
  // Only top-level nodes are checked, since a document type declaration can only stand there.
  for (pugi::xml_node node : document.children())
    if (node.type() == pugi::node_doctype)
      throw rpc::StreamError("A SOAP message may not carry a document type declaration");
}

std::string SaveDocument(const pugi::xml_document& document) {
  std::string out;
  CarriageReturnEscaper writer(out);
  // format_raw writes no indentation or line breaks, which is why the indent string is empty.
  document.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
  return out;
}

}  // namespace vex::dispatch::soap
