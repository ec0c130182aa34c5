/*
 * Builds a client desk whose settings file lies in its own temporary folder, which is also its
 * program folder unless another is given.
 */
#include "client/shell/windows/tests/served_client.h"

namespace vex::client::testing {

ClientDesk::ClientDesk(const std::string& server, const std::string& program_folder)
    : settings(QString::fromStdString(folder_.Path() + "client.ini")),
      access(settings, program_folder.empty() ? folder_.Path() : program_folder, server) {}

}  // namespace vex::client::testing
