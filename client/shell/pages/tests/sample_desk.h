// A small office's records on a served catalog, so that every list page has rows to show: users,
// groups, customers and organisations, a network with its machines and alerts, spare parts,
// software, miscellany, projects with tasks, help calls, messages and articles.
#pragma once

#include <string>

namespace vex::client::testing {

void AddSampleDesk(const std::string& catalog);

}  // namespace vex::client::testing
