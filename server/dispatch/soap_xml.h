// XML plumbing of the SOAP message: the namespaces it uses, parsing untrusted text safely (no
// DTD, so no entity expansion; a size limit) and writing a document so that every character
// survives a standard parser.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include <pugixml.hpp>

namespace vex::dispatch::soap {

inline constexpr const char* kEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* kEncodingNamespace = "http://schemas.xmlsoap.org/soap/encoding/";
inline constexpr const char* kSchemaNamespace = "http://www.w3.org/2001/XMLSchema";
inline constexpr const char* kInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
// The contract's types; operations live in "urn:<library>-<interface>".
inline constexpr const char* kTypesNamespace = "urn:VexLib";

// The name without its namespace prefix.
std::string_view LocalName(std::string_view qualified_name);
// The namespace URI that the prefix of `qualified_name` is bound to at `node` (the default
// namespace when it has no prefix); empty when unbound.
std::string NamespaceOf(pugi::xml_node node, std::string_view qualified_name);
// The namespaces one element binds, read once, so that each of its many children finds its prefix
// in one look rather than through all of the element's attributes.
class ChildBindings {
 public:
  explicit ChildBindings(pugi::xml_node element);
  // NamespaceOf(child, child.name()) for a child of the element.
  std::string NamespaceOfChild(pugi::xml_node child) const;

 private:
  pugi::xml_node element_;
  std::unordered_map<std::string_view, std::string_view> bound_;  // by attribute name, the first of each
};

// The attribute whose local name is `local_name` (xsi:type, SOAP-ENC:arrayType, ...).
pugi::xml_attribute AttributeByLocalName(pugi::xml_node node, std::string_view local_name);

// Raises rpc::StreamError for text over `max_size` bytes, text that is not well-formed, or
// a document with a DTD.
void ParseDocument(pugi::xml_document& document, std::string_view text, std::size_t max_size);

// The document as UTF-8 text without indentation; carriage returns are written as "&#13;"
// because a parser would fold a raw one into the following line feed.
std::string SaveDocument(const pugi::xml_document& document);

}  // namespace vex::dispatch::soap
