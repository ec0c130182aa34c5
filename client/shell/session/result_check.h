// The one check of a service call's result code: authentication failures ask for a new logon,
// denials are told, a server error is raised, and every other code lets the caller go on. A
// failure no caller tells (a list's reload) is told through the same prompts.
#pragma once

#include <functional>
#include <stdexcept>

#include "client/shell/session/prompts.h"
#include "vexlib/types.h"

namespace vex::client {

class ServerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A call that the result check refused, or a list whose load failed, which the user has been told
// of already: what needed its answer stops (a window does not open), and nobody tells it again.
class RefusalTold : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ResultCheck {
 public:
  // `relogon` shows the logon again (no automatic logon).
  ResultCheck(Prompts& prompts, std::function<void()> relogon)
      : prompts_(prompts), relogon_(std::move(relogon)) {}

  // True when the caller may go on. VEX_RESULT_ERROR raises ServerError.
  bool operator()(contract::TResultCode code) const;
  // The failure in a sentence the user understands; its detail goes to the log.
  void Tell(const std::exception& failure) const;

 private:
  Prompts& prompts_;
  std::function<void()> relogon_;
};

}  // namespace vex::client
