/*
 * Carries a call between SOAP and the binary message, guided by the operation's catalog entry.
 * Going in, it copies the session token and then the In and InOut parameters from the SOAP values
 * into a binary request. Coming back, it copies the result and then the Out and InOut parameters
 * into a SOAP response. Each value goes through Copy, which chooses the read and write calls by
 * the catalog's kind for its contract type.
 */
#include "server/dispatch/soap_transcoder.h"

#include "platform/rpc/array.h"
#include "server/dispatch/dispatch_errors.h"
#include "vexlib/service.h"

namespace vex::dispatch {

const OperationInfo& SoapTranscoder::Operation(std::string_view name) const {
  const OperationInfo* operation = catalog_.FindOperation(name);
  // An operation the catalog does not list raises UnknownMethod, naming the service, before any
  // value is read.
  if (operation == nullptr) throw UnknownMethod(name, contract::kServiceName);
  return *operation;
}

void SoapTranscoder::WriteBinaryRequest(soap::SoapRequest& request, rpc::BinaryMessage& message,
                                        const contract::SessionCheck& admits) const {
  const OperationInfo& operation = Operation(request.MessageName());
  rpc::ValueWriter& values =
      message.Initialize(rpc::MessageKind::Request, request.InterfaceName(), operation.name);
  auto parameter = operation.parameters.begin();
  // For a session-taking operation, the first parameter is the token. The token is written even
  // when it is refused; a refusal stops the request there, with the remaining parameters
  // unwritten. An empty check admits every token.
  if (contract::TVexService_Invoker::TakesSession(operation.name)) {
    const std::string token = request.Values().ReadString(parameter->name);
    values.WriteString(parameter->name, token);
    if (admits && !admits(token)) return;
    ++parameter;
  }
  for (; parameter != operation.parameters.end(); ++parameter)
    if (parameter->flag != ParameterFlag::Out) Copy(parameter->name, parameter->type, request.Values(), values);
}

std::string SoapTranscoder::ToSoapResponse(rpc::BinaryMessage& answered, std::string_view operation_name) const {
  const OperationInfo& operation = Operation(operation_name);
  rpc::ValueReader& values = answered.ReadWritten();
  soap::SoapResponse response;
  rpc::ValueWriter& out = response.Initialize(contract::kLibraryName, answered.InterfaceName(), answered.MessageName());
  // The result is written under the name "Result", ahead of the parameters, and only when the
  // operation has a result type.
  if (!operation.result_type.empty()) Copy("Result", operation.result_type, values, out);
  for (const ParameterInfo& parameter : operation.parameters)
    if (parameter.flag != ParameterFlag::In) Copy(parameter.name, parameter.type, values, out);
  return response.Finish();
}

void SoapTranscoder::Copy(std::string_view name, std::string_view type, rpc::ValueReader& from,
                          rpc::ValueWriter& to) const {
  switch (catalog_.KindOf(type)) {
    case TypeKind::Scalar:
      // Scalars are told apart by their contract type name. Any scalar not named here is read and
      // written as binary.
      if (type == "String") return to.WriteString(name, from.ReadString(name));
      if (type == "Integer") return to.WriteInteger(name, from.ReadInteger(name));
      if (type == "Int64") return to.WriteInt64(name, from.ReadInt64(name));
      if (type == "Boolean") return to.WriteBoolean(name, from.ReadBoolean(name));
      if (type == "DateTime") return to.WriteDateTime(name, from.ReadDateTime(name));
      return to.WriteBinary(name, from.ReadBinary(name).get());
    case TypeKind::Enumeration: {
      const rpc::EnumInfo& info = *catalog_.FindEnum(type);
      // The same enumeration info serves both the read and the write.
      return to.WriteEnum(name, from.ReadEnum(name, info), info);
    }
    case TypeKind::Struct:
    case TypeKind::Array:
      // A struct or array type must also be declared in the class registry. When it is not, the
      // switch breaks out to the error below.
      if (const rpc::TypeInfo* declared = registry_.FindType(type)) {
        if (catalog_.KindOf(type) == TypeKind::Struct)
          return to.WriteStruct(name, from.ReadStruct(name, *declared).get());
        return to.WriteArray(name, from.ReadArray(name, *declared).get());
      }
      break;
    case TypeKind::Unknown:
      break;
  }
  // Reached for an unknown kind or for an undeclared struct or array. The message names both the
  // type and the parameter.
  throw rpc::Error("The contract type " + std::string(type) + " of " + std::string(name) +
                   " is not known");
}

}  // namespace vex::dispatch
