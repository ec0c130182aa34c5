// Fetching the help desk's POP3 mailbox: every mail not stored yet becomes an unread message in
// the inbox, each all or nothing, several to a transaction, the next batch read from the server
// while one is stored; stored mails older than "Delete Mail Interval" days
// leave the mailbox when "Delete Mail" is on; connected clients hear of new unread mail.
#pragma once

#include "server/service/core/service_context.h"

namespace vex::service {

// One fetch at a time per database: a fetch that finds another under way returns at once.
// Without a "POP Server" there is no mailbox: nothing is fetched or logged, and true. A mailbox
// that cannot be reached is a line in EventLog.txt and answers false; a listing that cannot be
// read raises.
bool RetrievePopMail(ServiceContext& context);

}  // namespace vex::service
