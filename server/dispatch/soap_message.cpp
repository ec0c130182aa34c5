/*
 * Reads a SOAP request with pugixml into its operation name, interface name and a value reader
 * over the operation element, and writes answers and faults in one shared envelope layout. The
 * request constructor checks the envelope, finds the Body by name and namespace, takes the Body's
 * first element as the operation, and gathers multi-referenced values before the reader is made. A
 * response's Initialize must come before its writer is used, and Finish saves whatever has been
 * written.
 */
#include "server/dispatch/soap_message.h"

#include "platform/rpc/errors.h"
#include "server/dispatch/soap_xml.h"

namespace vex::dispatch::soap {
namespace {

pugi::xml_node FirstElement(pugi::xml_node parent) {
  // Text, comments and processing instructions are skipped, so whitespace before an element is not
  // taken for it. With no element child, a null node comes back.
  for (pugi::xml_node child : parent.children())
    if (child.type() == pugi::node_element) return child;
  return {};
}

bool IsEnvelopeElement(pugi::xml_node node, std::string_view local_name) {
  return node && LocalName(node.name()) == local_name &&
         NamespaceOf(node, node.name()) == kEnvelopeNamespace;
}

// "urn:<library>-<interface>" gives the interface; anything else none.
std::string InterfaceOf(std::string_view operation_namespace) {
  constexpr std::string_view kScheme = "urn:";
  // For example, "urn:Lib-IFace" gives "IFace". Everything after the first dash counts, so
  // "urn:My-Lib-IFace" gives "Lib-IFace".
  if (operation_namespace.substr(0, kScheme.size()) != kScheme) return {};
  size_t dash = operation_namespace.find('-', kScheme.size());
  return dash == std::string_view::npos ? std::string()
                                        : std::string(operation_namespace.substr(dash + 1));
}

// An envelope with the namespaces every answer uses; answers its Body.
pugi::xml_node StartEnvelope(pugi::xml_document& document) {
  pugi::xml_node envelope = document.append_child("SOAP-ENV:Envelope");
  envelope.append_attribute("xmlns:SOAP-ENV").set_value(kEnvelopeNamespace);
  envelope.append_attribute("xmlns:SOAP-ENC").set_value(kEncodingNamespace);
  envelope.append_attribute("xmlns:xsd").set_value(kSchemaNamespace);
  envelope.append_attribute("xmlns:xsi").set_value(kInstanceNamespace);
  envelope.append_attribute("xmlns:NS2").set_value(kTypesNamespace);
  // The prefixes bound here are the ones the answer's own elements are written with, such as
  // SOAP-ENV for the Body and the Fault.
  envelope.append_attribute("SOAP-ENV:encodingStyle").set_value(kEncodingNamespace);
  return envelope.append_child("SOAP-ENV:Body");
}

}  // namespace

SoapRequest::SoapRequest(std::string_view text, const rpc::ClassRegistry& registry,
                         const rpc::ReaderOptions& options)
    : context_{registry, options, {}, 0, text.size()} {
  ParseDocument(document_, text, options.max_message_size);
  pugi::xml_node envelope = FirstElement(document_);
  if (!IsEnvelopeElement(envelope, "Envelope")) throw rpc::StreamError("Not a SOAP envelope");
  const ChildBindings bindings(envelope);
  // A child whose name is Body but whose prefix is bound to another namespace is passed over, so
  // only the envelope's own Body counts.
  pugi::xml_node body = envelope.find_child([&bindings](pugi::xml_node child) {
    return LocalName(child.name()) == "Body" && bindings.NamespaceOfChild(child) == kEnvelopeNamespace;
  });
  if (!body) throw rpc::StreamError("The SOAP envelope has no Body");
  pugi::xml_node operation = FirstElement(body);
  if (!operation) throw rpc::StreamError("The SOAP Body names no operation");
  message_name_ = LocalName(operation.name());
  interface_name_ = InterfaceOf(NamespaceOf(operation, operation.name()));
  // The Body's multi-referenced values are collected into the context before the reader is built
  // on that context.
  CollectMultiRefs(body, context_);
  values_.emplace(operation, context_);
}

rpc::ValueWriter& SoapResponse::Initialize(std::string_view library_name,
                                           std::string_view interface_name,
                                           std::string_view message_name) {
  // Clearing the document and replacing the context and the writer discards anything an earlier
  // Initialize wrote.
  document_.reset();
  context_ = WriteContext{StartEnvelope(document_)};
  std::string element = std::string(kOperationPrefix) + ":" + std::string(message_name);
  pugi::xml_node operation = context_.body.append_child(element.c_str());
  // For example, library "Lib" and interface "IFace" give the namespace "urn:Lib-IFace", which is
  // bound to NS1 on the operation element.
  std::string operation_namespace =
      "urn:" + std::string(library_name) + "-" + std::string(interface_name);
  operation.append_attribute("xmlns:NS1").set_value(operation_namespace.c_str());
  values_.emplace(operation, context_);
  return *values_;
}

std::string SoapFault(std::string_view class_name, std::string_view text) {
  pugi::xml_document document;
  pugi::xml_node fault = StartEnvelope(document).append_child("SOAP-ENV:Fault");
  // The fault code is always SOAP-ENV:Server. The exception's text goes into faultstring, and its
  // class name into detail/exceptionClass.
  fault.append_child("faultcode").text().set("SOAP-ENV:Server");
  fault.append_child("faultstring").text().set(std::string(text).c_str());
  fault.append_child("detail").append_child("exceptionClass").text().set(
      std::string(class_name).c_str());
  return SaveDocument(document);
}

}  // namespace vex::dispatch::soap
