/*
 * Builds the link that a new task or call for a machine, or for one of its items, refers to, from
 * what MachineInfo reports.
 */
#include "client/inventory/machines/machine_info.h"

namespace vex::client {

ItemLink MachineLink(const MachineInfo& machine) {
  const data::Value customer = machine.CustomerId();
  ItemLink link{"qmMachines", machine.MachineId(), machine.MachineName().toStdString()};
  // A machine with a Null customer leaves the link's customer fields as ItemLink starts them.
  if (!customer.IsNull()) {
    link.customer_id = customer.AsInt32();
    link.customer_type = machine.CustomerType();
  }
  return link;
}

ItemLink MachineItemLink(const MachineInfo& machine, std::string item_type, std::int32_t id,
                         const data::Value& description) {
  ItemLink item = MachineLink(machine);
  // The machine's own link is kept in also before the item's type, id and description overwrite
  // it. A Null description becomes an empty string.
  item.also = {ItemLink{item.item_type, item.id, item.description}};
  item.item_type = std::move(item_type);
  item.id = id;
  item.description = description.IsNull() ? std::string() : description.AsString();
  return item;
}

}  // namespace vex::client
