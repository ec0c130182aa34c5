// The C ABI between the HTTP host and a server library it loads: the library exports
// GetExtensionVersion, HttpRequestLimit, HttpExtensionProc and TerminateExtension with the
// signatures below.
// Everything the host hands over stays the host's: the library neither frees nor keeps it
// beyond the call.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VEX_EXTENSION_ABI_VERSION 5u

// Answers of HttpExtensionProc.
#define VEX_EXTENSION_STATUS_SUCCESS 1u
#define VEX_EXTENSION_STATUS_ERROR 4u

typedef struct VexExtensionVersion {
  uint32_t abi_version;     // filled by the library
  char description[256];    // filled by the library, NUL-terminated
  const char* data_folder;  // given by the host: working folder, ini files, logs, attachments, temp
  uint64_t max_request_bytes;  // given by the host: the largest body it passes on
} VexExtensionVersion;

typedef struct VexExtensionControlBlock VexExtensionControlBlock;

// Sends the one answer of a request. headers holds "Name: value\r\n" lines (may be empty).
// Returns nonzero when the answer was taken; a second call for the same request returns 0.
typedef int (*VexWriteResponse)(VexExtensionControlBlock* ecb, int status, const char* headers,
                                const void* body, uint64_t body_length);

// Sends the one answer of a request from the first body_length bytes of the open file fd, which
// stays the library's: the host takes a descriptor of its own and reads the file as it sends,
// so a large answer is never held in memory. Returns as write_response does.
typedef int (*VexWriteResponseFile)(VexExtensionControlBlock* ecb, int status, const char* headers, int fd,
                                    uint64_t body_length);

// One request. Strings are NUL-terminated UTF-8; the body may hold any bytes.
struct VexExtensionControlBlock {
  uint32_t size;           // sizeof(VexExtensionControlBlock) as the host knows it
  void* connection;        // the host's own handle; the library leaves it alone
  const char* method;      // "POST"
  const char* path_info;   // what follows the library's name in the URL path, such as "/BIN"
  const char* query;       // after "?", without it; "" when none
  const char* content_type;
  const void* body;
  uint64_t body_length;
  const char* remote_address;
  VexWriteResponse write_response;
  VexWriteResponseFile write_response_file;
};

typedef int (*VexGetExtensionVersion)(VexExtensionVersion* version);
// The most bytes the body of a request to `path_info` may hold, judged from its first `length`
// bytes (the body so far; none yet when the host asks as the headers end), or 0 while these do not
// tell yet: the host asks again as more arrives, and refuses the request unread once its declared
// or received length passes the answer. Sets *session_holder, once the bytes carry a session the
// library checked, to a number other than 0 that names who holds it (one number for every session
// of one user), else to 0: the bodies of one holder take a share of the host's budget, and those
// of all other requests share its budget for bodies without a session. Runs on the connection's
// thread, before the request takes a call slot.
typedef uint64_t (*VexHttpRequestLimit)(const char* path_info, const void* head, uint64_t length,
                                        uint64_t* session_holder);
typedef uint32_t (*VexHttpExtensionProc)(VexExtensionControlBlock* ecb);
typedef int (*VexTerminateExtension)(uint32_t flags);

#ifdef __cplusplus
}
#endif
