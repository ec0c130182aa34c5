// The catalog's stored procedures, run from C++: each is named after the procedure the service
// asks for and runs as one unit of work (all or nothing) on the connection it is given.
// Failures of the database are thrown as data::DatabaseError. A unit called inside the caller's
// transaction is a savepoint in it.
#pragma once

#include <string>

#include "vex/data/connection.h"

namespace vex::schema {

// What a merge answers: 0 when it ran (or had nothing to do), 1 with the informational
// message when the merge target does not exist or is archived, kMergedItemMissing (without a
// message: the caller words it) when the help call to fold in is not there; nothing changed but
// for 0.
inline constexpr int kMergedItemMissing = 2;
struct MergeResult {
  int returnValue = 0;
  std::string message;
  // For an operation that refuses a merge that did not run: raises data::DataError with the
  // message.
  void RaiseIfRefused() const;
};

// Adds a reminder alert (type 3) for every appointment whose notice time has come in its
// owner's time and that has none yet.
void qm_AddAppointmentAlerts(data::Connection& db);

// Sets the machine's AlertStatus to 1 while it has alerts, else 0.
void qm_UpdateMachineStatus(data::Connection& db, int machineId);

// Folds help call aId into aMergeId: its subject and details become a note on the target (a
// message in no folder), its messages and links move over keeping the call each was filed for
// (CustomerCallId), the target is recorded as where it went (qmHelpcallMerges, with the call's
// customer and subject), and it is deleted. That record and those of the calls merged into it
// before are left to the caller to judge (SameCustomer none): until then their customers are taken
// for others than the target's. A call that is not there (merged away before, or never there)
// leaves no record: kMergedItemMissing.
MergeResult qm_MergeHelpcalls(data::Connection& db, int aId, int aMergeId);

// Folds organisation aId into aMergeId: its name becomes an alias of the target, every
// reference moves over, the target takes its roles, and it is deleted.
MergeResult qm_MergeOrganizations(data::Connection& db, int aId, int aMergeId);

// Folds product aId into aMergeId: its name becomes a software alias of the target, its
// assets, contracts, installations and aliases move over, and it is deleted. A machine that held
// both keeps one installation, the target's, into which its installation of aId folds.
MergeResult qm_MergeSoftware(data::Connection& db, int aId, int aMergeId);

// Rebuilds the Ancestry paths of the category and project trees from their ParentId. Rows on
// a parent cycle, and the rows below them, are left without a path.
void qm_RebuildAncestry(data::Connection& db);

}  // namespace vex::schema
