/*
 * Applies the options every libcurl mail transfer shares to one easy handle: URL, error buffer,
 * connect time-out, stall detection, and how far STARTTLS is demanded.
 */
#include "platform/mail/curl_transfer.h"

namespace vex::mail {

void SetTransferOptions(CURL* handle, const std::string& url, char* error, std::chrono::seconds timeout,
                        TlsMode tls) {
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
  // Keeps libcurl's time-outs from using signals, which a multithreaded process cannot share.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeout.count()));
  // Less than 1 byte per second for `timeout` seconds counts as a stall. With a 30-second timeout,
  // the transfer aborts after 30 seconds with nothing moving.
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(timeout.count()));
  switch (tls) {
    case TlsMode::WhenOffered: curl_easy_setopt(handle, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY)); break;
    case TlsMode::Required: curl_easy_setopt(handle, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL)); break;
    // Implicit and Off leave USE_SSL at libcurl's default, so no STARTTLS is asked for.
    case TlsMode::Implicit:
    case TlsMode::Off: break;
  }
}

}  // namespace vex::mail
