// Commands of stored report folders and templates, and of currencies. A report item is never
// removed: its "deleted" date is set.
#include "server/service/reports/reports_declarations.h"

namespace vex::service {

namespace {

using enum CommandPattern;

constexpr CommandRow kReportsCommands[] = {
    {"ReportFolders", kEditDelete, "rb_folder", "folder_name parent_id"},
    {"Insert_ReportList", kInsert, "rb_item", "folder_id item_name item_size item_type template modified=LOCALTIMESTAMP"},
    {"Update_ReportList", kUpdate, "rb_item", "folder_id item_name item_size item_type template modified=LOCALTIMESTAMP"},
    {"Delete_ReportList", kStatement, "rb_item", "UPDATE rb_item SET deleted = LOCALTIMESTAMP WHERE Id = :OLD_Id"},
    {"Insert_ReportItem", kInsert, "rb_item", "folder_id item_name item_size item_type template modified=LOCALTIMESTAMP"},
    {"Update_ReportItem", kUpdate, "rb_item",
     "folder_id item_name item_size item_type deleted template modified=LOCALTIMESTAMP"},
    {"Delete_ReportItem", kStatement, "rb_item", "UPDATE rb_item SET deleted = LOCALTIMESTAMP WHERE Id = :OLD_Id"},
    {"Currencies", kEditDelete, "qmCurrencies", "Description CurrencySymbol Abbreviation DefaultExchange"},
};

}  // namespace

std::span<const CommandRow> ReportCommands() { return kReportsCommands; }

}  // namespace vex::service
