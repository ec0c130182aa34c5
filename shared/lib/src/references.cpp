/*
 * Writes the references of one item into a references table, one row per reference. A reciprocal
 * reference gets a second, mirrored row. Each row is posted at once with a fresh temporary id from
 * NewTempId.
 */
#include "vex/lib/references.h"

#include "vex/lib/temp_id.h"

namespace vex::lib {

namespace {

constexpr std::string_view kReferenceKinds[] = {"qmHelpcalls", "qmTasks",      "qmMachines",
                                                "qmNetworks",  "qmPNPDevices", "qmMachinesSoftware"};

}  // namespace

// The comparison is exact and case-sensitive against the six listed kinds.
bool IsReferenceKind(std::string_view type) {
  for (const std::string_view kind : kReferenceKinds)
    if (kind == type) return true;
  return false;
}

void WriteReferences(IReferencesTable& table, std::int32_t itemId, std::string_view itemType,
                     const contract::TReferences* references) {
  // A null list writes nothing, and null entries in the list are skipped.
  if (references == nullptr) return;
  for (std::int32_t i = 0; i < references->Count(); ++i) {
    const contract::TReference* reference = references->GetItem(i);
    if (reference == nullptr) continue;
    table.AppendAndPost({NewTempId(), itemId, std::string(itemType), reference->RefId, reference->RefType,
                         reference->Description});
    if (reference->Reciprocal) {
      // The mirrored row swaps the two sides so the referenced item points back at this one. It
      // carries an empty description.
      table.AppendAndPost({NewTempId(), reference->RefId, reference->RefType, itemId, std::string(itemType), {}});
    }
  }
}

}  // namespace vex::lib
