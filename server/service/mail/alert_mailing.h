// Mailing the pending alerts and appointment reminders, each claimed so that no other run mails
// it too.
#pragma once

#include "server/service/core/service_context.h"
#include "server/service/mail/outgoing_mail.h"

namespace vex::service {

// Adds the due appointment reminders, mails every alert not sent yet (an alert without an
// address is marked sent unmailed) and deletes the reminders of appointments that are over.
// The first connection failure ends the mailing; the alerts left wait for the next run. An
// alert whose mail the server refuses (its recipient) is logged and waits for the next run
// while the others go.
void SendPendingAlerts(ServiceContext& context, OutgoingMail& smtp);

// "Mon 09:30 AM " (abbreviated weekday, 12-hour time), as reminder subjects begin.
std::string ReminderTime(lib::DateTime time);

}  // namespace vex::service
