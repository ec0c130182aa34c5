// The help desk's mail: writing and sending a message, fetching the mailbox, the server agent's
// two checks, and the mail that tells a new user his logon details.
#pragma once

#include "server/service/core/login_mailer.h"
#include "server/service/core/service_state.h"
#include "vexlib/server.h"

namespace vex::service {

class MailArea : public virtual contract::VexServiceBase,
                 protected virtual ServiceState,
                 protected virtual LoginMailer {
 public:
  using Code = contract::TResultCode;

  Code SendMessage(const std::string& aAuthenticationCode, const std::string& ATo, const std::string& ACC,
                   const std::string& ABCC, const std::string& AFrom, const std::string& AFromAddress,
                   std::int32_t APriority, const std::string& ASubject, const std::string& ABody,
                   const std::string& ACallNumber, contract::TSendOption aSendOption,
                   const contract::TMessageAttachments* AAttachments, const std::string& AOldMsgId,
                   contract::TMessageAction AAction, bool aHTMLFormat) override;
  Code CheckMail(const std::string& aAuthenticationCode) override;
  Code AgentCheckAlerts(const std::string& aAgentAuthentication) override;
  Code AgentCheckMail(const std::string& aAgentAuthentication, std::int32_t& aNewMessages) override;

 protected:
  bool SendLoginDetails(const std::string& user_name, const std::string& address,
                        const std::string& password) override;
};

}  // namespace vex::service
