/*
 * Builds the client-side exception for a server failure and names the class an exception answer
 * carries.
 */
#include "platform/rpc/errors.h"

namespace vex::rpc {

ServerException::ServerException(std::string server_class, std::string server_message)
    : Error("An exception was raised on the server: " + server_message),
      server_class_(std::move(server_class)),
      server_message_(std::move(server_message)) {}

std::string_view ExceptionClassName(const std::exception& e) {
  // Any exception not derived from Error reports the single name "Exception".
  if (const auto* own = dynamic_cast<const Error*>(&e)) return own->ClassName();
  return "Exception";
}

}  // namespace vex::rpc
