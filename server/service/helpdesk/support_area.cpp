#include "server/service/helpdesk/support_area.h"

#include <stdexcept>

#include "server/service/core/column_text.h"
#include "server/service/core/data_readers.h"
#include "server/service/core/helpcall_fate.h"
#include "server/service/helpdesk/customer_lookup.h"
#include "server/service/helpdesk/helpcall_reads.h"
#include "server/service/helpdesk/message_codes.h"
#include "server/service/helpdesk/portal_rate_limit.h"
#include "server/service/helpdesk/server_time.h"
#include "server/support/mail_address.h"
#include "vex/data/names.h"
#include "vex/data/transaction.h"

namespace vex::service {

using Binary = SupportArea::Binary;
using Code = SupportArea::Code;
using contract::TResultCode;

namespace {

constexpr std::int32_t kNormalPriority = 2;
constexpr std::int32_t kNoCall = -1;  // an id no call has

// The step a support operation is at, written to the event log when it fails; anyone who reaches
// the server can repeat a failure at will, so the lines are counted by address. A failure before
// the first step (a catalogue this server cannot serve, the transaction's start) has a line of its
// own and none here.
struct Steps {
  std::string current;
  void Fail(ServiceContext& context) const {
    if (current.empty()) return;
    context.Environment().Settings().LogRepeated("failed support requests", context.Caller().remote_address,
                                                 {"Last action: " + current});
  }
};

// A message from the customer in the help desk's inbox, unread, on the call, filed for the call
// whose customer he is (the call's own, or the number merged away that he writes under).
struct PortalMessage {
  std::int32_t call = 0, customer_call = 0;
  std::string body, organization, sender, subject;
};

// The message's texts are the call's, cut to its columns already; those of qmMessages are as wide.
void InsertPortalMessage(ServiceContext& context, const PortalMessage& message) {
  data::Connection& db = context.Db();
  const data::Value none;
  context.Environment().Schema().RunCommand(
      db, "Insert_Message",
      {{"OwnerId", none}, {"FolderId", kInboxFolder}, {"HelpcallId", message.call},
       {"CustomerCallId", message.customer_call}, {"Body", message.body},
       {"DateSent", ServerNow(db)}, {"Organization", message.organization}, {"Priority", kNormalPriority},
       {"Recipients", setting::ReadSetting(context.Settings(), setting::kSmtpSenderAddress)}, {"ReplyTo", message.sender},
       {"Sender", message.sender}, {"Subject", message.subject}, {"Status", kUnreadMessage}, {"ContentType", "text/plain"},
       {"BCCList", none}, {"CCList", none}, {"ExtraHeaders", none}, {"MsgId", none}, {"MessageReferences", none},
       {"UID", none}, {"MailDate", none}, {"MailSize", none}});
}

// Whether the address given is the customer's: the address part, without regard to case. An
// address that is empty on either side matches nothing; the given one is cut as the call's column
// cut the customer's.
bool IsCustomersAddress(const std::string& customer, const std::string& given) {
  const std::string owner = ExtractEmailAddress(customer);
  return !owner.empty() && data::EqualsIgnoringCase(CutToColumn(data::TrimBlanks(given), 255), owner);
}

// The call a customer reaches by the number he knows: the call, or the call it was merged into,
// as a mail tagged with the number reaches it; locked (FOR SHARE) until the caller's transaction
// ends, so that a merge at the same moment moves what he adds along.
struct CustomersCall {
  std::int32_t call = 0;
  bool closed = false;  // deleted by the help desk
  // The call's request when the address is its customer's, or, for a number merged away, that of
  // the call's customer then, who writes as himself on the call that remains under his own call's
  // subject; none alike for a number that leads to no call and for another customer's call, so
  // that the answer tells no call number.
  std::unique_ptr<contract::TSupportRequest> request;
  // The call what he adds is filed for: the call itself for its customer, else the number.
  std::int32_t customer_call = 0;
  data::Dataset row;  // the call's, as the portal reads it
  // The address is the customer's of the call itself, who reads all of it. The customer of a
  // number merged into another customer's call learns only that his call goes on under that
  // call's number, and its state: the merge gives him nothing of the other customer.
  bool owner = false;
};

CustomersCall FindCustomersCall(ServiceContext& context, std::int32_t number, const std::string& email) {
  const HelpcallFate fate = LockHelpcall(context.Db(), number);
  CustomersCall found;
  found.call = found.customer_call = fate.Call();
  found.closed = fate.state == HelpcallFate::State::kDeleted;
  if (fate.state == HelpcallFate::State::kMissing) return found;
  found.row = SupportRequestRow(context, found.call, found.closed ? CallRows::kDeleted : CallRows::kLive);
  std::unique_ptr<contract::TSupportRequest> request = SupportRequestOf(found.row);
  if (request == nullptr) return found;
  if (IsCustomersAddress(request->CustomerEmail, email)) {
    found.request = std::move(request);
    found.owner = true;
  } else if (fate.merged_into) {
    std::unique_ptr<contract::TSupportRequest> merged = MergedCallsCustomer(context, number);
    if (merged == nullptr || !IsCustomersAddress(merged->CustomerEmail, email)) return found;
    found.request = std::move(merged);
    found.customer_call = number;
  }
  return found;
}

// The call's row as one who is not its customer sees it: its number and state, every other
// field empty (its customer, texts and the people on it are not his to read).
data::Dataset NumberAndState(data::Dataset call) {
  for (std::size_t field = 0; field < call.fields.size(); ++field) {
    const std::string& name = call.fields[field].name;
    if (data::EqualsIgnoringCase(name, "Id") || data::EqualsIgnoringCase(name, "Status")) continue;
    for (data::Row& row : call.rows) row[field] = data::Value();
  }
  return call;
}

// A call the help desk deleted takes nothing more from its customer, who is told so.
[[noreturn]] void RefuseClosedCall(std::int32_t number, std::string_view outcome) {
  throw data::DataError("Help call " + std::to_string(number) + " was closed: " + std::string(outcome));
}

// The request with its texts cut to the help call's columns: whoever reaches the server may send
// one, and an overlong text must not cost the call.
void FitToColumns(contract::TSupportRequestNew& request) {
  request.CustomerName = CutToColumn(request.CustomerName, 80);
  request.CustomerCompany = CutToColumn(request.CustomerCompany, 255);
  request.CustomerEmail = CutToColumn(request.CustomerEmail, 255);
  request.CustomerPhone = CutToColumn(request.CustomerPhone, 30);
  request.Subject = CutToColumn(request.Subject, 255);
}

// Runs the work in one transaction; a failure is logged with its step and goes to the caller.
template <typename Work>
auto RunSteps(ServiceContext& context, Steps& steps, Work&& work) {
  try {
    return data::RunInTransaction(context.Db(), [&](data::Connection&) { return work(); });
  } catch (const std::exception&) {
    steps.Fail(context);
    throw;
  }
}

}  // namespace

// The call and its message are one unit: a message that cannot be stored leaves no call behind.
Code SupportArea::NewSupportRequest(const contract::TSupportRequestNew* request, std::int32_t& call) {
  ServiceContext& context = Context();
  AdmitPortalCall(context);
  if (request == nullptr) throw std::invalid_argument("A support request needs its details");
  context.last_result = TResultCode::VEX_RESULT_OK;
  contract::TSupportRequestNew fitted;
  fitted.Assign(*request);
  FitToColumns(fitted);
  Steps steps;
  call = RunSteps(context, steps, [&] {
    steps.current = "Create helpcall for Support Request";
    const std::int32_t id = CreateHelpcallFromRequest(context, fitted, LookupEffects::kNone);
    steps.current = "Insert support request message record";
    InsertPortalMessage(context,
                        {id, id, fitted.Details, fitted.CustomerCompany, fitted.CustomerEmail, fitted.Subject});
    return id;
  });
  return TResultCode::VEX_RESULT_OK;
}

// Only the call's own customer adds to it (under a number merged away, that call's customer too);
// a call closed for good is refused saying so, after the transaction, so that the refusal is no
// failure in the event log.
Code SupportArea::NewSupportActivity(const contract::TSupportRequestActivity* activity) {
  ServiceContext& context = Context();
  AdmitPortalCall(context);
  if (activity == nullptr) throw std::invalid_argument("A support activity needs its details");
  context.last_result = TResultCode::VEX_RESULT_OK;
  Steps steps;
  bool closed = false;
  const Code result = RunSteps(context, steps, [&] {
    steps.current = "Get support request for Support Activity";
    const CustomersCall found = FindCustomersCall(context, activity->HelpcallId, activity->CustomerEmail);
    if (found.request == nullptr) return TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE;
    closed = found.closed;
    if (closed) return TResultCode::VEX_RESULT_OK;
    steps.current = "Insert support request message record";
    InsertPortalMessage(context, {found.call, found.customer_call, activity->Details, found.request->CustomerCompany,
                                  found.request->CustomerEmail, found.request->Subject});
    return TResultCode::VEX_RESULT_OK;
  });
  if (closed) RefuseClosedCall(activity->HelpcallId, "your message was not added; please open a new support request");
  return result;
}

// Only the call's own customer reads its history, the history of the call it was merged into
// included, less what was filed for another customer whose call was merged into it; the customer
// of a call merged away is told the number and state of the call that remains, with no activity.
// A call closed for good is refused saying so. A read needs no transaction of its own: each
// statement sees the merges done before it, and what a merge moves stays filed for whom it was.
Binary SupportArea::GetSupportHistory(std::int32_t number, const std::string& email, Code& r) {
  ServiceContext& context = Context();
  AdmitPortalCall(context);
  context.last_result = TResultCode::VEX_RESULT_OK;
  CustomersCall found = FindCustomersCall(context, number, email);
  if (found.request != nullptr && found.closed) RefuseClosedCall(number, "its history can no longer be read");
  context.last_result =
      found.request != nullptr ? TResultCode::VEX_RESULT_OK : TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE;
  DatasetOutput output;
  if (found.owner) {
    found.row.name = "Helpcalls";  // the live call's row, which "Helpcalls" reads alike
    output.Add(std::move(found.row));
  } else {
    output.Add(NumberAndState(DatasetById(context, "Helpcalls", found.call)));
  }
  output.Add(found.owner ? CustomersActivity(context, found.call, found.request->TimeZoneOffset)
                         : CustomersActivity(context, kNoCall, 0));
  r = context.last_result;
  return std::move(output).Finish();
}

}  // namespace vex::service
