// The products (qmSoftware) that audited installations belong to, found or made for all the
// installations of an audit at once, by the rules the installations would meet one by one: a
// software alias of the installation's name, version and publisher first; else a live product of
// that name and version, without regard to case, whose publisher is the installation's (an alias
// of an organisation resolved to it) or which has none when the installation names none; else a
// new product, made once for all the installations that would find it, its publisher found or
// made as an organisation.
#pragma once

#include <cstdint>
#include <vector>

#include "server/service/inventory/written_tables.h"
#include "vex/data/connection.h"
#include "vexlib/types.h"

namespace vex::service::inventory {

struct FoundProduct {
  std::int32_t id;
  bool by_alias;  // found through a software alias, the name of a product merged into it
};

// The product of each installation, in order; a few statements whatever the number. The caller's
// transaction probes indexes (index_probes.h).
std::vector<FoundProduct> FindOrCreateProducts(data::Connection& db,
                                               const std::vector<const contract::TSoftwareInstall*>& installs,
                                               WrittenTables& written);

}  // namespace vex::service::inventory
