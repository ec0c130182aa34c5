// From a received request to the service object and back. A binary request of 0 or 4 bytes
// gets the service-definition document, one of 5 bytes the probe's acknowledgement; any other
// is read as a message, checked (interface, operation), and run on a pooled service object
// that is activated around the call. SOAP requests are carried into the same road. Every
// failure becomes an exception answer of the request's own kind.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rpc/bytes.h"
#include "platform/rpc/file_bytes.h"
#include "platform/rpc/reader_options.h"
#include "server/dispatch/class_factory.h"
#include "server/dispatch/event_operations.h"
#include "server/dispatch/operation_catalog.h"
#include "server/dispatch/soap_head.h"
#include "server/dispatch/soap_transcoder.h"

namespace vex::dispatch {

inline constexpr std::string_view kProbeAcknowledgement = "VXBM-OK";

struct DispatchAnswer {
  rpc::Bytes body;
  bool is_exception = false;  // answered over HTTP with status 500
  // The answer when it was written to a file instead of body.
  std::unique_ptr<rpc::FileBytes> file = nullptr;

  std::string_view Text() const { return {reinterpret_cast<const char*>(body.data()), body.size()}; }
};

// The most bytes a request without a valid session may hold, as received and as inflated.
using SessionlessSize = std::function<std::size_t()>;

// Who holds the session that `token` names, when the token may send `operation` a request of the
// dispatcher's own limit (its session is known to be current, and may call that operation): a
// number other than 0, one for every session of one user; else 0.
using SessionHolder = std::function<std::uint64_t(std::string_view operation, std::string_view token)>;

// Whether an operation judges the String values of its requests itself, so that they reach it
// whatever their bytes (a logon counts a name that is no text as a failed logon); any other
// operation's request is refused as it is read, naming a value that is not text.
using JudgesOwnTexts = std::function<bool(std::string_view operation)>;

// What a request may hold, judged from its first bytes.
struct RequestJudgement {
  std::size_t limit = 0;             // as received and as inflated; 0 while its first bytes do not tell yet
  std::uint64_t session_holder = 0;  // who holds the session their token names, as above; 0: none
};

class MessageDispatcher {
 public:
  // All references must outlive the dispatcher; `catalog` must list the event operations.
  MessageDispatcher(std::string data_folder, PooledClassFactory& factory,
                    const EventOperations& events, const OperationCatalog& catalog,
                    const rpc::ClassRegistry& registry, rpc::ReaderOptions options = {});

  // Set before the first request. Then only a request to an operation that takes a session, with
  // a token whose session has a holder (SetSessionHolder), may hold the dispatcher's own limit; any
  // other is held to `size`.
  void SetSessionlessSize(SessionlessSize size) { sessionless_size_ = std::move(size); }
  // Set before the first request: the check of the tokens of the operations that take a session,
  // made before anything after the token is read; none admits every token.
  void SetTokenChecker(TokenChecker checker) { token_checker_ = std::move(checker); }
  // Set before the first request: who holds the session of a token; none: no token has a holder.
  void SetSessionHolder(SessionHolder holder) { session_holder_ = std::move(holder); }
  // Set before the first request; none: no operation judges its own texts.
  void SetJudgesOwnTexts(JudgesOwnTexts judges) { judges_own_texts_ = std::move(judges); }

  // A request whose body starts with `head`, judged before the rest arrives: not yet while the
  // head ends before its operation (and, for one that takes a session, its token), unless it
  // already holds the sessionless size.
  RequestJudgement JudgeHead(bool soap, rpc::ByteView head) const;
  // A request that no service answers: the smallest limit there is.
  RequestJudgement JudgeUnserved() const;

  // Given `file_folder`, an answer that carries a file's bytes is written to a new file in the
  // folder it names (DispatchAnswer::file) a slice at a time, never held in memory whole.
  DispatchAnswer ProcessBinary(rpc::ByteView request, const Caller& caller,
                               const std::function<std::string()>& file_folder = {});
  DispatchAnswer ProcessSoap(std::string_view request, const Caller& caller);

 private:
  void Dispatch(rpc::BinaryMessage& message, const Caller& caller);
  // The judgement of a request to `operation` (empty: none) whose token, for an operation that
  // takes a session, is `token` (nullopt while its bytes have not come); `seen` bytes arrived.
  RequestJudgement Judge(const std::optional<std::string>& operation, const std::optional<std::string>& token,
                         std::size_t seen) const;
  // The judgement of a SOAP request of `seen` bytes whose head shows `call`.
  RequestJudgement JudgeSoap(const std::optional<soap::SoapHead>& call, std::size_t seen) const;
  // Raises when a whole SOAP request holds more than the judgement of its head allows: the host
  // last looked at the head when it was up to a quarter smaller.
  void RefuseBeyondItsJudgement(std::string_view request) const;
  // For the reader of a whole binary request: none when every request may hold the limit.
  rpc::BinaryMessage::Judge RequestJudge() const;
  rpc::BinaryMessage::Narrowing Narrow(const std::string& operation, rpc::ByteView body_start) const;
  // What a request without a valid session may hold: the sessionless size, within the dispatcher's own.
  std::size_t SessionlessLimit() const;

  const std::string data_folder_;
  PooledClassFactory& factory_;
  const EventOperations& events_;
  const rpc::ClassRegistry& registry_;
  const rpc::ReaderOptions options_;
  const SoapTranscoder transcoder_;
  SessionlessSize sessionless_size_;
  TokenChecker token_checker_;
  SessionHolder session_holder_;
  JudgesOwnTexts judges_own_texts_;
};

}  // namespace vex::dispatch
