/*
 * Sends mails over SMTP through one libcurl easy handle that a session keeps across sends, so
 * libcurl can reuse its open connection. Send first checks what it can without the network: host,
 * recipients and envelope addresses. It then builds the MIME text, resets the handle's options and
 * sets them for this mail, and uploads the text through Upload::Read. IsConnectFailure sorts a
 * failing code into SmtpConnectError or SmtpSendError. ParseTlsMode turns a setting's text into a
 * TlsMode.
 */
#include "platform/mail/smtp_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/mail/curl_transfer.h"
#include "platform/mail/mime_builder.h"
#include "vex/lib/text.h"

namespace vex::mail {
namespace {

struct SlistFree {
  // Deleter that lets a unique_ptr free the recipient slist on every exit from Send, thrown or
  // not.
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Feeds the message to libcurl.
struct Upload {
  std::string_view data;
  static size_t Read(char* buffer, size_t size, size_t count, void* self) {
    auto& upload = *static_cast<Upload*>(self);
    // Copies as much as fits and drops it from the view; once the view is empty it returns 0,
    // which tells libcurl the upload is done. With 10 bytes left and room for 16, it copies 10,
    // and the next call returns 0.
    const size_t length = std::min(size * count, upload.data.size());
    std::memcpy(buffer, upload.data.data(), length);
    upload.data.remove_prefix(length);
    return length;
  }
};

// Failures before the server's greeting: the mail never reached a server.
bool IsConnectFailure(CURLcode code, CURL* curl) {
  // CURLE_USE_SSL_FAILED is not listed here, unlike in the POP3 client, so Required TLS against a
  // server without STARTTLS ends in SmtpSendError.
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_URL_MALFORMAT:
      return true;
    case CURLE_OPERATION_TIMEDOUT: {
      double connected = 0;
      return curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME, &connected) != CURLE_OK || connected == 0;
    }
    default:
      return false;
  }
}

// A line break or angle bracket in an address would end the SMTP command early.
std::string EnvelopeAddress(const std::string& address) {
  if (std::any_of(address.begin(), address.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 32 || c == '<' || c == '>'; }))
    throw SmtpSendError("Invalid mail address " + lib::Quoted(address));
  return "<" + address + ">";
}

}  // namespace

std::optional<TlsMode> ParseTlsMode(std::string_view text) {
  text = lib::Trim(text);
  // The text is trimmed and compared ignoring case, so " StartTLS " gives Required.
  if (lib::SameText(text, "auto")) return TlsMode::WhenOffered;
  if (lib::SameText(text, "starttls")) return TlsMode::Required;
  if (lib::SameText(text, "smtps")) return TlsMode::Implicit;
  if (lib::SameText(text, "none")) return TlsMode::Off;
  return std::nullopt;
}

SmtpSession::SmtpSession(SmtpSettings settings) : settings_(std::move(settings)) {}

SmtpSession::~SmtpSession() {
  if (curl_ != nullptr) curl_easy_cleanup(static_cast<CURL*>(curl_));
}

void SmtpSession::Send(const MailMessage& message) {
  const std::string host(lib::Trim(settings_.host));
  if (host.empty()) throw SmtpConnectError("No SMTP server configured");
  // The envelope gets the To, CC and BCC lists in that order, each reduced to plain addresses.
  std::vector<std::string> recipients = RecipientAddresses(message.recipients);
  for (const std::string* list : {&message.cc, &message.bcc}) {
    const std::vector<std::string> more = RecipientAddresses(*list);
    recipients.insert(recipients.end(), more.begin(), more.end());
  }
  if (recipients.empty()) throw SmtpSendError("The mail has no recipients");

  std::unique_ptr<curl_slist, SlistFree> rcpt;
  for (const std::string& address : recipients) {
    // For a non-empty list, curl_slist_append hands back the head already held, so release comes
    // before reset to keep reset from freeing that list. If the append fails, rcpt still owns the
    // old list and frees it when the error is thrown.
    curl_slist* grown = curl_slist_append(rcpt.get(), EnvelopeAddress(address).c_str());
    if (grown == nullptr) throw SmtpSendError("Out of memory");
    rcpt.release();
    rcpt.reset(grown);
  }
  const std::string from = EnvelopeAddress(message.from.address);
  const std::string mime = BuildMime(message);

  // Made on the first Send and kept, so later sends on this session can reuse its connection.
  if (curl_ == nullptr) curl_ = curl_easy_init();
  if (curl_ == nullptr) throw SmtpConnectError("Cannot start the SMTP client");
  CURL* handle = static_cast<CURL*>(curl_);
  // Clears the previous mail's options, such as its sender, recipient list and read data, but
  // keeps the handle's open connections.
  curl_easy_reset(handle);
  const std::string scheme = settings_.tls == TlsMode::Implicit ? "smtps://" : "smtp://";
  const std::string url = scheme + host + ":" + std::to_string(settings_.port);
  Upload upload{mime};
  char error[CURL_ERROR_SIZE] = "";
  SetTransferOptions(handle, url, error, settings_.timeout, settings_.tls);
  if (!settings_.user_name.empty()) {
    curl_easy_setopt(handle, CURLOPT_USERNAME, settings_.user_name.c_str());
    curl_easy_setopt(handle, CURLOPT_PASSWORD, settings_.password.c_str());
    // Login is set only with a user name; without one the mail goes unauthenticated.
    curl_easy_setopt(handle, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
  }
  curl_easy_setopt(handle, CURLOPT_MAIL_FROM, from.c_str());
  curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, rcpt.get());
  curl_easy_setopt(handle, CURLOPT_READFUNCTION, &Upload::Read);
  curl_easy_setopt(handle, CURLOPT_READDATA, &upload);
  curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);

  const CURLcode code = curl_easy_perform(handle);
  // The handle outlives the local error array, so it is unhooked from it before the array goes
  // away.
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, nullptr);
  if (code == CURLE_OK) return;
  const std::string text = *error != '\0' ? error : curl_easy_strerror(code);
  if (IsConnectFailure(code, handle)) throw SmtpConnectError(text);
  throw SmtpSendError(text);
}

// The temporary session is destroyed at the end of the statement, which frees its handle and
// connection.
void SendMail(const SmtpSettings& settings, const MailMessage& message) { SmtpSession(settings).Send(message); }

}  // namespace vex::mail
