// What a user is told about a failure: a sentence he understands, in the client's language. The
// detail (the transport's own text, the address) goes to the client's log instead.
#pragma once

#include <QString>
#include <exception>

namespace vex::client {

QString UserErrorText(const std::exception& error);

// Writes the failure's own text to the log (category "vex.client").
void LogErrorDetail(const std::exception& error);

}  // namespace vex::client
