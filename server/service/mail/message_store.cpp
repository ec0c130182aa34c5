/*
 * Turns mails into help desk message rows in two passes. PlanMessages picks each mail's body and
 * names its part files. It also works out each mail's call: the caller's filing, the body's
 * tracking tag, or a new call, with all new calls created in one batch. StoreMessages then builds
 * one row per mail and inserts the rows through a statement that also adds the attachment rows. It
 * writes each mail's part files as that mail's id comes back, and finally applies the close or
 * await-response options to the calls. Files go through the caller's WrittenFiles, so they are
 * deleted again unless the caller keeps them.
 */
#include "server/service/mail/message_store.h"

#include <charconv>
#include <ctime>
#include <filesystem>
#include <memory>

#include "server/service/core/helpcall_fate.h"
#include "server/service/helpdesk/customer_lookup.h"
#include "server/service/helpdesk/merged_customers.h"
#include "server/service/mail/message_files.h"
#include "server/support/call_tracking.h"
#include "server/support/mail_address.h"
#include "vex/data/schema.h"
#include "vex/lib/text.h"
#include "vex/settings/setting_keys.h"

namespace vex::service {

using contract::TSendOption;

namespace {

// UtcDate adds seconds divided by 86400 to this, so 86400 seconds gives 25570.0.
constexpr double kUnixEpochDays = 25569.0;  // 1970-01-01 as a date-time

// The live call the text's tracking tag leads to: the call tagged, or the call it was merged
// into, filed for the customer of the number tagged. A deleted call takes no more mail: its tag
// names no call, as an unknown number does.
std::optional<FiledCall> TaggedCall(ServiceContext& context, const std::string& tag, std::string_view body) {
  const auto tagged = ExtractTaggedNumber(tag, body);
  if (!tagged) return std::nullopt;
  const auto number = CallNumber(*tagged);
  if (!number) return std::nullopt;
  // Any state but kLive gives no call, so the body counts as untagged and, unless filed, the mail
  // opens a new call.
  const HelpcallFate fate = LockHelpcall(context.Db(), *number);
  if (fate.state != HelpcallFate::State::kLive) return std::nullopt;
  return FiledCall{fate.Call(), fate.CustomerCall()};
}

// The new call a mail opens.
std::unique_ptr<contract::TSupportRequestNew> NewCallFor(const mail::IncomingMail& mail, const StoreRequest& request) {
  // The help desk's own copy names its customer among the recipients, never in From.
  const std::string& customer = request.folder == kInboxFolder ? mail.from : mail.recipients;
  auto call = std::make_unique<contract::TSupportRequestNew>();
  // Each field is made one line and cut to its column; a source that reduces to nothing becomes ""
  // here, not null.
  call->CustomerName = HeaderColumn(ExtractEmailName(customer), 80).value_or("");
  call->CustomerEmail = HeaderColumn(ExtractEmailAddress(customer), 255).value_or("");
  call->Subject = HeaderColumn(mail.subject, 255).value_or("");
  call->CategoryId = -2;
  call->ResponseRequired = true;
  return call;
}

// The call a message belongs to: one that exists, a new one, or none.
struct CallChoice {
  std::optional<FiledCall> call;
  std::unique_ptr<contract::TSupportRequestNew> new_call;
};

CallChoice HelpcallFor(ServiceContext& context, MergedCustomersFiling& filing, const mail::IncomingMail& mail,
                       const StoreRequest& request, const ChosenBody& body) {
  // A filed request wins over any tag. With no call the message is stored under none. A missing
  // customer call defaults to the call itself, so call 12 alone gives {12, 12}.
  if (request.filed) {
    if (!request.call) return {};
    return {FiledCall{*request.call, request.customer_call.value_or(*request.call)}, nullptr};
  }
  if (std::optional<FiledCall> tagged = body.tagged_call) {
    const bool received = request.folder == kInboxFolder;
    // Only received mail changes the tagged call, and the UPDATE only touches it while its status
    // is 1 or 4, clearing DateClosed.
    if (received) {
      context.last_action = "Flag helpcall as awaiting helpdesk response";
      context.Db().Execute("UPDATE qmHelpcalls SET Status = 3, DateClosed = NULL WHERE Id = $1 AND Status IN (1, 4)",
                           {tagged->call});
    }
    // Mail under the call's own number by or to the customer of a call merged into it is his. A
    // received mail names whom its Reply-To names too (one who writes through a shared form), and
    // those it was written to (a colleague copying him).
    if (tagged->customer_call == tagged->call) {
      context.last_action = "Find the customer the message is for";
      tagged->customer_call =
          filing.CallFor(tagged->call, {received, mail.from, mail.reply_to, mail.recipients, mail.cc, mail.bcc})
              .value_or(tagged->call);
    }
    return {tagged, nullptr};
  }
  // Neither filed nor tagged: only the request is returned here, and PlanMessages creates the call
  // later together with the others.
  return {std::nullopt, NewCallFor(mail, request)};
}

// A header that reduces to nothing is stored as a null value rather than an empty string.
data::Value Header(std::string_view text, std::size_t column = 0) {
  std::optional<std::string> kept = HeaderColumn(text, column);
  if (!kept) return {};
  return std::move(*kept);
}

// A part other than the body, kept as a file named after the message: "<id>" + suffix.
struct PartFile {
  // Points into the mail's parts, so the mail must outlive the plan built from it.
  const mail::MailPart* part;
  std::string suffix;  // "_<index>_<name>"
};

std::vector<PartFile> PartFilesOf(ServiceContext& context, const mail::IncomingMail& mail, int body_index) {
  std::vector<PartFile> files;
  for (std::size_t n = 0; n < mail.parts.size(); ++n) {
    const mail::MailPart& part = mail.parts[n];
    // The chosen body part is not saved again, and whitespace-only text parts are skipped. n stays
    // the part's position in the mail, so suffixes can have gaps, such as _0_ and then _2_.
    if (static_cast<int>(n) == body_index || (part.is_text && lib::Trim(part.content).empty())) continue;
    const std::string prefix = "_" + std::to_string(n) + "_";
    if (!part.is_text) {
      files.push_back({&part, prefix + SanitizeAttachmentName(part.file_name)});
      continue;
    }
    const bool html = part.content_type == "text/html";
    context.last_action = html ? "Get html file name" : "Get text file name";
    // Text parts get generated names: part 3 of type text/html becomes "_3_Part3.html", and any
    // other text type gets ".txt".
    files.push_back({&part, prefix + "Part" + std::to_string(n) + (html ? ".html" : ".txt")});
  }
  return files;
}

void WritePartFiles(ServiceContext& context, std::int32_t id, const std::vector<PartFile>& parts, WrittenFiles& files) {
  const std::string folder = MessageFileFolder(context);
  for (const PartFile& file : parts) {
    const std::string name = std::to_string(id) + file.suffix;
    const bool text = file.part->is_text;
    try {
      // Creating the folder inside the try means a failure there is logged as this part's error as
      // well.
      std::filesystem::create_directories(folder);
      if (text && file.part->content_type == "text/html") context.last_action = "Save html file " + folder + name;
      files.Write(folder + name, file.part->content);
    } catch (const std::exception& e) {
      context.Environment().Settings().LogEvent(
          std::string(text ? "Error saving text part " : "Error saving file part ") + name + ": " + e.what());
      // Rethrown after logging so StoreMessages fails. Files already written stay listed in
      // WrittenFiles and are deleted with it.
      throw;
    }
  }
}

// The message row and the rows of its part files in one statement.
data::ParsedSql MessageInsert(ServiceContext& context) {
  // The suffixes arrive as one text-array parameter. Each becomes an attachment row whose path is
  // the new id followed by the suffix, so id 40 with "_1_a.pdf" gives "40_1_a.pdf", the same name
  // WritePartFiles writes.
  return data::ParseNamedParameters(
      "WITH msg AS (" + context.Environment().Schema().GetCommand("Insert_Message").sql +
      "), parts AS (INSERT INTO qmAttachments (ItemId, ItemType, FilePath) SELECT msg.Id, 'qmMessages', msg.Id || p.suffix "
      "FROM msg CROSS JOIN unnest(:PartFiles::varchar[]) WITH ORDINALITY AS p(suffix, n) ORDER BY p.n) "
      "SELECT Id FROM msg");
}

// What a message is made of before its row is written.
struct PlannedMessage {
  ChosenBody body;
  std::optional<FiledCall> call;
  std::vector<PartFile> parts;
};

// Each mail's body, part files and call; the calls the mails open are made together.
std::vector<PlannedMessage> PlanMessages(ServiceContext& context, const std::vector<MailToStore>& mails) {
  MergedCustomersFiling filing(context);
  std::vector<PlannedMessage> planned;
  std::vector<std::unique_ptr<contract::TSupportRequestNew>> new_calls;
  std::vector<std::size_t> opening;  // the mails that open those calls
  for (const MailToStore& item : mails) {
    context.last_action = "Get body string";
    ChosenBody body = ChooseMessageBody(context, *item.mail);
    CallChoice choice = HelpcallFor(context, filing, *item.mail, item.request, body);
    if (choice.new_call) {
      new_calls.push_back(std::move(choice.new_call));
      // The index this mail will have in planned, taken before the push below so that the two
      // match.
      opening.push_back(planned.size());
    }
    std::vector<PartFile> parts = PartFilesOf(context, *item.mail, body.index);
    planned.push_back({std::move(body), choice.call, std::move(parts)});
  }
  context.last_action = "Create helpcall for message";
  std::vector<const contract::TSupportRequestNew*> requests;
  for (const auto& call : new_calls) requests.push_back(call.get());
  const std::vector<std::int32_t> calls = CreateHelpcallsFromRequests(context, requests, LookupEffects::kMarkCustomer);
  // Created ids come back in request order, so the nth id goes to the nth opening mail. A new call
  // is its own customer call.
  for (std::size_t n = 0; n < calls.size(); ++n) planned[opening[n]].call = FiledCall{calls[n], calls[n]};
  return planned;
}

data::NamedValues MessageRow(data::Connection& db, const MailToStore& item, const PlannedMessage& plan) {
  const mail::IncomingMail& mail = *item.mail;
  const StoreRequest& request = item.request;
  const data::Value none;
  // Suffixes are wrapped as optionals only to fit TextArray; none of them is null here.
  std::vector<std::optional<std::string>> suffixes;
  for (const PartFile& part : plan.parts) suffixes.push_back(part.suffix);
  // DateSent takes the caller's local date when given; otherwise it converts the mail's date, or
  // the present time, to database local time. Sent copies store no MsgId.
  return {{"OwnerId", request.owner ? data::Value(*request.owner) : none},
          {"FolderId", request.folder},
          {"HelpcallId", plan.call ? data::Value(plan.call->call) : none},
          {"CustomerCallId", plan.call ? data::Value(plan.call->customer_call) : none},
          {"BCCList", Header(mail.bcc)},
          {"Body", plan.body.text},
          {"CCList", Header(mail.cc)},
          {"DateSent", request.date_sent ? *request.date_sent : LocalClock(db).Local(mail.date)},
          {"ExtraHeaders", mail.extra_headers.empty() ? none : data::Value(mail.extra_headers)},
          {"MsgId", request.folder == kSentFolder ? none : Header(mail.message_id, 70)},
          {"Organization", Header(mail.organization, 255)},
          {"Priority", mail.priority},
          {"Recipients", Header(mail.recipients)},
          {"MessageReferences", Header(mail.references, 255)},
          {"ReplyTo", Header(mail.reply_to)},
          {"Sender", Header(mail.from, 255)},
          {"Subject", Header(mail.subject, 255)},
          {"Status", static_cast<std::int32_t>(request.status)},
          {"UID", Header(request.uid, 70)},
          {"ContentType", CutToColumn(plan.body.media_type, 32)},
          {"MailDate", request.mail_date ? data::Value(*request.mail_date) : none},
          {"MailSize", request.mail_size ? data::Value(*request.mail_size) : none},
          {"PartFiles", TextArray(suffixes)}};
}

}  // namespace

std::optional<std::int32_t> CallNumber(std::string_view text) {
  text = lib::Trim(text);
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Trailing text and non-positive values are refused: " 42 " gives 42, while "42a", "0" and "-5"
  // give none. A value too large for 32 bits fails in from_chars.
  if (error != std::errc() || end != text.data() + text.size() || number <= 0) return std::nullopt;
  return number;
}

std::string TextArray(const std::vector<std::optional<std::string>>& items) {
  std::string array = "{";
  for (const std::optional<std::string>& item : items) {
    // A comma goes before every item after the first, which is detected by the text holding more
    // than the opening brace.
    if (array.size() > 1) array += ',';
    if (!item) {
      array += "NULL";
      continue;
    }
    array += '"';
    for (char c : *item) {
      // Quotes and backslashes inside an element get a backslash before them, so a"b becomes
      // "a\"b".
      if (c == '"' || c == '\\') array += '\\';
      array += c;
    }
    array += '"';
  }
  return array + "}";
}

std::optional<std::string> HeaderColumn(std::string_view text, std::size_t characters) {
  std::string single;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') {
      single += text[i];
    } else if (i == 0 || (text[i - 1] != '\r' && text[i - 1] != '\n')) {
      single += ' ';
    }
  }
  if (single.empty()) return std::nullopt;
  return characters == 0 ? single : CutToColumn(single, characters);
}

// Reads once, in whole seconds, how far the database's local time is from UTC, so Local needs no
// further queries.
LocalClock::LocalClock(data::Connection& db)
    : offset_(std::stoll(std::string(
          db.Execute("SELECT extract(epoch FROM LOCALTIMESTAMP - (now() AT TIME ZONE 'UTC'))::bigint").Text(0, 0)))) {}

lib::DateTime UtcDate(std::int64_t seconds) { return {kUnixEpochDays + static_cast<double>(seconds) / 86400.0}; }

lib::DateTime LocalClock::Local(std::optional<std::int64_t> date) const {
  // The offset is added before converting: with an offset of 3600, a date of 0 gives 25569 +
  // 3600/86400.
  return UtcDate(date.value_or(static_cast<std::int64_t>(std::time(nullptr))) + offset_);
}

std::int32_t UnreadMessageCount(data::Connection& db) {
  return std::stoi(std::string(
      db.Execute("SELECT count(*) FROM qmMessages WHERE Status = 0 AND IsArchived = 0 AND FolderId = -1").Text(0, 0)));
}

ChosenBody ChooseMessageBody(ServiceContext& context, const mail::IncomingMail& mail) {
  const std::string tag = setting::ReadSetting(context.Settings(), setting::kCallTrackingTag);
  ChosenBody chosen;
  bool taken = false;
  bool taken_tagged = false;
  for (std::size_t i = 0; i < mail.parts.size(); ++i) {
    const mail::MailPart& part = mail.parts[i];
    if (!part.is_text) continue;
    const std::optional<FiledCall> call = TaggedCall(context, tag, part.content);
    const bool tagged = call.has_value();
    // Once a tagged part has been taken, untagged parts can no longer replace it.
    if (taken_tagged && !tagged) continue;
    // The first text part is always taken, since nothing chosen yet is HTML. After that, HTML
    // replaces plain text but plain text does not replace HTML. Among parts of equal format, the
    // last one wins.
    const bool better_format = part.content_type == "text/html" || chosen.media_type != "text/html";
    if (!taken || (tagged && !taken_tagged) || better_format) {
      chosen = {part.content, part.content_type, static_cast<int>(i), call};
      taken = true;
      taken_tagged = tagged;
    }
  }
  // With no text part the mail's own body is used with index -1, so PartFilesOf skips no part for
  // it.
  if (!taken) chosen = {mail.body, mail.content_type, -1, TaggedCall(context, tag, mail.body)};
  if (chosen.media_type.empty()) chosen.media_type = "text/plain";
  return chosen;
}

std::int32_t StoreMessage(ServiceContext& context, const mail::IncomingMail& mail, const StoreRequest& request) {
  WrittenFiles files;
  // The single mail takes the batch path. Keep runs only if that returns, so an exception leaves
  // the files to be deleted when files is destroyed.
  const std::int32_t id = StoreMessages(context, {{&mail, request}}, files).front();
  files.Keep();
  return id;
}

std::vector<std::int32_t> StoreMessages(ServiceContext& context, const std::vector<MailToStore>& mails,
                                        WrittenFiles& files) {
  context.last_action = "Adding message";
  data::Connection& db = context.Db();
  const std::vector<PlannedMessage> planned = PlanMessages(context, mails);
  context.last_action = "Build message insert statement";
  std::vector<data::NamedValues> rows;
  for (std::size_t n = 0; n < mails.size(); ++n) rows.push_back(MessageRow(db, mails[n], planned[n]));
  context.last_action = "Insert message record";
  std::vector<std::int32_t> ids(mails.size());
  // A message's part files are written as its row comes back, while the server inserts the next.
  data::RunStatementEach(db, MessageInsert(context), rows, [&](std::size_t n, data::CommandResult inserted) {
    // Ids are stored by index n, so they keep the order of mails.
    ids[n] = inserted.identity.AsInt32();
    context.last_action = "Add file attachments";
    WritePartFiles(context, ids[n], planned[n].parts, files);
    context.last_action = "Insert message record";
  });
  for (std::size_t n = 0; n < mails.size(); ++n) {
    const std::optional<FiledCall>& filed = planned[n].call;
    const SendOptions& options = mails[n].request.options;
    // Case-closed takes precedence over await-response when both are set; mails with no call skip
    // both.
    if (filed && options.Has(TSendOption::sopCaseClosed))
      db.Execute("UPDATE qmHelpcalls SET Status = 1, DateClosed = LOCALTIMESTAMP WHERE Id = $1", {filed->call});
    else if (filed && options.Has(TSendOption::sopAwaitResponse))
      db.Execute("UPDATE qmHelpcalls SET Status = 4 WHERE Id = $1", {filed->call});
  }
  return ids;
}

}  // namespace vex::service
