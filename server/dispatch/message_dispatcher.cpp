#include "server/dispatch/message_dispatcher.h"

#include "platform/rpc/errors.h"
#include "platform/rpc/message_processing.h"
#include "server/dispatch/dispatch_errors.h"
#include "server/dispatch/soap_message.h"
#include "vex/lib/text.h"
#include "vexlib/definition.h"
#include "vexlib/server.h"

namespace vex::dispatch {
namespace {

rpc::Bytes BytesOf(std::string_view text) { return rpc::Bytes(text.begin(), text.end()); }

// Activates a service object that asks for it, and deactivates it when the call ends,
// however it ends.
class Activation {
 public:
  Activation(RemoteDataModule* module, const CallContext& call) : module_(module) {
    if (module_) module_->Activate(call);
  }
  ~Activation() {
    if (module_) module_->Deactivate();
  }
  Activation(const Activation&) = delete;
  Activation& operator=(const Activation&) = delete;

 private:
  RemoteDataModule* module_;
};

}  // namespace

MessageDispatcher::MessageDispatcher(std::string data_folder, PooledClassFactory& factory,
                                     const EventOperations& events, const OperationCatalog& catalog,
                                     const rpc::ClassRegistry& registry, rpc::ReaderOptions options)
    : data_folder_(std::move(data_folder)),
      factory_(factory),
      events_(events),
      registry_(registry),
      options_(options),
      transcoder_(catalog, registry_, options_) {}

std::size_t MessageDispatcher::RequestLimitOfHead(bool soap, rpc::ByteView head) const {
  if (!request_limit_) return options_.max_message_size;
  const std::optional<std::string> operation =
      soap ? soap::SoapOperationInHead({reinterpret_cast<const char*>(head.data()), head.size()})
           : rpc::MessageNameInHead(head, options_.max_name_length);
  if (!operation) {
    const std::size_t unnamed = request_limit_("");
    return head.size() < unnamed ? 0 : unnamed;
  }
  const std::size_t limit = request_limit_(*operation);
  return limit != 0 ? limit : options_.max_message_size;
}

DispatchAnswer MessageDispatcher::ProcessBinary(rpc::ByteView request, const Caller& caller,
                                               const std::function<std::string()>& file_folder) {
  if (request.empty() || request.size() == 4) {
    rpc::ByteView definition = contract::ServiceDefinition();
    return {rpc::Bytes(definition.begin(), definition.end()), false};
  }
  if (request.size() == 5) return {BytesOf(kProbeAcknowledgement), false};
  rpc::BinaryMessage::LimitByName limit;
  if (request_limit_) limit = [this](const std::string& operation) { return request_limit_(operation); };
  rpc::BinaryMessage message(registry_, options_);
  rpc::AnswerMessage(
      message, request, [&](rpc::BinaryMessage& received) { Dispatch(received, caller); }, limit);
  if (file_folder && message.HoldsFiles()) {
    try {
      auto file = rpc::FileBytes::Anonymous(file_folder());
      message.FinishTo([&file](rpc::ByteView piece) { file->Append(piece); });
      return {{}, false, std::move(file)};
    } catch (const std::exception& e) {
      message.InitializeException(rpc::ExceptionClassName(e), e.what());
    }
  }
  rpc::Bytes answer = message.Finish();
  const bool is_exception = rpc::IsExceptionMessage(answer);
  return {std::move(answer), is_exception};
}

void MessageDispatcher::Dispatch(rpc::BinaryMessage& message, const Caller& caller) {
  if (!lib::SameText(message.InterfaceName(), factory_.InterfaceName()))
    throw ClassFactoryNotFound(message.InterfaceName());
  const std::string& operation = message.MessageName();
  if (EventOperations::Handles(operation)) return events_.Invoke(message);
  const auto invoker = contract::TVexService_Invoker::Find(operation);
  if (invoker == nullptr) throw UnknownMethod(operation, factory_.InterfaceName());
  PooledClassFactory::Lease instance = factory_.Acquire();
  if (!instance) throw NoInstance(factory_.InterfaceName());
  Activation activation(instance.Module(), CallContext{message.Client(), operation, caller, data_folder_, &events_.Repository()});
  invoker(*instance, message);
}

DispatchAnswer MessageDispatcher::ProcessSoap(std::string_view request, const Caller& caller) {
  try {
    soap::SoapRequest soap_request(request, registry_, options_);
    if (soap_request.InterfaceName().empty()) throw NoInterfaceName();
    if (const std::size_t limit = request_limit_ ? request_limit_(soap_request.MessageName()) : 0;
        limit != 0 && request.size() > limit)
      throw rpc::StreamError(soap_request.MessageName() + " takes a message of at most " + std::to_string(limit) +
                             " bytes");
    rpc::Bytes binary = transcoder_.ToBinaryRequest(soap_request);
    DispatchAnswer answer = ProcessBinary(binary, caller);
    return {BytesOf(transcoder_.ToSoapResponse(answer.body, soap_request)), false};
  } catch (const rpc::ServerException& e) {
    return {BytesOf(soap::SoapFault(e.ServerClassName(), e.ServerMessage())), true};
  } catch (const std::exception& e) {
    return {BytesOf(soap::SoapFault(rpc::ExceptionClassName(e), e.what())), true};
  }
}

}  // namespace vex::dispatch
