// The client's one rule for reaching its server, for the main thread and every worker: a server
// string that names a file in the program's folder is the server library, loaded into this
// process; any other string is the address of the web server that hosts it.
#pragma once

#include <memory>
#include <string>

#include "platform/rpc/channel.h"

namespace vex {

// The library file the server string names in `program_folder` (which ends with "/"), or empty
// when there is none and the server is reached over HTTP.
std::string ServerLibraryFile(const std::string& program_folder, const std::string& server);

std::unique_ptr<rpc::Channel> OpenServerChannel(const std::string& program_folder, const std::string& server);

}  // namespace vex
