// The answer to a request whose body the host will not read, given as its headers end, while its
// body arrives or once it is past its deadline. libmicrohttpd takes no answer until the body has
// ended, which a hostile client never lets happen, so the answer goes out here on the socket (or
// the TLS session), and the connection is then closed unread. A client that writes its whole body
// before it reads (one that does not wait for 100 Continue) would have its connection reset under
// it by a close that leaves its bytes unread, and would never read the answer: so the sending half
// is shut first, and what still comes is read and dropped, at most 16 MiB within 5 s, never kept.
#pragma once

#include <string>

struct MHD_Connection;

namespace vex::host {

// Sends "HTTP/1.1 <status_line>" with `text` and `header_lines` ("Name: value\r\n" each), then
// lets the client finish sending; the caller then closes the connection (the access handler
// answers MHD_NO).
void SendEarlyAnswer(MHD_Connection* connection, const char* status_line, const std::string& text,
                     const std::string& header_lines = "");

}  // namespace vex::host
