// The SOAP 1.1 rpc/encoded envelope: a request names its operation by the first element of
// the Body, in the namespace "urn:<library>-<interface>"; the answer is "<operation>Response"
// in the same namespace, or a Fault that carries the exception's text and class name.
#pragma once

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "server/dispatch/soap_value_reader.h"
#include "server/dispatch/soap_value_writer.h"
#include "server/dispatch/soap_xml.h"

namespace vex::dispatch::soap {

class SoapRequest {
 public:
  // Raises rpc::StreamError for text that is not a SOAP envelope with an operation.
  // `registry` and `options` must outlive the request.
  SoapRequest(std::string_view text, const rpc::ClassRegistry& registry,
              const rpc::ReaderOptions& options);
  SoapRequest(const SoapRequest&) = delete;
  SoapRequest& operator=(const SoapRequest&) = delete;

  // Empty when the operation's namespace does not have the form above.
  const std::string& InterfaceName() const { return interface_name_; }
  const std::string& MessageName() const { return message_name_; }
  // The operation's parameters, by name.
  rpc::ValueReader& Values() { return *values_; }

 private:
  pugi::xml_document document_;
  ReadContext context_;
  std::optional<SoapValueReader> values_;
  std::string interface_name_;
  std::string message_name_;
};

class SoapResponse {
 public:
  SoapResponse() = default;
  SoapResponse(const SoapResponse&) = delete;
  SoapResponse& operator=(const SoapResponse&) = delete;

  // Starts the answer element `message_name`; its values follow through the writer.
  rpc::ValueWriter& Initialize(std::string_view library_name, std::string_view interface_name,
                               std::string_view message_name);
  std::string Finish() const { return SaveDocument(document_); }

 private:
  pugi::xml_document document_;
  WriteContext context_;
  std::optional<SoapValueWriter> values_;
};

std::string SoapFault(std::string_view class_name, std::string_view text);

}  // namespace vex::dispatch::soap
