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

  // The binary request for the SOAP request's operation; raises "Unknown method %s for
  // interface %s" for an operation the catalog lacks and rpc::StreamError for a value that
  // does not read. Of an operation that takes a session whose token `admits` refuses, only the
  // token is read, as the invoker reads it.
  rpc::Bytes ToBinaryRequest(soap::SoapRequest& request, const contract::SessionCheck& admits = {}) const;

  // The SOAP answer for a binary answer to `request`; raises rpc::ServerException for an
  // exception answer.
  std::string ToSoapResponse(rpc::ByteView answer, const soap::SoapRequest& request) const;

 private:
  const OperationInfo& Operation(const soap::SoapRequest& request) const;
  void Copy(std::string_view name, std::string_view type, rpc::ValueReader& from,
            rpc::ValueWriter& to) const;

  const OperationCatalog& catalog_;
  const rpc::ClassRegistry& registry_;
  const rpc::ReaderOptions& options_;
};

}  // namespace vex::dispatch
