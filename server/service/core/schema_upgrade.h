// Brings the catalogue to the schema this server knows, as the versions the catalogue records of
// its own schema decide: the migrations it lacks run at the process's first look whatever
// "Patch Databases" says, and a catalogue that records a migration this server does not know is
// told in EventLog.txt and serves no operation. A process that found its catalogue current looks
// again only at a server-status query: it reads the version the catalogue records, and brings it
// up or tells it when that moved, or while "Patch Databases" is not "0" (the look writes "0"; a
// file that does not take it is told once in EventLog.txt, the catalogue served all the same, and
// taken for "0" while it stays as it was). What a look tells EventLog.txt (a failed upgrade with
// its reason, a later catalogue) is told once while it stays the same.
#pragma once

#include <stdexcept>

#include "server/service/core/catalogue_finding.h"

namespace vex::service {

class ServiceContext;

// The server-status step, on a connected call: looks at the catalogue (under the patch lock)
// unless the process found it current or newer, the catalogue still records that version and
// "Patch Databases" is "0" (or the file refused it), so that a failed upgrade is tried again at
// each query and a catalogue a later server took beyond this one is told.
CatalogueFinding::Standing CheckCatalogue(ServiceContext& context);

// Raised in place of the database to an operation while the catalogue is not of this server's
// schema; its text names both versions.
class CatalogueError : public std::runtime_error {
 public:
  explicit CatalogueError(const CatalogueFinding& finding);
};

// Before a call's first use of the database: looks at the catalogue when the process has not
// yet, and raises CatalogueError when it is not current (a failed upgrade is tried again by the
// server-status step only).
void RequireCurrentCatalogue(ServiceContext& context);

}  // namespace vex::service
