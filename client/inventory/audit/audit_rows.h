// How the rows of the inventory queries fill a machine audit: which value goes into which field
// of the audit record and of its device and software items.
#pragma once

#include <string>
#include <vector>

#include "vex/sysinfo/software_inventory.h"
#include "vex/sysinfo/value_row.h"
#include "vexlib/types.h"

namespace vex::audit {

// The row whose MACAddress stands for the machine. Rows may come in any order, so the choice
// must not depend on it: adapters of a physical device first, then by device path, device id and
// address. Null when no row has an address.
const sysinfo::ValueRow* MachineAddressRow(const sysinfo::ValueRows& rows);

// Single-row steps of the system stage.
void ReadOperatingSystem(const sysinfo::ValueRow& row, contract::TMachineAudit& audit);
void ReadMotherboard(const sysinfo::ValueRow& row, contract::TMachineAudit& audit);
void ReadBios(const sysinfo::ValueRow& row, contract::TMachineAudit& audit);
void ReadComputerSystem(const sysinfo::ValueRow& row, contract::TMachineAudit& audit);

// Device rows, each becoming one item.
void ReadPnpDevice(const sysinfo::ValueRow& row, contract::TPNPDevice& device);
void ReadSlot(const sysinfo::ValueRow& row, contract::TSlot& slot);
void ReadProcessor(const sysinfo::ValueRow& row, contract::TProcessor& processor);
void ReadVideoController(const sysinfo::ValueRow& row, contract::TVideoController& controller);
void ReadDisk(const sysinfo::ValueRow& row, contract::TDisk& disk);
void ReadNetworkAdapter(const sysinfo::ValueRow& row, contract::TNetworkAdapter& adapter);
// A software adapter (a PNPDeviceID beginning with "ROOT\", exact case) is no adapter of the
// machine's hardware and is left out of the audit.
bool IsSoftwareAdapter(const sysinfo::ValueRow& row);

void ReadSoftware(const sysinfo::SoftwareItem& item, contract::TSoftwareInstall& software);

// The device ids of the PnP device links whose devices have no list of their own (network
// adapters, disks, processors and video controllers do), with the object path's escaping kept.
// A link whose paths do not have the form \\HOST\root\cimv2:Class.DeviceID="id" is passed over.
std::vector<std::string> PlainDeviceIds(const sysinfo::ValueRows& links);

}  // namespace vex::audit
