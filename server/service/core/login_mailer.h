// The mail that tells a new user his logon details; the mail area sends it.
#pragma once

#include <string>

namespace vex::service {

class LoginMailer {
 public:
  virtual ~LoginMailer() = default;

 protected:
  // True when the mail was sent.
  virtual bool SendLoginDetails(const std::string& user_name, const std::string& address,
                                const std::string& password) = 0;
};

}  // namespace vex::service
