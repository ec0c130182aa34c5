/*
 * Runs a POP3 session on one libcurl easy handle, which keeps its connection open between
 * transfers, so every command goes to the same login. Open connects and counts the mailbox
 * listing. Each public command goes through Run, which builds one transfer and passes a failing
 * libcurl code to Raise to pick a connect, login or dropped error. Close frees the handle, and its
 * cleanup's QUIT makes marked deletions take effect, so Reconnect and the destructor both commit
 * them.
 */
#include "platform/mail/pop3_client.h"

#include <curl/curl.h>

#include <sstream>

#include "platform/mail/curl_transfer.h"
#include "vex/lib/text.h"

namespace vex::mail {
namespace {

// libcurl write callback: appends each chunk to the std::string given as write data and returns
// the full byte count, since any smaller return makes libcurl abort the transfer.
size_t Append(char* data, size_t size, size_t count, void* text) {
  static_cast<std::string*>(text)->append(data, size * count);
  return size * count;
}

[[noreturn]] void Raise(CURLcode code, CURL* curl, const std::string& text) {
  switch (code) {
    case CURLE_LOGIN_DENIED:
      throw Pop3LoginError(text);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_USE_SSL_FAILED:
    case CURLE_URL_MALFORMAT:
      throw Pop3ConnectError(text);
    case CURLE_OPERATION_TIMEDOUT: {
      double connected = 0;
      // A time-out with no recorded connect time means the connection never came up, so it counts
      // as a connect failure; after connecting, it means the session broke.
      if (curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME, &connected) != CURLE_OK || connected == 0)
        throw Pop3ConnectError(text);
      throw Pop3DroppedError(text);
    }
    default:
      throw Pop3DroppedError(text);
  }
}

}  // namespace

Pop3Session::Pop3Session(Pop3Settings settings) : settings_(std::move(settings)) {
  // A host of only blanks becomes empty and is refused before any handle is made.
  settings_.host = std::string(lib::Trim(settings_.host));
  if (settings_.host.empty()) throw Pop3ConnectError("No POP server configured");
  Open();
}

Pop3Session::~Pop3Session() { Close(); }

void Pop3Session::Close() noexcept {
  // The handle's cleanup ends its open connection with QUIT.
  if (curl_ != nullptr) curl_easy_cleanup(static_cast<CURL*>(curl_));
  curl_ = nullptr;
}

void Pop3Session::Open() {
  curl_ = curl_easy_init();
  if (curl_ == nullptr) throw Pop3ConnectError("Cannot start the POP3 client");
  std::string listing;
  try {
    // An empty path with no custom command makes libcurl send LIST.
    listing = Run("", "", true);
  } catch (...) {
    Close();  // a constructor that raises runs no destructor
    throw;
  }
  count_ = 0;
  std::istringstream lines(listing);
  // Each non-blank line is one mail: a listing of "1 120" and "2 340" gives a count of 2.
  for (std::string line; std::getline(lines, line);)
    if (!lib::Trim(line).empty()) ++count_;
}

void Pop3Session::Reconnect() {
  Close();
  Open();
}

std::string Pop3Session::Run(const std::string& path, const std::string& command, bool body) {
  if (curl_ == nullptr) Open();  // a reconnection that failed is tried again
  CURL* handle = static_cast<CURL*>(curl_);
  const std::string scheme = settings_.tls == TlsMode::Implicit ? "pop3s://" : "pop3://";
  const std::string url = scheme + settings_.host + ":" + std::to_string(settings_.port) + "/" + path;
  std::string answer;
  char error[CURL_ERROR_SIZE] = "";
  SetTransferOptions(handle, url, error, settings_.timeout, settings_.tls);
  curl_easy_setopt(handle, CURLOPT_USERNAME, settings_.user_name.c_str());
  curl_easy_setopt(handle, CURLOPT_PASSWORD, settings_.password.c_str());
  // Options stay set on the handle between calls, so this is set every time; null lets libcurl
  // choose LIST or RETR from the path.
  curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, command.empty() ? nullptr : command.c_str());
  // DELE answers with a single line, so it runs without a body.
  curl_easy_setopt(handle, CURLOPT_NOBODY, body ? 0L : 1L);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Append);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &answer);
  const CURLcode code = curl_easy_perform(handle);
  // The error buffer is the local array above, so the handle must stop pointing at it before this
  // frame ends.
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, nullptr);
  if (code != CURLE_OK) Raise(code, handle, *error != '\0' ? error : curl_easy_strerror(code));
  return answer;
}

std::vector<std::string> Pop3Session::UniqueIds() {
  // One slot for each of mails 1 to count_, so a mail missing from the answer keeps an empty id,
  // and lines that fail to parse or fall outside that range are skipped; "3 abc" sets ids[2] to
  // "abc".
  std::vector<std::string> ids(static_cast<std::size_t>(count_));
  std::istringstream lines(Run("", "UIDL", true));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    int number = 0;
    std::string id;
    if (fields >> number >> id && number >= 1 && number <= count_) ids[static_cast<std::size_t>(number - 1)] = id;
  }
  return ids;
}

std::string Pop3Session::Headers(int number) { return Run("", "TOP " + std::to_string(number) + " 0", true); }

std::string Pop3Session::Retrieve(int number) { return Run(std::to_string(number), "", true); }

void Pop3Session::Delete(int number) { Run(std::to_string(number), "DELE", false); }

}  // namespace vex::mail
