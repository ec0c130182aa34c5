// The options every mail transfer over libcurl shares: its URL, the error text, the time-outs
// and the TLS mode.
#pragma once

#include <curl/curl.h>

#include <chrono>
#include <string>

#include "platform/mail/smtp_client.h"

namespace vex::mail {

// `error` must hold CURL_ERROR_SIZE bytes and outlive the transfer. A connection waits at most
// `timeout`; after that only a transfer that stalls for `timeout` times out, so a large mail may
// take long.
void SetTransferOptions(CURL* handle, const std::string& url, char* error, std::chrono::seconds timeout,
                        TlsMode tls);

}  // namespace vex::mail
