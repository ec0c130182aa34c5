// Mails a snapshot file as the agent's settings.ini describes (section "Settings"): the sender,
// the recipients, the SMTP server with its port, login and TLS mode, and the subject and body.
#pragma once

#include <string>

namespace vex::agent {

// True once the server took the mail. A server that cannot be reached (or none configured) is
// written to EventLog.txt and answers false; any later failure raises mail::MailError, and a bad
// setting std::runtime_error.
bool EmailSnapshot(const std::string& path, const std::string& machine_name);

// The subject or body text: the first "%s" becomes the machine name, "%%" a "%".
std::string FormatWithMachineName(std::string_view format, std::string_view machine_name);

}  // namespace vex::agent
