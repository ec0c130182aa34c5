// generated from MiniLib.xml, do not edit
// Server side of MiniService. A service area derives from MiniServiceBase and overrides only its
// own operations; every other operation reaches Serve with its name, whose overload for the
// operation's signature raises "unimplemented <operation>" unless the service overrides it
// to answer operations by name (from a table).
// TMiniService_Invoker finds Invoke_<operation> by the request's message name: it reads the in
// and in-out parameters in definition order, calls the service, and writes into the same
// message the answer "<operation>Response": "Result", then the out and in-out parameters
// in definition order. Everything it read or received is freed when it returns or raises.
// An operation that takes a session has its token checked as soon as it is read: a token that
// does not check leaves every later value unread (each absent, as AbsentValues reads it), and
// the service answers its own failed check.
#pragma once

#include <functional>
#include <string_view>

#include "platform/rpc/binary_message.h"
#include "vexlib/service.h"

namespace vex::contract {

// The name of an operation that reaches Serve, typed by the operation's signature so that
// every signature has an overload of its own.
template <class Signature>
struct OperationName {
  std::string_view name;
};

class MiniServiceBase : public IMiniService {
 public:
  bool Ping() override;
  TStatus SaveItem(const std::string&, std::shared_ptr<TItem>&, std::int32_t&, std::int64_t&) override;
  std::unique_ptr<rpc::Binary> GetPicture(const std::string&, const rpc::Binary*, std::unique_ptr<TTags>&, double&) override;
  bool SetOptions(const std::string&, const TOptions*) override;

 protected:
  virtual bool Serve(OperationName<bool()> operation);
  virtual TStatus Serve(OperationName<TStatus(const std::string&, std::shared_ptr<TItem>&, std::int32_t&, std::int64_t&)> operation, const std::string&, std::shared_ptr<TItem>&, std::int32_t&, std::int64_t&);
  virtual std::unique_ptr<rpc::Binary> Serve(OperationName<std::unique_ptr<rpc::Binary>(const std::string&, const rpc::Binary*, std::unique_ptr<TTags>&, double&)> operation, const std::string&, const rpc::Binary*, std::unique_ptr<TTags>&, double&);
  virtual bool Serve(OperationName<bool(const std::string&, const TOptions*)> operation, const std::string&, const TOptions*);
};

// The parameter that carries the caller's session token, first in the operations that take one.
inline constexpr std::string_view kSessionParameter = "aToken";

// Whether a session token checks; an empty check admits every token.
using SessionCheck = std::function<bool(std::string_view token)>;

class TMiniService_Invoker {
 public:
  using Invoker = void (*)(IMiniService& service, rpc::BinaryMessage& message, const SessionCheck& admits);

  // Invoke_<operation>, or null when the contract has no such operation.
  static Invoker Find(std::string_view operation);
  // True when the operation's first parameter is kSessionParameter.
  static bool TakesSession(std::string_view operation);
  // Runs the invoker for the message name of `message`, which holds a request already
  // read; raises "Unknown method %s for interface %s" for an operation the contract lacks.
  static void Invoke(IMiniService& service, rpc::BinaryMessage& message, const SessionCheck& admits = {});
};

}  // namespace vex::contract
