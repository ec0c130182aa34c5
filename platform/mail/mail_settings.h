// The SMTP and POP3 connections as settings.ini names them ("SMTP Server", "POP Server", ...).
#pragma once

#include "platform/mail/pop3_client.h"
#include "platform/mail/smtp_client.h"
#include "vex/settings/settings.h"

namespace vex::mail {

// Raises std::runtime_error for a TLS setting it does not know, naming the setting and its values.
// Without a password it carries no user name either: the mail goes without AUTH.
SmtpSettings SmtpSettingsFrom(const SettingsFile& file);
Pop3Settings Pop3SettingsFrom(const SettingsFile& file);

}  // namespace vex::mail
