// Carries a SOAP call into the binary message that the invokers read, and the binary answer
// back into SOAP, parameter by parameter as the catalog lists them. Structs and arrays are
// read into their objects on one side and written from them on the other.
#pragma once

#include <string>

#include "platform/rpc/binary_message.h"
#include "server/dispatch/operation_catalog.h"
#include "server/dispatch/soap_message.h"
#include "vexlib/server.h"

namespace vex::dispatch {

class SoapTranscoder {
 public:
  // All three must outlive the transcoder.
  SoapTranscoder(const OperationCatalog& catalog, const rpc::ClassRegistry& registry,
                 const rpc::ReaderOptions& options)
      : catalog_(catalog), registry_(registry), options_(options) {}

  // Writes the binary request for the SOAP request's operation into `message`; raises "Unknown
  // method %s for interface %s" for an operation the catalog lacks and rpc::StreamError for a value
  // that does not read. Of an operation that takes a session whose token `admits` refuses, only the
  // token is read, as the invoker reads it.
  void WriteBinaryRequest(soap::SoapRequest& request, rpc::BinaryMessage& message,
                          const contract::SessionCheck& admits = {}) const;

  // The SOAP answer of `operation` for the binary answer written into `answered`; raises
  // rpc::ServerException for an exception answer.
  std::string ToSoapResponse(rpc::BinaryMessage& answered, std::string_view operation) const;

 private:
  const OperationInfo& Operation(std::string_view name) const;
  void Copy(std::string_view name, std::string_view type, rpc::ValueReader& from,
            rpc::ValueWriter& to) const;

  const OperationCatalog& catalog_;
  const rpc::ClassRegistry& registry_;
  const rpc::ReaderOptions& options_;
};

}  // namespace vex::dispatch
