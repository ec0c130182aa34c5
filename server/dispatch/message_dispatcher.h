// From a received request to the service object and back. A binary request of 0 or 4 bytes
// gets the service-definition document, one of 5 bytes the probe's acknowledgement; any other
// is read as a message, checked (interface, operation), and run on a pooled service object
// that is activated around the call. SOAP requests are carried into the same road. Every
// failure becomes an exception answer of the request's own kind.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/rpc/bytes.h"
#include "platform/rpc/file_bytes.h"
#include "platform/rpc/reader_options.h"
#include "server/dispatch/class_factory.h"
#include "server/dispatch/event_operations.h"
#include "server/dispatch/operation_catalog.h"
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

// The largest request an operation takes, or 0 for the dispatcher's own limit. The empty name
// stands for a request that names no operation, which no session can cover.
using RequestLimit = std::function<std::size_t(std::string_view operation)>;

class MessageDispatcher {
 public:
  // All references must outlive the dispatcher; `catalog` must list the event operations.
  MessageDispatcher(std::string data_folder, PooledClassFactory& factory,
                    const EventOperations& events, const OperationCatalog& catalog,
                    const rpc::ClassRegistry& registry, rpc::ReaderOptions options = {});

  // Set before the first request.
  void SetRequestLimit(RequestLimit limit) { request_limit_ = std::move(limit); }

  // The most bytes a request whose body starts with `head` may hold, judged before the rest
  // arrives: 0 while the head names no operation yet, else the limit of the operation it names.
  // A head that names none within the limit of the empty name is held to that limit.
  std::size_t RequestLimitOfHead(bool soap, rpc::ByteView head) const;

  // Given `file_folder`, an answer that carries a file's bytes is written to a new file in the
  // folder it names (DispatchAnswer::file) a slice at a time, never held in memory whole.
  DispatchAnswer ProcessBinary(rpc::ByteView request, const Caller& caller,
                               const std::function<std::string()>& file_folder = {});
  DispatchAnswer ProcessSoap(std::string_view request, const Caller& caller);

 private:
  void Dispatch(rpc::BinaryMessage& message, const Caller& caller);

  const std::string data_folder_;
  PooledClassFactory& factory_;
  const EventOperations& events_;
  const rpc::ClassRegistry& registry_;
  const rpc::ReaderOptions options_;
  const SoapTranscoder transcoder_;
  RequestLimit request_limit_;
};

}  // namespace vex::dispatch
