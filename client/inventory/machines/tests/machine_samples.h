// Machines for the tests, the screenshots and the benchmark: this machine as the audit agent
// writes it, and small audits of made-up machines, posted as the administrator.
#pragma once

#include <memory>
#include <string>

#include "server/service/tests/support/served_server.h"
#include "vexlib/types.h"

namespace vex::client::testing {

// This machine's snapshot, written by the VexAudit program run in a folder of its own.
std::unique_ptr<contract::TMachineAudit> ThisMachineSnapshot();

// A machine with a disk, a processor, a network adapter, a video controller and that many
// programs.
std::unique_ptr<contract::TMachineAudit> SampleAudit(const std::string& name, int programs);

// Posts the audit as the administrator; the stored machine's id.
std::int32_t PostAudit(service::testing::ServedServer& server, const contract::TMachineAudit& audit);

// A value of the server's catalog.
std::string CatalogValue(service::testing::ServedServer& server, const std::string& sql);

}  // namespace vex::client::testing
