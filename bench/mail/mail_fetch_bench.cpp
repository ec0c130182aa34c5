// CheckMail over a mailbox of 1,000 mails of about 20 KB with two attachments each, from a real
// POP3 server on loopback, through proxy, HTTP, host, server library and service (every mail
// stored with its part files and a help call), beside bare libcurl fetching the same mailbox
// (LIST, then RETR of every mail) in the same run; and a second CheckMail of the unchanged
// mailbox, which UIDL lets pass every stored mail over. Apart, the same mails tagged with the
// numbers of 100 calls, filed on them: on calls that took no merge, and on calls into each of
// which ten other customers' calls were merged, half the mails written by those customers (each
// then filed for his own number). And one mail written from a list of 139,810 addresses (4.6 MB,
// as imported mail keeps its headers whole) filed on a call that took no merge and on one into
// which another customer's call was merged; and the merge of a call holding a message the help
// desk sent to such a list beside the merge of one holding a message to one address. Then 1,000
// small mails tagged with the number of one call into which 0, 10 and 1,000 other customers' calls
// were merged, half written by those customers, and a message of one of them moved onto that call
// by the call box. CPU time is the process's: client, host, library and service (the database and
// the POP3 server are other processes). Run under scripts/with-postgres.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/service/bench_service.h"
#include "platform/mail/mime_builder.h"
#include "pop3_mailbox.h"
#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::service::testing {
namespace {

using contract::TResultCode;

constexpr int kMails = 1000;

std::vector<std::uint8_t> RandomBytes(std::mt19937& random, std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
  return bytes;
}

// Two attachments of 6 KB (8 KB in base64) and a 4 KB body: about 20 KB a mail, from that address
// and tagged with that call's number ("": none).
std::string Mail(std::mt19937& random, int n, const std::string& from, const std::string& call = "") {
  mail::MailMessage message;
  message.from = {"Customer " + std::to_string(n), from};
  message.recipients = "desk@example.org";
  message.subject = "Request " + std::to_string(n);
  for (int line = 0; line < 60; ++line) message.body += "The printer on floor " + std::to_string(line) + " jams again today.\r\n";
  if (!call.empty()) message.body += "<VEX Tracking No.>" + call + "</VEX Tracking No.>\r\n";
  message.attachments.push_back({"log-" + std::to_string(n) + ".txt", RandomBytes(random, 6000)});
  message.attachments.push_back({"screen-" + std::to_string(n) + ".png", RandomBytes(random, 6000)});
  return mail::BuildMime(message);
}

std::string Customer(int n) { return "c" + std::to_string(n % 200) + "@example.org"; }

// The mailbox's kMails mails, the n-th by `mail(random, n)`.
template <typename MakeMail>
void Deliver(mail::testing::Pop3Mailbox& mailbox, MakeMail mail) {
  std::mt19937 random(7);
  for (int n = 1; n <= kMails; ++n) mailbox.Deliver(mail(random, n));
}

// One served service (a process serves one) and the mailboxes it fetches in turn: the first of
// mails of 200 customers, none tagged, each opening a call.
struct Scene : BenchService {
  Scene() {
    Deliver(mailbox, [](std::mt19937& random, int n) { return Mail(random, n, Customer(n)); });
    WriteServedSetting(host, setting::kPopServer, "127.0.0.1");
    WriteServedSetting(host, setting::kPopPort, mailbox.Port());
    WriteServedSetting(host, setting::kPopPassword, mail::testing::Pop3Mailbox::kPassword);
    if (client->Logon(contract::TSessionType::stWindows, "Admin", "pw", 0, user) != TResultCode::VEX_RESULT_OK)
      throw std::runtime_error("logon refused");
  }
  // The mailbox the service's POP3 account names from now on.
  void Use(const mail::testing::Pop3Mailbox& fetched) {
    WriteServedSetting(host, setting::kPopUsername, fetched.User());
  }
  // The database and the message files as before the first fetch: no mail, and no call but those
  // that tagged mail names.
  void Forget() {
    for (const char* table : {"qmAttachments", "qmMessages"}) QueryValue(catalog, std::string("DELETE FROM ") + table);
    QueryValue(catalog, "DELETE FROM qmHelpcalls WHERE CategoryId = -2");
    std::filesystem::remove_all(WithTrailingSlash(host.Folder().Path()) + "Attachments/qmMessages");
  }
  void CheckMail() {
    if (client->CheckMail(user->AuthenticationCode) != TResultCode::VEX_RESULT_OK) throw std::runtime_error("refused");
  }
  std::string Stored() { return QueryValue(catalog, "SELECT count(*) FROM qmMessages"); }

  mail::testing::Pop3Mailbox mailbox;
  ServiceClient client{host.Url()};
  std::unique_ptr<contract::TUser> user;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

// A call of that customer the mail fetch does not open (its category is none); its number.
std::string OpenCall(Scene& scene, const std::string& email) {
  return QueryValue(scene.catalog,
                    "INSERT INTO qmHelpcalls (DateOpened, Subject, Status, Priority, CustomerEmail) "
                    "VALUES (LOCALTIMESTAMP, 'Printer', 0, 3, '" +
                        email + "') RETURNING Id");
}

constexpr int kTaggedCalls = 100;
constexpr int kMergesPerCall = 10;

std::string Other(int call, int merged) {
  return "o" + std::to_string(call) + "-" + std::to_string(merged) + "@example.org";
}

// A mailbox of the mails tagged with the numbers of kTaggedCalls calls of their writers, calls the
// mail fetch does not open (their category is none); `merged`: kMergesPerCall other customers'
// calls merged into each, whose customers write every other mail.
mail::testing::Pop3Mailbox& TaggedMailbox(Scene& scene, bool merged) {
  static std::unique_ptr<mail::testing::Pop3Mailbox> made[2];
  std::unique_ptr<mail::testing::Pop3Mailbox>& mailbox = made[merged ? 1 : 0];
  if (mailbox) return *mailbox;
  std::vector<std::string> calls;
  for (int c = 0; c < kTaggedCalls; ++c) {
    calls.push_back(OpenCall(scene, Customer(c)));
    if (!merged) continue;
    contract::TIds ids;
    for (int m = 0; m < kMergesPerCall; ++m) ids.AddItem(std::stoi(OpenCall(scene, Other(c, m))));
    if (scene.client->MergeHelpcalls(scene.user->AuthenticationCode, &ids, std::stoi(calls.back())) !=
        TResultCode::VEX_RESULT_OK)
      throw std::runtime_error("merge refused");
  }
  mailbox = std::make_unique<mail::testing::Pop3Mailbox>();
  Deliver(*mailbox, [&](std::mt19937& random, int n) {
    const int call = n % kTaggedCalls;
    return Mail(random, n, merged && n % 2 == 1 ? Other(call, n % kMergesPerCall) : Customer(call), calls[call]);
  });
  QueryValue(scene.catalog, "ANALYZE");
  return *mailbox;
}

// Each iteration stores the whole mailbox anew: `mails` mails.
void StoreTheMailbox(benchmark::State& state, Scene& scene, const mail::testing::Pop3Mailbox& mailbox,
                     int mails = kMails) {
  scene.Use(mailbox);
  for (auto _ : state) {
    state.PauseTiming();
    scene.Forget();
    state.ResumeTiming();
    scene.CheckMail();
  }
  if (scene.Stored() != std::to_string(mails)) state.SkipWithError("not every mail was stored");
}

void BM_CheckMailStoresTheMailbox(benchmark::State& state) {
  Scene& scene = TheScene();
  StoreTheMailbox(state, scene, scene.mailbox);
}

void BM_CheckMailOfTheUnchangedMailbox(benchmark::State& state) {
  Scene& scene = TheScene();
  scene.Use(scene.mailbox);
  scene.Forget();
  scene.CheckMail();
  for (auto _ : state) scene.CheckMail();
  if (scene.Stored() != std::to_string(kMails)) state.SkipWithError("a mail was stored twice or not at all");
}

// The tagged mailbox stored on its calls: state.range(0) is 1 for the calls that took merges.
void BM_CheckMailFilesTaggedMail(benchmark::State& state) {
  Scene& scene = TheScene();
  const bool merged = state.range(0) == 1;
  StoreTheMailbox(state, scene, TaggedMailbox(scene, merged));
  if (QueryValue(scene.catalog, "SELECT count(*) FROM qmMessages WHERE CustomerCallId <> HelpcallId") !=
      std::to_string(merged ? kMails / 2 : 0))
    state.SkipWithError("a mail was filed for another customer than its writer");
}

// A mail of a few lines from that address, tagged with that call's number.
std::string SmallMail(int n, const std::string& from, const std::string& call) {
  return "From: " + from + "\r\nTo: desk@example.org\r\nSubject: Note " + std::to_string(n) +
         "\r\nDate: Mon, 14 Dec 2026 10:00:00 +0000\r\n\r\nThe printer jams again.\r\n<VEX Tracking No.>" + call +
         "</VEX Tracking No.>\r\n";
}

std::string MergedCustomer(int n) { return "m" + std::to_string(n) + "@example.org"; }

// One call into which `merges` other customers' calls were merged (an outage's duplicates), and a
// mailbox of kMails small mails tagged with its number, every other one written by the customer of
// a merged call (with no merge, by an address nobody's call names).
struct MergedCall {
  std::string call;
  std::unique_ptr<mail::testing::Pop3Mailbox> mailbox;
};

MergedCall& CallWithMerges(Scene& scene, int merges) {
  static std::map<int, MergedCall> made;
  MergedCall& merged = made[merges];
  if (merged.mailbox) return merged;
  merged.call = OpenCall(scene, "outage@example.org");
  contract::TIds ids;
  for (int m = 0; m < merges; ++m) ids.AddItem(std::stoi(OpenCall(scene, MergedCustomer(m))));
  if (merges > 0 &&
      scene.client->MergeHelpcalls(scene.user->AuthenticationCode, &ids, std::stoi(merged.call)) !=
          TResultCode::VEX_RESULT_OK)
    throw std::runtime_error("merge refused");
  merged.mailbox = std::make_unique<mail::testing::Pop3Mailbox>();
  for (int n = 1; n <= kMails; ++n)
    merged.mailbox->Deliver(SmallMail(n, n % 2 == 1 ? MergedCustomer(n % std::max(merges, 1)) : "outage@example.org",
                                      merged.call));
  QueryValue(scene.catalog, "ANALYZE");
  return merged;
}

// The small tagged mails stored on the call into which state.range(0) calls were merged.
void BM_CheckMailFilesMailOntoACallThatTookMerges(benchmark::State& state) {
  Scene& scene = TheScene();
  const int merges = static_cast<int>(state.range(0));
  const MergedCall& merged = CallWithMerges(scene, merges);
  StoreTheMailbox(state, scene, *merged.mailbox);
  if (QueryValue(scene.catalog, "SELECT count(*) FROM qmMessages WHERE CustomerCallId <> HelpcallId") !=
      std::to_string(merges > 0 ? kMails / 2 : 0))
    state.SkipWithError("a mail was filed for another customer than its writer");
}

// A merged customer's message moved by the call box onto the call into which state.range(0) calls
// were merged, from a call of its own; put back between moves.
void BM_MoveAMessageOntoACallThatTookMerges(benchmark::State& state) {
  Scene& scene = TheScene();
  const MergedCall& merged = CallWithMerges(scene, static_cast<int>(state.range(0)));
  const std::string own = OpenCall(scene, MergedCustomer(0));
  const std::string message = QueryValue(
      scene.catalog,
      "INSERT INTO qmMessages (FolderId, HelpcallId, Subject, Sender, Recipients, Status, DateReceived) VALUES (-1, " +
          own + ", 'Printer', 'm0@example.org', 'desk@example.org', 0, LOCALTIMESTAMP) RETURNING Id");
  for (auto _ : state) {
    if (scene.client->ReassignCallNumber(scene.user->AuthenticationCode, std::stoi(message),
                                         std::stoi(merged.call)) != TResultCode::VEX_RESULT_OK)
      state.SkipWithError("move refused");
    state.PauseTiming();
    QueryValue(scene.catalog,
               "UPDATE qmMessages SET HelpcallId = " + own + ", CustomerCallId = NULL WHERE Id = " + message +
                   " RETURNING 1");
    state.ResumeTiming();
  }
}

constexpr int kListed = 139810;

// kListed addresses, a list of 4.6 MB.
std::string AddressList() {
  std::string list;
  for (int n = 0; n < kListed; ++n)
    list += (n ? ", a" : "a") + std::to_string(100000 + n) + "@abcdefghijklmnopqrstu.org";
  return list;
}

// A call of its own customer, into which another customer's call was merged if `merged`, and a
// mailbox of one mail from the list of addresses tagged with its number.
mail::testing::Pop3Mailbox& ListMailbox(Scene& scene, bool merged) {
  static std::unique_ptr<mail::testing::Pop3Mailbox> made[2];
  std::unique_ptr<mail::testing::Pop3Mailbox>& mailbox = made[merged ? 1 : 0];
  if (mailbox) return *mailbox;
  const std::string call = OpenCall(scene, "list@example.org");
  contract::TIds ids;
  ids.AddItem(std::stoi(OpenCall(scene, "other@example.org")));
  if (merged &&
      scene.client->MergeHelpcalls(scene.user->AuthenticationCode, &ids, std::stoi(call)) != TResultCode::VEX_RESULT_OK)
    throw std::runtime_error("merge refused");
  mailbox = std::make_unique<mail::testing::Pop3Mailbox>();
  mailbox->Deliver("From: " + AddressList() + "\r\nTo: desk@example.org\r\nSubject: Printer\r\n\r\nIt jams.\r\n" +
                   "<VEX Tracking No.>" + call + "</VEX Tracking No.>\r\n");
  return *mailbox;
}

// The mail from the list stored on its call: state.range(0) is 1 for the call that took a merge.
void BM_CheckMailFilesAMailFromAListOfAddresses(benchmark::State& state) {
  Scene& scene = TheScene();
  StoreTheMailbox(state, scene, ListMailbox(scene, state.range(0) == 1), 1);
}

// The merge of a call holding a message the help desk sent: state.range(0) is 1 for one sent to
// the list of addresses, 0 for one sent to the call's customer alone.
void BM_MergeACallWithAMessage(benchmark::State& state) {
  Scene& scene = TheScene();
  const std::string recipients = state.range(0) == 1
                                     ? "(SELECT string_agg('a' || n || '@abcdefghijklmnopqrstu.org', ', ') "
                                       "FROM generate_series(100000, " +
                                           std::to_string(100000 + kListed - 1) + ") n)"
                                     : "'merged@example.org'";
  for (auto _ : state) {
    state.PauseTiming();
    const std::string remaining = OpenCall(scene, "remaining@example.org"),
                      merged = OpenCall(scene, "merged@example.org");
    QueryValue(scene.catalog,
               "INSERT INTO qmMessages (FolderId, HelpcallId, CustomerCallId, Subject, Sender, Recipients, Status, "
               "DateReceived) VALUES (-2, " +
                   merged + ", " + merged + ", 'Re: Printer', 'desk@example.org', " + recipients +
                   ", 2, LOCALTIMESTAMP) RETURNING 1");
    contract::TIds ids;
    ids.AddItem(std::stoi(merged));
    state.ResumeTiming();
    if (scene.client->MergeHelpcalls(scene.user->AuthenticationCode, &ids, std::stoi(remaining)) !=
        TResultCode::VEX_RESULT_OK)
      state.SkipWithError("merge refused");
  }
}

std::size_t Discard(char*, std::size_t size, std::size_t count, void* total) {
  *static_cast<std::size_t*>(total) += size * count;
  return size * count;
}

void BM_BareLibcurlRetr(benchmark::State& state) {
  Scene& scene = TheScene();
  const std::string base = "pop3://127.0.0.1:" + std::to_string(scene.mailbox.Port()) + "/";
  for (auto _ : state) {
    CURL* curl = curl_easy_init();
    std::size_t bytes = 0;
    curl_easy_setopt(curl, CURLOPT_USERNAME, scene.mailbox.User().c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, mail::testing::Pop3Mailbox::kPassword);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &bytes);
    curl_easy_setopt(curl, CURLOPT_URL, base.c_str());
    if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("LIST failed");
    for (int n = 1; n <= kMails; ++n) {
      const std::string url = base + std::to_string(n);
      curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
      if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("RETR failed");
    }
    curl_easy_cleanup(curl);
    state.counters["bytes"] = static_cast<double>(bytes);
  }
}

// The case without (0) and with (1), three times each.
void WithoutAndWith(benchmark::internal::Benchmark* registered) {
  registered->Arg(0)
      ->Arg(1)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->Repetitions(3)
      ->MeasureProcessCPUTime()
      ->UseRealTime();
}

BENCHMARK(BM_BareLibcurlRetr)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_CheckMailStoresTheMailbox)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_CheckMailOfTheUnchangedMailbox)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_CheckMailFilesTaggedMail)->Apply(WithoutAndWith);
BENCHMARK(BM_CheckMailFilesAMailFromAListOfAddresses)->Apply(WithoutAndWith);
BENCHMARK(BM_MergeACallWithAMessage)->Apply(WithoutAndWith);
BENCHMARK(BM_CheckMailFilesMailOntoACallThatTookMerges)
    ->Arg(0)
    ->Arg(10)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_MoveAMessageOntoACallThatTookMerges)
    ->Arg(0)
    ->Arg(10)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200)
    ->Repetitions(3)
    ->UseRealTime();

}  // namespace
}  // namespace vex::service::testing

BENCHMARK_MAIN();
