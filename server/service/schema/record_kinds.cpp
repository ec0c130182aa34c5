/*
 * Holds a fixed list of record kinds and looks one up by table name, without regard to case, by
 * scanning it in order so that the first match wins. ThisRecord gives the "This <name>" wording
 * that field updates carry, falling back to "This record".
 */
#include "server/service/schema/record_kinds.h"

#include "vex/data/names.h"

namespace vex::service {

namespace {

// coalesce counts a null IsArchived as not archived; kArchive sets it to 1.
constexpr std::string_view kArchivedNot = "coalesce(IsArchived, 0) = 0";

constexpr RecordKind kRecordKinds[] = {
    {"qmAlerts", "alert", ""},
    {"qmAppointments", "appointment", kArchivedNot},
    {"qmArticles", "article", kArchivedNot},
    {"qmCategories", "category", kArchivedNot},
    {"qmContacts", "contact", kArchivedNot},
    {"qmCurrencies", "currency", ""},
    {"qmDisks", "disk", ""},
    {"qmFolders", "folder", kArchivedNot},
    {"qmGroups", "group", ""},
    {"qmHelpcalls", "help call", kArchivedNot},
    {"qmMachines", "machine", kArchivedNot},
    {"qmMachinesSoftware", "software installation", kArchivedNot},
    {"qmMessages", "message", kArchivedNot},
    {"qmMiscellany", "stock item", kArchivedNot},
    {"qmMiscellanyLoans", "loan", ""},
    {"qmMonitors", "monitor", kArchivedNot},
    {"qmNetworkAdapters", "network adapter", ""},
    {"qmNetworkMachines", "machine of the network", kArchivedNot},
    {"qmNetworks", "network", kArchivedNot},
    {"qmOrganizations", "organization", kArchivedNot},
    {"qmPNPDevices", "device", kArchivedNot},
    {"qmProcessors", "processor", ""},
    {"qmProjects", "project", kArchivedNot},
    {"qmSlots", "slot", kArchivedNot},
    {"qmSoftware", "software product", kArchivedNot},
    {"qmSoftwareItems", "software asset", kArchivedNot},
    {"qmTasks", "task", kArchivedNot},
    {"qmUserConfigs", "profile", ""},
    {"qmUsers", "user", kArchivedNot},
    {"qmVideoControllers", "video controller", ""},
    {"rb_folder", "report folder", ""},
    // A report deleted keeps its row with its date of deletion, and may be saved back.
    {"rb_item", "report", ""},
};

}  // namespace

// The span views the static array and so stays valid for the program's whole run.
std::span<const RecordKind> RecordKinds() { return kRecordKinds; }

// "QMUSERS" finds the user kind; a table outside the list gives null.
const RecordKind* FindRecordKind(std::string_view table) {
  for (const RecordKind& kind : kRecordKinds) {
    if (data::EqualsIgnoringCase(kind.table, table)) return &kind;
  }
  return nullptr;
}

std::string ThisRecord(std::string_view table) {
  // ThisRecord("qmHelpcalls") gives "This help call", an unlisted table "This record".
  const RecordKind* kind = FindRecordKind(table);
  return "This " + std::string(kind != nullptr ? kind->name : "record");
}

}  // namespace vex::service
