// The inventory's own operations: machine audits arriving from the network scan, the agent's
// snapshots and the monitor (audit_posting_area.cpp), the handling of the alerts they raise
// (alert_handling_area.cpp), the names a network scan audits and one network's record
// (network_audit_area.cpp), the monitor's logon and events (monitor_area.cpp), the records read
// as several datasets (item_reads_area.cpp), device and installation moves and look-ups
// (device_area.cpp), products (software_area.cpp), lent stock (miscellany_area.cpp) and asset
// tags (asset_tag_area.cpp).
#pragma once

#include "server/service/core/service_state.h"
#include "vexlib/server.h"

namespace vex::service {

// InventoryArea inherits both bases virtually, so a class that derives from it and from another
// class with the same virtual bases holds just one copy of each. It is protected in ServiceState,
// which keeps the state out of the public interface.
class InventoryArea : public virtual contract::VexServiceBase, protected virtual ServiceState {
 public:
  // The audit comes by non-const reference to its shared pointer, unlike the two posts, which take
  // a const pointer; only this call can change or replace the caller's audit. The search outcome
  // goes into ASearchResult.
  contract::TResultCode MachineExists(const std::string& aAuthenticationCode,
                                      std::shared_ptr<contract::TMachineAudit>& AMachineAudit,
                                      contract::TMachineExistsResult& ASearchResult) override;
  // The outcome of the match goes into AMachineExists. This call, PostAuditResults and
  // MachineExists are the ones kOwnTextOperations names.
  contract::TResultCode PostScanResults(const std::string& aAuthenticationCode,
                                        const contract::TMachineAudit* AMachineAudit,
                                        contract::TMachineExistsResult& AMachineExists) override;
  contract::TResultCode PostAuditResults(const std::string& aAuthenticationCode,
                                         const contract::TMachineAudit* AMachineAudit,
                                         contract::TMachineExistsResult& AMachineExists) override;

  // The three flags carry the same names as the include parameters of the NetworkMachinesToAudit
  // dataset. The status goes into aResultCode rather than the return value.
  std::string GetNetworkMachinesToAudit(const std::string& aAuthenticationCode, std::int32_t aNetworkId,
                                        bool aIncludeNetworked, bool aIncludeSnapshots, bool aIncludeManual,
                                        contract::TResultCode& aResultCode) override;

  // Takes both a network id and a remote name; the status comes back through aResultCode.
  std::unique_ptr<rpc::Binary> GetNetwork(const std::string& aAuthenticationCode, std::int32_t aId,
                                          const std::string& ARemoteName, contract::TResultCode& aResultCode) override;

  // The monitor is named by network id and monitor name, the two parameters the VerifyMonitorLogon
  // dataset filters on. On success the user record is handed over in aMonitorUser.
  contract::TResultCode MonitorLogon(const std::string& aMonitorName, std::int32_t aNetworkId,
                                     const std::string& aAuthenticationCode, std::int32_t aTimeOffset,
                                     std::unique_ptr<contract::TMonitorUser>& aMonitorUser) override;
  contract::TResultCode LogMonitorEvent(const std::string& aAuthenticationCode,
                                        const contract::TMonitorEvent* aEvent) override;

  using Binary = std::unique_ptr<rpc::Binary>;
  using Code = contract::TResultCode;
  // The aliases only shorten the getters that follow. Each returns its data as a binary and
  // reports its status through aResultCode.
  Binary GetMachineEx(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  Binary GetMachineDisks(const std::string& aAuthenticationCode, std::int32_t aMachineId, Code& aResultCode) override;
  Binary GetMachineNetworkAdapters(const std::string& aAuthenticationCode, std::int32_t aMachineId,
                                   Code& aResultCode) override;
  Binary GetMachineProcessors(const std::string& aAuthenticationCode, std::int32_t aMachineId,
                              Code& aResultCode) override;
  Binary GetMachineVideoControllers(const std::string& aAuthenticationCode, std::int32_t aMachineId,
                                    Code& aResultCode) override;
  Binary GetMachineSlots(const std::string& aAuthenticationCode, std::int32_t aMachineId, Code& aResultCode) override;
  Binary GetDisk(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  Binary GetNetworkAdapter(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  Binary GetProcessor(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  Binary GetVideoController(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  Binary GetSoftwareEx(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  Binary GetSoftwareAssets(const std::string& aAuthenticationCode, std::int32_t aItemId, Code& aResultCode) override;
  Binary GetSoftwareContracts(const std::string& aAuthenticationCode, std::int32_t aItemId, Code& aResultCode) override;
  Binary GetSoftwareAsset(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  Binary GetSoftwareContract(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  Binary GetMiscellanyLoan(const std::string& aAuthenticationCode, std::int32_t aLoanId, Code& aResultCode) override;
  // Besides the record, both miscellany getters fill aUsageCount.
  Binary GetMiscellany(const std::string& aAuthenticationCode, std::int32_t aId, std::int32_t& aUsageCount,
                       Code& aResultCode) override;
  Binary GetMiscellanyEx(const std::string& aAuthenticationCode, std::int32_t aId, std::int32_t& aUsageCount,
                         Code& aResultCode) override;

  // aIds is a text list of device ids, which SetDevicesMachine parses.
  Code EWFMoveParts(const std::string& aAuthenticationCode, const std::string& aIds, std::int32_t aMachineId) override;
  Code EWFUninstallParts(const std::string& aAuthenticationCode, const std::string& aIds) override;
  // All out-parameters are cleared before the access check, so they are empty or false whenever
  // the call fails.
  Code LocateDeviceInfo(const std::string& aAuthenticationCode, std::int32_t aDeviceId, bool& aIsArchived,
                        std::string& aDeviceType, std::string& aMachineId) override;
  Code LocateSoftwareInfo(const std::string& aAuthenticationCode, std::int32_t aDeviceId, bool& aIsArchived,
                          std::string& aMachineId) override;
  // The new product's id comes back in aId.
  Code QuickCreateProduct(const std::string& aAuthenticationCode, const std::string& ADescription,
                          std::int32_t& aId) override;
  Code MergeSoftware(const std::string& aAuthenticationCode, const contract::TIds* aIds,
                     std::int32_t aMergeId) override;
  // Unlike the other calls, this one takes no authentication code and returns its text directly,
  // with no result code.
  std::string GetAssetTag(contract::TAssetTagType aAssetType, std::int32_t aAssetId) override;

  std::unique_ptr<rpc::Binary> GetAlertHandlers(const std::string& aAuthenticationCode,
                                                contract::TAlertHandlerType aType,
                                                contract::TResultCode& aResultCode) override;
  contract::TResultCode HandleAlert(const std::string& aAuthenticationCode, std::int32_t aId,
                                    contract::TAlertAction AAction) override;
  contract::TResultCode AutoHandleAlerts(const std::string& aAuthenticationCode,
                                         const contract::TIds* aAlertIds) override;
};

}  // namespace vex::service
