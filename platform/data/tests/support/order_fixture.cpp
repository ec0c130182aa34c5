/*
 * Builds the orders fixture: datasets and commands over the qmOrders master table and the
 * qmOrderLines detail table. OrderProcessing's constructor registers four named handlers and two
 * business processors that name them. Order changes run the explicit commands and set the owner or
 * refuse before the change, then record the new id after an insert. Line changes use statements
 * generated from the dataset. Each line maps its OrderId before the change and is marked removable
 * after it.
 */
#include "order_fixture.h"

namespace vex::data::testing {

Fields OrderFields() {
  return {{"Id", FieldType::kInt32, 0, kFieldKey},
          {"OwnerId", FieldType::kInt32, 0, 0},
          {"Description", FieldType::kString, 255, kFieldRequired},
          {"Amount", FieldType::kDouble, 0, 0},
          {"IsOpen", FieldType::kBoolean, 0, 0},
          {"Created", FieldType::kDateTime, 0, kFieldReadOnly},
          {"OwnerName", FieldType::kString, 100, kFieldReadOnly}};
}

Fields LineFields() {
  return {{"Id", FieldType::kInt32, 0, kFieldKey},
          {"OrderId", FieldType::kInt32, 0, kFieldRequired},
          {"Product", FieldType::kString, 50, kFieldRequired},
          {"Quantity", FieldType::kInt32, 0, 0}};
}

Schema OrderSchema() {
  Schema schema;
  // OwnerName is computed by the query, so the field list marks it read-only, as it does Created.
  schema.AddDataset({"Orders",
                     "SELECT o.*, 'Owner ' || o.OwnerId AS OwnerName FROM qmOrders o "
                     "WHERE o.OwnerId = :aOwnerId ORDER BY o.Id",
                     "qmOrders", OrderFields()});
  schema.AddDataset({"OrderLines", "SELECT * FROM qmOrderLines WHERE OrderId = :aOrderId ORDER BY Id",
                     "qmOrderLines", LineFields()});
  // Insert leaves out Id, Created and OwnerName, and returns the new identity through RETURNING
  // Id.
  schema.AddCommand({"Insert_Orders",
                     "INSERT INTO qmOrders (OwnerId, Description, Amount, IsOpen) "
                     "VALUES (:OwnerId, :Description, :Amount, :IsOpen) RETURNING Id",
                     "qmOrders"});
  schema.AddCommand({"Update_Orders",
                     "UPDATE qmOrders SET Description = :Description, Amount = :Amount, IsOpen = :IsOpen "
                     "WHERE Id = :OLD_Id",
                     "qmOrders"});
  schema.AddCommand({"Delete_Orders", "DELETE FROM qmOrders WHERE Id = :OLD_Id", "qmOrders"});
  return schema;
}

OrderProcessing::OrderProcessing() : schema(OrderSchema()) {
  handlers.AddBeforeChange("SetOwner", [](ChangeContext& change) {
    // The refusal is tested first, so an insert with the refused description is refused and gets
    // no owner. Deletes skip the test.
    if (change.Kind() != ChangeKind::kDelete && change.NewValue("Description") == Value(kRefusedDescription)) {
      change.Refuse(kRefusal);
    } else if (change.Kind() == ChangeKind::kInsert) {
      change.SetNewValue("OwnerId", kOwner);
    }
  });
  handlers.AddAfterChange("RecordId", [](ChangeContext& change) {
    if (change.Kind() == ChangeKind::kInsert) change.RecordNewId();
  });
  handlers.AddBeforeChange("MapOrderId", [](ChangeContext& change) { change.MapDeltaId("OrderId", "qmOrders"); });
  // The Remove handler runs after every line change, whatever its kind.
  handlers.AddAfterChange("Remove", [](ChangeContext& change) { change.MarkRemovable(); });
  processors.Add({.name = "bizOrders", .dataset = "Orders", .insert_command = "Insert_Orders",
                  .update_command = "Update_Orders", .delete_command = "Delete_Orders",
                  .before_change = "SetOwner", .after_change = "RecordId"});
  // No commands: the lines' statements are generated from the dataset.
  processors.Add({.name = "bizOrderLines", .dataset = "OrderLines", .before_change = "MapOrderId",
                  .after_change = "Remove"});
}

}  // namespace vex::data::testing
