// The inventory's business-processor handlers.
#include <algorithm>
#include <cctype>

#include "server/service/core/processor_handlers.h"
#include "server/service/inventory/inventory_declarations.h"
#include "vex/lib/credential_cipher.h"

namespace vex::service {

namespace {

using data::ChangeContext;
using data::ChangeKind;

constexpr int kManualAudit = 0;

// Maps the parent key of an insert through the call's new-id map.
data::ChangeHandler MapParentId(std::string field, std::string table) {
  return [field, table](ChangeContext& change) {
    if (RefuseUnlessResultOK(change)) change.MapDeltaId(field, table);
  };
}

// A manual machine stays manual and an audited one stays audited; the audited methods may
// change among themselves.
void KeepAuditKind(ChangeContext& change) {
  if (!RefuseUnlessResultOK(change) || change.Kind() != ChangeKind::kUpdate) return;
  const data::Value& old_method = change.OldValue("AuditMethod");
  const data::Value& new_method = change.NewValue("AuditMethod");
  if (old_method.IsNull() || new_method.IsNull()) return;
  const bool was_manual = old_method.AsInt32() == kManualAudit;
  if (was_manual != (new_method.AsInt32() == kManualAudit)) change.SetNewValue("AuditMethod", old_method);
}

bool IsStoredCredential(std::string_view text) {
  return text.size() == 2 * lib::kCredentialBlockSize &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// A network's audit password is kept only in the enciphered form the client writes.
void RefuseClearPassword(ChangeContext& change) {
  if (!RefuseUnlessResultOK(change) || change.Kind() == ChangeKind::kDelete) return;
  const data::Value& password = change.NewValue("Password");
  if (password.IsNull() || password.AsString().empty() || IsStoredCredential(password.AsString())) return;
  change.Refuse("A network password is stored only in its enciphered form");
}

}  // namespace

void RegisterInventoryHandlers(data::HandlerRegistry& handlers) {
  handlers.AddBeforeChange("SetMachineId", MapParentId("MachineId", "qmMachines"));
  handlers.AddBeforeChange("SetPNPDeviceId", MapParentId("PNPDeviceId", "qmPNPDevices"));
  handlers.AddBeforeChange("SetSoftwareId", MapParentId("SoftwareId", "qmSoftware"));
  handlers.AddBeforeChange("SetMiscellanyId", MapParentId("MiscellanyId", "qmMiscellany"));
  handlers.AddBeforeChange("bizMachinesBeforeProcessChange", KeepAuditKind);
  handlers.AddBeforeChange("bizNetworksBeforeProcessChange", RefuseClearPassword);
  handlers.AddBeforeChange("bizMonitorsBeforeProcessChange",
                           [](ChangeContext& change) { RefuseUnlessResultOK(change); });
  handlers.AddAfterChange("bizMonitorsAfterProcessChange", KeepInsertsOnly);
}

}  // namespace vex::service
