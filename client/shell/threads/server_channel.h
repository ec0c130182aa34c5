// The client's one rule for reaching its server, for the main thread and every worker: a server
// string that names a file in the program's folder is the server library, loaded into this
// process; any other string is the address of the web server that hosts it, called over HTTP
// within the client's time-outs.
#pragma once

#include <memory>
#include <string>

#include "platform/rpc/channel.h"
#include "platform/rpc/http_channel.h"

namespace vex {

// The library file the server string names in `program_folder` (which ends with "/"), or empty
// when there is none and the server is reached over HTTP.
std::string ServerLibraryFile(const std::string& program_folder, const std::string& server);

std::unique_ptr<rpc::Channel> OpenServerChannel(const std::string& program_folder, const std::string& server,
                                                const rpc::HttpTimeouts& timeouts);

// The time-outs of the process's HTTP channels. The desktop client sets them from its settings
// whenever it opens its own channel, so that worker threads opened later take the same; the
// agent keeps the defaults.
rpc::HttpTimeouts ServerChannelTimeouts();
void SetServerChannelTimeouts(const rpc::HttpTimeouts& timeouts);

}  // namespace vex
