// The detail tables of a machine window: slots, installed software, devices and the four kinds of
// device details, each a model that the window's grids and its item windows share, with the
// component and software commands that change them. Every change waits in the tables until the
// machine is saved, all of them in the machine's one call.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "client/inventory/machines/component_kinds.h"
#include "client/shell/lists/list_table_model.h"
#include "client/shell/session/record_item.h"

namespace vex::client {

class MachineTables {
 public:
  MachineTables();
  MachineTables(const MachineTables&) = delete;
  MachineTables& operator=(const MachineTables&) = delete;
  ~MachineTables();

  // Makes the tables details of the machine's record, in the order their changes are sent:
  // devices before their kinds' rows, so that a new disk's row finds its new device.
  void AttachTo(RecordItem& machine);

  ListTableModel& Slots() { return slots_; }
  const ListTableModel& Slots() const { return slots_; }
  ListTableModel& Software() { return software_; }
  const ListTableModel& Software() const { return software_; }
  ListTableModel& Devices() { return devices_; }
  const ListTableModel& Devices() const { return devices_; }
  // The details of the kind; raises std::invalid_argument for a generic device, which has none.
  ListTableModel& Typed(ComponentKind kind);
  const ListTableModel& Typed(ComponentKind kind) const;

  // The row whose "Id" (of a device or an installation) or "PNPDeviceId" (of a kind's row) is
  // that id, a row being appended included; -1 when there is none.
  static int RowOf(const ListTableModel& model, const char* key_field, std::int32_t id);
  int DeviceRow(std::int32_t id) const { return RowOf(devices_, "Id", id); }
  int TypedRow(ComponentKind kind, std::int32_t device) const { return RowOf(Typed(kind), "PNPDeviceId", device); }
  // Whether the row belongs to the machine: its "MachineId" is the machine's id (Null never is).
  static bool OnMachine(const ListTableModel& model, int row, std::int32_t machine);

  // A new device of the kind on the machine with its kind's row (empty for a generic device), not
  // in the tables: the window that edits them appends them when the user keeps them.
  struct NewDevice {
    std::int32_t id;
    data::Row device;
    data::Row kind;
  };
  NewDevice MakeDevice(ComponentKind kind, std::int32_t machine) const;
  // A new installation, being appended; its temporary id.
  std::int32_t AppendInstallation(std::int32_t machine);

  // Gives the devices and their kinds' rows to another machine, or to none (spare parts). A
  // device of an unknown type or one whose kind's row is missing raises ServerError before
  // anything changed; ids without a device row are passed over.
  void Reassign(const std::vector<std::int32_t>& devices, const data::Value& machine);
  // Deletes the devices and their kinds' rows.
  void DeleteComponents(const std::vector<std::int32_t>& devices);
  // "AlertLevel" of the rows of those ids (devices or installations).
  static void SetAlertLevel(ListTableModel& model, const std::vector<std::int32_t>& ids, int level);
  // An installation of each product, in order, installed now. A product not in the product list
  // raises ServerError "Unable to locate selected product" before any row is added.
  void AddInstallations(const std::vector<std::int32_t>& products, const ListTableModel& product_list,
                        std::int32_t machine);

 private:
  ListTableModel slots_{"Slots"};
  ListTableModel software_{"MachinesSoftware"};
  ListTableModel devices_{"PNPDevices"};
  ListTableModel disks_{"Disks"};
  ListTableModel processors_{"Processors"};
  ListTableModel adapters_{"NetworkAdapters"};
  ListTableModel video_{"VideoControllers"};
  std::vector<std::unique_ptr<RecordDetail>> details_;
};

using FieldValues = std::vector<std::pair<const char*, data::Value>>;
// A row of the model's fields holding these values, Null elsewhere.
data::Row NewModelRow(const ListTableModel& model, const FieldValues& values);
// The values a new device row of the kind starts with, besides its id and machine.
FieldValues NewDeviceValues(ComponentKind kind);
// The row of the kind's details for a new device, with a temporary id of its own; empty for a
// generic device, which has none.
data::Row NewKindRow(const ListTableModel& typed, ComponentKind kind, std::int32_t device, const data::Value& machine);

// Sets the field of the model's row and posts it.
void SetAndPost(ListTableModel& model, int row, const char* field, const data::Value& value);

}  // namespace vex::client
