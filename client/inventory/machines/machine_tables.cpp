/*
 * Holds a machine's seven detail models and the commands that change them. The constructor gives
 * each model a ModelDetail and links the four kind tables to the devices by "PNPDeviceId".
 * AttachTo then adds the details to the machine's record in that same list order. Commands find
 * rows by key with RowOf, a linear scan, and change them with SetAndPost, which posts each field
 * at once; the rows then wait in the models for the machine's save. New rows come from
 * NewModelRow, which fills the named fields and leaves every other column Null.
 */
#include "client/inventory/machines/machine_tables.h"

#include <stdexcept>

#include "client/shell/lists/model_detail.h"
#include "client/shell/lists/wall_clock.h"
#include "vex/lib/temp_id.h"
#include "vex/lib/text.h"

namespace vex::client {

namespace {

std::string DeviceText(const ListTableModel& devices, int row, const char* field) {
  const data::Value& value = devices.Value(row, field);
  // A Null field reads as empty and any other is trimmed, so a padded device type still maps to
  // its kind.
  return value.IsNull() ? std::string() : std::string(lib::Trim(value.AsString()));
}

}  // namespace

data::Row NewModelRow(const ListTableModel& model, const FieldValues& values) {
  data::Row row(model.Table().GetFields().size());
  for (const auto& [field, value] : values) {
    // A field the model lacks gives column -1 and is passed over, so one set of values fits tables
    // of different shapes.
    const int column = model.FieldColumn(field);
    if (column >= 0) row[static_cast<std::size_t>(column)] = value;
  }
  return row;
}

FieldValues NewDeviceValues(ComponentKind kind) {
  return {{"DeviceType", KindInfo(kind).device_type},
          {"IsAudited", false},
          {"ConfigManagerUserConfig", false},
          {"AlertLevel", 0},
          {"AlertStatus", 0},
          {"ExchangeRate", 1.0},
          {"PaymentType", 0}};
}

data::Row NewKindRow(const ListTableModel& typed, ComponentKind kind, std::int32_t device, const data::Value& machine) {
  // A generic device has no kind table, so it gets an empty row.
  if (kind == ComponentKind::kGeneric) return {};
  data::Row row = NewModelRow(typed, {{"Id", lib::NewTempId()}, {"MachineId", machine}, {"PNPDeviceId", device}});
  // A new processor row starts with ProcessorType 2. The column is used unchecked, so the
  // processors table must have that field.
  if (kind == ComponentKind::kProcessor) row[static_cast<std::size_t>(typed.FieldColumn("ProcessorType"))] = 2;
  return row;
}

MachineTables::MachineTables() {
  // This list order is the order AttachTo hands the details to the record: slots, software,
  // devices, then the four kinds.
  for (ListTableModel* model : {&slots_, &software_, &devices_, &disks_, &processors_, &adapters_, &video_})
    details_.push_back(std::make_unique<ModelDetail>(*model));
  // Only the four kind tables are linked to the devices; slots and software are not.
  for (ListTableModel* typed : {&disks_, &processors_, &adapters_, &video_})
    devices_.Table().LinkDetail(typed->Table(), "PNPDeviceId");
}

MachineTables::~MachineTables() = default;

void MachineTables::AttachTo(RecordItem& machine) {
  for (const auto& detail : details_) machine.AddDetail(*detail, "MachineId");
}

ListTableModel& MachineTables::Typed(ComponentKind kind) {
  // Reuses the const lookup and casts its result back, so both overloads share one switch and one
  // error.
  return const_cast<ListTableModel&>(static_cast<const MachineTables&>(*this).Typed(kind));
}

const ListTableModel& MachineTables::Typed(ComponentKind kind) const {
  switch (kind) {
    case ComponentKind::kDisk:
      return disks_;
    case ComponentKind::kProcessor:
      return processors_;
    case ComponentKind::kNetworkAdapter:
      return adapters_;
    case ComponentKind::kVideoController:
      return video_;
    case ComponentKind::kGeneric:
      break;
  }
  // Reached for kGeneric, and for any value outside the listed cases.
  throw std::invalid_argument("a generic device has no details of its kind");
}

int MachineTables::RowOf(const ListTableModel& model, const char* key_field, std::int32_t id) {
  // A model that is not open has no rows to search, and gives -1.
  if (!model.IsOpen()) return -1;
  const data::Value key(id);
  // The first matching row is returned, so a later row with the same key is never found.
  for (int row = 0; row < model.rowCount(); ++row) {
    if (model.Value(row, key_field) == key) return row;
  }
  return -1;
}

bool MachineTables::OnMachine(const ListTableModel& model, int row, std::int32_t machine) {
  const data::Value& owner = model.Value(row, "MachineId");
  // A spare part with a Null MachineId belongs to no machine, not even one whose id compares
  // equal.
  return !owner.IsNull() && owner.AsInt32() == machine;
}

MachineTables::NewDevice MachineTables::MakeDevice(ComponentKind kind, std::int32_t machine) const {
  // The device and its kind's row share this temporary id: it is the device's Id and the kind
  // row's PNPDeviceId.
  const std::int32_t id = lib::NewTempId();
  FieldValues values = NewDeviceValues(kind);
  // Id and MachineId are appended after the kind's starting values.
  values.insert(values.end(), {{"Id", id}, {"MachineId", machine}});
  return {id, NewModelRow(devices_, values),
          kind == ComponentKind::kGeneric ? data::Row() : NewKindRow(Typed(kind), kind, id, machine)};
}

std::int32_t MachineTables::AppendInstallation(std::int32_t machine) {
  const std::int32_t id = lib::NewTempId();
  // Unlike MakeDevice's rows, this one is appended at once. Fields the table lacks are dropped by
  // NewModelRow.
  software_.Append(NewModelRow(software_, {{"Id", id},
                                      {"MachineId", machine},
                                      {"IsAudited", false},
                                      {"IsMSI", false},
                                      {"AlertLevel", 0},
                                      {"AlertStatus", 0}}));
  return id;
}

void MachineTables::Reassign(const std::vector<std::int32_t>& devices, const data::Value& machine) {
  struct Move {
    std::int32_t device;
    ComponentKind kind;
  };
  // The first pass only checks and gathers, so an unknown type or a missing kind row throws before
  // any row has changed.
  std::vector<Move> moves;
  for (std::int32_t id : devices) {
    const int row = DeviceRow(id);
    // An id with no device row is skipped and moves nothing.
    if (row < 0) continue;
    const std::optional<ComponentKind> kind = KindOfDeviceType(DeviceText(devices_, row, "DeviceType"));
    if (!kind) throw ServerError(Text("Machines", "Unknown device type").toStdString());
    if (*kind != ComponentKind::kGeneric && TypedRow(*kind, id) < 0) {
      throw ServerError(Text("Machines", "The details of the component \"%1\" are missing, so nothing was changed.")
                            .arg(QString::fromStdString(DeviceText(devices_, row, "Description")))
                            .toStdString());
    }
    moves.push_back({id, *kind});
  }
  // Each device moves first, then its kind's row, and each row is looked up again by id when it is
  // set.
  for (const Move& move : moves) {
    SetAndPost(devices_, DeviceRow(move.device), "MachineId", machine);
    if (move.kind != ComponentKind::kGeneric)
      SetAndPost(Typed(move.kind), TypedRow(move.kind, move.device), "MachineId", machine);
  }
}

void MachineTables::DeleteComponents(const std::vector<std::int32_t>& devices) {
  for (std::int32_t id : devices) {
    // Every kind table is searched for the id whatever the device's type, so an id without a
    // device row still loses its kind rows.
    if (const int row = DeviceRow(id); row >= 0) devices_.DeleteRow(row);
    for (ListTableModel* typed : {&disks_, &adapters_, &processors_, &video_}) {
      if (const int row = RowOf(*typed, "PNPDeviceId", id); row >= 0) typed->DeleteRow(row);
    }
  }
}

void MachineTables::SetAlertLevel(ListTableModel& model, const std::vector<std::int32_t>& ids, int level) {
  for (std::int32_t id : ids) {
    // Ids with no row are skipped, and each row that is found is posted on its own.
    if (const int row = RowOf(model, "Id", id); row >= 0) SetAndPost(model, row, "AlertLevel", level);
  }
}

void MachineTables::AddInstallations(const std::vector<std::int32_t>& products, const ListTableModel& product_list,
                                     std::int32_t machine) {
  // Every product is located first, so a missing one throws before any installation is added.
  std::vector<int> product_rows;
  for (std::int32_t product : products) {
    const int row = RowOf(product_list, "Id", product);
    if (row < 0) throw ServerError(Text("Machines", "Unable to locate selected product").toStdString());
    product_rows.push_back(row);
  }
  // Every installation added by this call gets the same install time.
  const data::Value now = FromQVariant(WallClockNow(), data::FieldType::kDateTime);
  for (int product_row : product_rows) {
    // The new row is found again by its temporary id so that its product fields can be set.
    const int row = RowOf(software_, "Id", AppendInstallation(machine));
    for (const auto& [field, value] :
         {std::pair{"SoftwareId", product_list.Value(product_row, "Id")},
          std::pair{"Description", product_list.Value(product_row, "Product")}, std::pair{"InstallDate", now}}) {
      // The three fields are set through the model one by one, and the row is posted once after
      // all of them.
      software_.setData(software_.index(row, software_.FieldColumn(field)), ToQVariant(value));
    }
    software_.Post();
  }
}

// This overload takes the values by copy and fills the row the same way: named fields are set, and
// the rest stay Null.
data::Row NewModelRow(const ListTableModel& model, FieldValues values) {
  data::Row row(model.Table().GetFields().size());
  for (const auto& [field, value] : values) {
    const int column = model.FieldColumn(field);
    if (column >= 0) row[static_cast<std::size_t>(column)] = value;
  }
  return row;
}

void SetAndPost(ListTableModel& model, int row, const char* field, const data::Value& value) {
  // The column is used unchecked, so the field must exist in the model; each call posts right
  // away.
  model.setData(model.index(row, model.FieldColumn(field)), ToQVariant(value));
  model.Post();
}

}  // namespace vex::client
