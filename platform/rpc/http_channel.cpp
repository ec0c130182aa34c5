/*
 * Sends each request as one HTTP POST through a single reused curl handle and returns the body of
 * a 200 answer, or of a 500 answer that holds an exception message. Every other result becomes a
 * ChannelError whose Kind is derived from curl's error code, the HTTP status, or the host's
 * refusal and limit headers. curl is initialised once per process before the first handle is made.
 * Every Dispatch resets the handle and sets all options again, so no option carries over from one
 * call to the next.
 */
#include "platform/rpc/http_channel.h"

#include <curl/curl.h>

#include <charconv>
#include <cstdint>
#include <string_view>

#include "platform/rpc/binary_message.h"
#include "platform/rpc/errors.h"

namespace vex::rpc {
namespace {

void InitCurlOnce() {
  // The static local runs curl_global_init once; if it failed, every later call raises again with
  // the same stored code.
  static const CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (rc != CURLE_OK) throw ChannelError(std::string("Cannot initialise HTTP: ") + curl_easy_strerror(rc));
}

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* target) {
  auto& body = *static_cast<Bytes*>(target);
  // Appends each piece curl delivers to the Bytes passed as WRITEDATA.
  body.insert(body.end(), reinterpret_cast<std::uint8_t*>(data), reinterpret_cast<std::uint8_t*>(data) + size * count);
  // Returning the full size tells curl the data was taken; any other count makes curl abort the
  // transfer.
  return size * count;
}

class HeaderList {
 public:
  // Owns the one-header list for a single Dispatch and frees it when Dispatch returns or throws.
  explicit HeaderList(const char* header) : list_(curl_slist_append(nullptr, header)) {}
  ~HeaderList() { curl_slist_free_all(list_); }
  HeaderList(const HeaderList&) = delete;
  HeaderList& operator=(const HeaderList&) = delete;
  curl_slist* get() const { return list_; }

 private:
  curl_slist* list_;
};

// A connection that never came up is a server out of reach, whatever curl calls it.
ChannelError::Kind KindOf(CURLcode rc, CURL* curl) {
  switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
      return ChannelError::Kind::kUnreachable;
    case CURLE_OPERATION_TIMEDOUT: {
      // A kept connection has no connect time of its own: the request it carried tells that the
      // server was reached.
      curl_off_t connected = 0;
      long sent = 0;
      // Both values stay 0 if curl has nothing to report, which counts as never having reached the
      // server.
      curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connected);
      curl_easy_getinfo(curl, CURLINFO_REQUEST_SIZE, &sent);
      return connected == 0 && sent == 0 ? ChannelError::Kind::kUnreachable : ChannelError::Kind::kTimedOut;
    }
    default:
      return ChannelError::Kind::kFailed;
  }
}

// The value of the answer's header of that name; empty when it has none.
std::string_view HeaderValue(CURL* curl, std::string_view name) {
  curl_header* header = nullptr;
  // Index 0 and request -1 take the first header of that name from the last request's answer; the
  // view points into curl's storage.
  if (curl_easy_header(curl, std::string(name).c_str(), 0, CURLH_HEADER, -1, &header) != CURLHE_OK) return {};
  return header->value;
}

// The number the answer's header of that name gives; 0 when it gives none.
std::uint64_t HeaderNumber(CURL* curl, std::string_view name) {
  const std::string_view value = HeaderValue(curl, name);
  std::uint64_t number = 0;
  // Only a value that is a number in full counts: "12x" stops before its end and "" fails to
  // parse, so both give 0.
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  return error == std::errc() && end == value.data() + value.size() ? number : 0;
}

// Which of the host's limits its 503 answer names; kFailed for a 503 of another server.
ChannelError::Kind RefusalOf(CURL* curl) {
  // Only the exact busy or paused values map to a kind; any other value, or no header, gives
  // kFailed.
  const std::string_view refusal = HeaderValue(curl, kRefusalHeader);
  if (refusal == kRefusedBusy) return ChannelError::Kind::kBusy;
  if (refusal == kRefusedPaused) return ChannelError::Kind::kPaused;
  return ChannelError::Kind::kFailed;
}

}  // namespace

HttpChannel::HttpChannel(std::string url, HttpTimeouts timeouts) : url_(std::move(url)), timeouts_(timeouts) {
  // Global initialisation must come before curl_easy_init makes the handle.
  InitCurlOnce();
  curl_ = curl_easy_init();
  if (curl_ == nullptr) throw ChannelError("Cannot create an HTTP session");
}

HttpChannel::~HttpChannel() { curl_easy_cleanup(static_cast<CURL*>(curl_)); }

Bytes HttpChannel::Dispatch(ByteView request) {
  CURL* curl = static_cast<CURL*>(curl_);
  // Clears the previous call's options, including pointers to its now-gone body and error buffer.
  curl_easy_reset(curl);
  Bytes body;
  // curl writes its own failure text here; when it stays empty, the message falls back to
  // curl_easy_strerror.
  char error[CURL_ERROR_SIZE] = "";
  const HeaderList headers("Content-Type: application/octet-stream");
  curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  // curl does not copy these bytes, so request must stay valid until curl_easy_perform returns.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.size()));
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  // Stops curl from using signals for its timeouts, which matters when several threads dispatch at
  // once.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts_.connect.count()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts_.transfer.count()));
  // Blocks until the whole answer is in body or the transfer fails.
  const CURLcode rc = curl_easy_perform(curl);
  if (rc != CURLE_OK)
    throw ChannelError("HTTP request to " + url_ + " failed: " + (error[0] != '\0' ? error : curl_easy_strerror(rc)),
                       KindOf(rc, curl));
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  // A 500 answer that holds an exception message goes back as a normal answer so that reading it
  // raises the server's exception.
  if (status == 200 || (status == 500 && IsExceptionMessage(body))) return body;
  // The body, read as text, becomes part of the error messages below.
  const std::string said(body.begin(), body.end());
  // 408 means the server cut off a slow request; the rate header, or 0 when absent, goes into
  // LeastRate().
  if (status == 408)
    throw ChannelError("HTTP request to " + url_ + " was cut off: " + said, ChannelError::Kind::kTooSlow,
                       HeaderNumber(curl, kLeastBodyRateHeader));
  // 413 carries the server's byte limit from its header, or 0 when absent.
  if (status == 413)
    throw ChannelError("HTTP request to " + url_ + " was refused: " + said, ChannelError::Kind::kTooLarge,
                       HeaderNumber(curl, kRequestLimitHeader));
  // Only a 503 carrying the host's refusal header becomes kBusy or kPaused; any other 503 falls
  // through to the generic error.
  if (const ChannelError::Kind refusal = status == 503 ? RefusalOf(curl) : ChannelError::Kind::kFailed;
      refusal != ChannelError::Kind::kFailed)
    throw ChannelError("HTTP request to " + url_ + " was refused: " + said, refusal);
  // For example, a 404 gives "answered with status 404" with kind kFailed, and the body is left
  // out.
  throw ChannelError("HTTP request to " + url_ + " answered with status " + std::to_string(status));
}

}  // namespace vex::rpc
