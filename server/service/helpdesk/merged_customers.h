// Whose customer reads what is filed on a help call that took merges. A merge judges the customers
// of the calls it moves against the customer of the call they go into, as the records name them
// then, and records each one's address: what is found the remaining call's customer's is filed
// for that call, the rest stays filed for the call it came from. Mail filed on the call later is
// filed for the merged-away customer it is written by or to, by the addresses his merge recorded
// or his address as the records give it now. Addresses are the mailboxes of the headers, folded.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "server/service/core/service_context.h"

namespace vex::service {

// Judges the merges into `remaining` that the caller's merges made or moved (those not judged
// yet): the customer of each, by the address recorded when his own merge was judged, else as the
// records name him now, is the remaining call's when that address is its customer's; then what was
// filed for his call is the remaining call's, as is every message filed for a call judged here
// that names the remaining call's customer among its parties, unless that address is one of the
// help desk's own (the SMTP and POP accounts', the alerts', its users', the senders of its mail on
// the call), which names it on every message. Each merged-away customer's addresses are recorded:
// his own, the one his merge record kept (his call's), his contact's or organisation's, and the
// parties of the messages still filed for his call, neither the help desk's own nor the remaining
// call's customer's. Runs in the caller's transaction, once its merges into the call are done.
void JudgeMergedCustomers(ServiceContext& context, std::int32_t remaining);

// A message's addresses as it was written: the writer and his Reply-To of mail received, those the
// help desk wrote to of mail it sent.
struct MessageAddresses {
  bool received = true;
  std::string_view from, reply_to, to, cc, bcc;
};

// The call merged into `call` whose customer a message filed for `call` itself is for, as if it
// came now: the one (the lowest number) whose customer is its writer (the From of mail received)
// by the address his merge recorded for him or his address as the records give it now, unless
// the customer of `call` is its writer too; else the one whose customer is named among the
// message's parties (the writer, Reply-To and those written to but the help desk of mail received;
// those the help desk wrote to of mail it sent) by any address his merge recorded or by his
// address now, while the customer of `call` is not. None where the message is the call's own.
std::optional<std::int32_t> MergedCustomersCall(ServiceContext& context, std::int32_t call,
                                                const MessageAddresses& message);

// Files messages as MergedCustomersCall does, reading what it needs of each call once: the
// messages of one transaction that holds their calls (a fetched batch of mail, which no merge into
// their calls can meet) are filed as of the first of each call. Its cost does not grow with the
// merges: the merged customers' addresses, now and recorded, are kept for the call while neither
// the merges nor their addresses, contacts and organisations are written (recorded ones beyond a
// bound are looked up by each message's own); the call's customer is read only once a merged
// customer is named.
class MergedCustomersFiling {
 public:
  explicit MergedCustomersFiling(ServiceContext& context) : context_(context) {}

  std::optional<std::int32_t> CallFor(std::int32_t call, const MessageAddresses& message);

 private:
  struct Read;
  Read& ReadOf(std::int32_t call);

  ServiceContext& context_;
  std::map<std::int32_t, std::shared_ptr<Read>> calls_;
};

}  // namespace vex::service
