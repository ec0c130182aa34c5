/*
 * Routes binary and SOAP requests to the event operations or to a pooled service object, and
 * decides how large each request may be. Judge holds the size rule: a request gets
 * max_message_size when no sessionless size is set, or when its session-taking operation carries a
 * token that session_holder_ maps to a nonzero holder. Otherwise it gets the sessionless limit.
 * JudgeHead, JudgeSoap, RefuseBeyondItsJudgement and Narrow each take the operation and first
 * String from a different view of the request and pass them to Judge. Both Process paths end in
 * Dispatch, which checks the interface and runs the operation inside an Activation.
 */
#include "server/dispatch/message_dispatcher.h"

#include <algorithm>

#include "platform/rpc/errors.h"
#include "platform/rpc/message_processing.h"
#include "server/dispatch/dispatch_errors.h"
#include "server/dispatch/soap_head.h"
#include "server/dispatch/soap_message.h"
#include "vex/lib/text.h"
#include "vexlib/definition.h"
#include "vexlib/server.h"

namespace vex::dispatch {
namespace {

rpc::Bytes BytesOf(std::string_view text) { return rpc::Bytes(text.begin(), text.end()); }

// The text of the String value that starts `values`: nullopt while they end before it; empty when
// it is longer than a judgement sees, as no session token is.
std::optional<std::string> FirstText(rpc::ByteView values) {
  // Fewer than 4 bytes: the length prefix itself has not arrived yet.
  if (values.size() < 4) return std::nullopt;
  // A little-endian 32-bit length; the top byte is widened to uint32 first because shifting a
  // promoted int by 24 could overflow. The bytes 05 00 00 00 give 5.
  const std::uint32_t length = values[0] | values[1] << 8 | values[2] << 16 | std::uint32_t{values[3]} << 24;
  // Answered as empty rather than nullopt, so the caller stops waiting and judges the request as
  // carrying no usable token.
  if (length > rpc::BinaryMessage::kJudgedBodyBytes - 4) return std::string();
  if (values.size() < 4 + length) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(values.data()) + 4, length);
}

// Why a request to `operation` (empty: none) without a valid session is refused beyond `limit`.
std::string SessionlessRefusal(const std::string& operation, std::size_t limit) {
  // With no operation and a limit of 4096 this reads "Without a valid session, a request takes a
  // message of at most 4096 bytes".
  return "Without a valid session, " + (operation.empty() ? std::string("a request") : lib::Shortened(operation)) +
         " takes a message of at most " + std::to_string(limit) + " bytes";
}

// Activates a service object that asks for it, and deactivates it when the call ends,
// however it ends.
class Activation {
 public:
  // A null module means neither Activate nor Deactivate is called.
  Activation(RemoteDataModule* module, const CallContext& call) : module_(module) {
    if (module_) module_->Activate(call);
  }
  // Also runs during unwinding, so an invoker that throws still deactivates the module.
  ~Activation() {
    if (module_) module_->Deactivate();
  }
  // A copy would deactivate the module a second time.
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

RequestJudgement MessageDispatcher::Judge(const std::optional<std::string>& operation,
                                          const std::optional<std::string>& token, std::size_t seen) const {
  // With no sessionless size set, every request may hold the full limit and has no holder.
  if (!sessionless_size_) return {options_.max_message_size, 0};
  const bool takes_session = operation && contract::TVexService_Invoker::TakesSession(*operation);
  // Only a session-taking operation whose token has arrived is looked up; a nonzero holder lifts
  // it to the full limit.
  if (takes_session && token && session_holder_) {
    if (const std::uint64_t holder = session_holder_(*operation, *token); holder != 0)
      return {options_.max_message_size, holder};
  }
  // Untold: the operation is not known yet, or the token it takes has not arrived.
  const bool untold = !operation || (takes_session && !token);
  // Nothing has come yet (the host asks as the headers end): not yet, without a look at the settings.
  if (untold && seen == 0) return {};
  const std::size_t sessionless = SessionlessLimit();
  // While untold, the limit stays open (0) until the bytes seen reach the sessionless limit. With
  // 4096, 1000 bytes give 0 and 4096 bytes give 4096.
  if (untold) return {seen < sessionless ? 0 : sessionless, false};
  // A known operation without a holder, including one that takes no session, gets the sessionless
  // limit.
  return {sessionless, false};
}

RequestJudgement MessageDispatcher::JudgeSoap(const std::optional<soap::SoapHead>& call, std::size_t seen) const {
  if (!call) return Judge(std::nullopt, std::nullopt, seen);
  // A token given after other values is not looked for: such a call is sized without a session.
  const bool token_first = call->first_parameter.empty() || lib::SameText(call->first_parameter, contract::kSessionParameter);
  // An empty string, unlike nullopt, is a token that has arrived and has no holder, so the request
  // is judged at once.
  return Judge(call->operation, token_first ? call->first_text : std::string(), seen);
}

void MessageDispatcher::RefuseBeyondItsJudgement(std::string_view request) const {
  // Without a sessionless size every request already has the full limit.
  if (!sessionless_size_) return;
  const std::optional<soap::SoapHead> call = soap::ReadSoapHead(request);
  const RequestJudgement judged = JudgeSoap(call, request.size());
  // A request with a holder, or one still undecided (limit 0), is not refused here.
  if (judged.session_holder == 0 && judged.limit != 0 && request.size() > judged.limit)
    throw rpc::StreamError(SessionlessRefusal(call ? call->operation : std::string(), judged.limit));
}

RequestJudgement MessageDispatcher::JudgeHead(bool soap, rpc::ByteView head) const {
  if (soap) return JudgeSoap(soap::ReadSoapHead({reinterpret_cast<const char*>(head.data()), head.size()}), head.size());
  const std::optional<rpc::MessageHead> message = rpc::ReadMessageHead(head, options_.max_name_length);
  if (!message) return Judge(std::nullopt, std::nullopt, head.size());
  // The body's first String is taken as the token; FirstText's nullopt keeps it untold until its
  // bytes arrive.
  return Judge(message->name, FirstText(message->body_start), head.size());
}

// No operation or token is considered, so no holder can lift this limit.
RequestJudgement MessageDispatcher::JudgeUnserved() const { return {SessionlessLimit(), false}; }

std::size_t MessageDispatcher::SessionlessLimit() const {
  // A sessionless size above max_message_size is capped: 2000000 against 1000000 gives 1000000.
  return sessionless_size_ ? std::min(sessionless_size_(), options_.max_message_size) : options_.max_message_size;
}

rpc::BinaryMessage::Judge MessageDispatcher::RequestJudge() const {
  // An empty judge means the reader applies no narrowing.
  if (!sessionless_size_) return {};
  // Captures this, so the judge must not outlive the dispatcher.
  return [this](const std::string& operation, rpc::ByteView start) { return Narrow(operation, start); };
}

rpc::BinaryMessage::Narrowing MessageDispatcher::Narrow(const std::string& operation, rpc::ByteView body_start) const {
  // The whole body is there: a token it does not hold is none.
  const RequestJudgement judged = Judge(operation, FirstText(body_start).value_or(""), body_start.size());
  // A request with a holder keeps the reader's own limit.
  if (judged.session_holder != 0) return {};
  return {judged.limit, SessionlessRefusal(operation, judged.limit)};
}

DispatchAnswer MessageDispatcher::ProcessBinary(rpc::ByteView request, const Caller& caller,
                                               const std::function<std::string()>& file_folder) {
  // These sizes are answered before any parsing and never reach the message reader.
  if (request.empty() || request.size() == 4) {
    rpc::ByteView definition = contract::ServiceDefinition();
    return {rpc::Bytes(definition.begin(), definition.end()), false};
  }
  if (request.size() == 5) return {BytesOf(kProbeAcknowledgement), false};
  rpc::BinaryMessage message(registry_, options_);
  rpc::AnswerMessage(
      message, request, [&](rpc::BinaryMessage& received) { Dispatch(received, caller); }, RequestJudge());
  // Only when a folder is given and the answer holds file contents; otherwise the answer is
  // finished in memory.
  if (file_folder && message.HoldsFiles()) {
    try {
      auto file = rpc::FileBytes::Anonymous(file_folder());
      message.FinishTo([&file](rpc::ByteView piece) { file->Append(piece); });
      return {{}, false, std::move(file)};
    } catch (const std::exception& e) {
      // A failure to create or write the file replaces the answer with an exception message, which
      // is then finished in memory below.
      message.InitializeException(rpc::ExceptionClassName(e), e.what());
    }
  }
  rpc::Bytes answer = message.Finish();
  // Read from the finished bytes, so it also covers failures that became exception answers.
  const bool is_exception = rpc::IsExceptionMessage(answer);
  return {std::move(answer), is_exception};
}

void MessageDispatcher::Dispatch(rpc::BinaryMessage& message, const Caller& caller) {
  // The interface name is compared without regard to case.
  if (!lib::SameText(message.InterfaceName(), factory_.InterfaceName()))
    throw ClassFactoryNotFound(message.InterfaceName());
  const std::string& operation = message.MessageName();
  // Event operations skip the pool and activation and run against the shared repository.
  if (EventOperations::Handles(operation)) return events_.Invoke(message);
  const auto invoker = contract::TVexService_Invoker::Find(operation);
  if (invoker == nullptr) throw UnknownMethod(operation, factory_.InterfaceName());
  // Called before the invoker reads any value.
  if (judges_own_texts_ && judges_own_texts_(operation)) message.TakeAnyText();
  PooledClassFactory::Lease instance = factory_.Acquire();
  // An empty lease means the pool had no object to give.
  if (!instance) throw NoInstance(factory_.InterfaceName());
  // Declared after the lease, so the module is deactivated before the lease is released, even when
  // the invoker throws.
  Activation activation(instance.Module(), CallContext{message.Client(), operation, caller, data_folder_, &events_.Repository()});
  invoker(*instance, message, token_checker_);
}

DispatchAnswer MessageDispatcher::ProcessSoap(std::string_view request, const Caller& caller) {
  // SOAP comes only over HTTP, whose host held the body to JudgeHead's answer as it arrived; the
  // binary request it becomes is judged again as it is read.
  try {
    // Runs before the SOAP document is parsed, so an oversized sessionless body is refused before
    // parsing.
    RefuseBeyondItsJudgement(request);
    rpc::BinaryMessage message(registry_, options_);
    std::string operation;
    {
      soap::SoapRequest soap_request(request, registry_, options_);
      if (soap_request.InterfaceName().empty()) throw NoInterfaceName();
      transcoder_.WriteBinaryRequest(soap_request, message, token_checker_);
      operation = soap_request.MessageName();
    }  // the parsed document is gone before the call runs
    // Dispatches a message that already holds its request values instead of reading request bytes.
    rpc::AnswerWritten(
        message, [&](rpc::BinaryMessage& received) { Dispatch(received, caller); }, RequestJudge());
    // The operation name was saved earlier because soap_request no longer exists here.
    return {BytesOf(transcoder_.ToSoapResponse(message, operation)), false};
  } catch (const rpc::ServerException& e) {
    // A ServerException keeps its own class name and message in the fault; any other exception is
    // named by rpc::ExceptionClassName.
    return {BytesOf(soap::SoapFault(e.ServerClassName(), e.ServerMessage())), true};
  } catch (const std::exception& e) {
    return {BytesOf(soap::SoapFault(rpc::ExceptionClassName(e), e.what())), true};
  }
}

}  // namespace vex::dispatch
