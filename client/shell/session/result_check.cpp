#include "client/shell/session/result_check.h"

#include "client/shell/session/error_text.h"

namespace vex::client {

using contract::TResultCode;

bool ResultCheck::operator()(TResultCode code) const {
  switch (code) {
    case TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE:
      prompts_.ShowMessage(Text("Common", "Authentication Failure - please login."));
      // The caller's operation is not repeated, whatever the logon's outcome.
      if (relogon_) relogon_();
      return false;
    case TResultCode::VEX_RESULT_ACCESS_DENIED:
      prompts_.ShowMessage(Text("Common", "Access denied."));
      return false;
    case TResultCode::VEX_RESULT_ERROR:
      throw ServerError(Text("Common", "There was an error processing your request on the server").toStdString());
    case TResultCode::VEX_RESULT_PASSWORD_FAILURE:
      // Answered by a password change whose old password did not match: a failure, with its message.
      prompts_.ShowMessage(Text("Common", "The password given does not match the current password."));
      return false;
    default:
      return true;
  }
}

void ResultCheck::Tell(const std::exception& failure) const {
  LogErrorDetail(failure);
  prompts_.ShowError(UserErrorText(failure));
}

}  // namespace vex::client
