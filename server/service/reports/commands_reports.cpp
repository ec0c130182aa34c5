// Commands of stored report folders and templates, and of currencies. A report item is never
// removed: its "deleted" date is set.
#include "server/service/reports/reports_declarations.h"

namespace vex::service {

namespace {

using enum CommandPattern;

constexpr CommandRow kReports[] = {
    {"Insert_ReportFolders", kInsert, "rb_folder", "folder_name parent_id"},
    {"Update_ReportFolders", kUpdate, "rb_folder", "folder_name parent_id"},
    {"Delete_ReportFolders", kDelete, "rb_folder", ""},
    {"Insert_ReportList", kInsert, "rb_item", "folder_id item_name item_size item_type template modified=LOCALTIMESTAMP"},
    {"Update_ReportList", kUpdate, "rb_item", "folder_id item_name item_size item_type template modified=LOCALTIMESTAMP"},
    {"Delete_ReportList", kStatement, "rb_item", "UPDATE rb_item SET deleted = LOCALTIMESTAMP WHERE Id = :OLD_Id"},
    {"Insert_ReportItem", kInsert, "rb_item", "folder_id item_name item_size item_type template modified=LOCALTIMESTAMP"},
    {"Update_ReportItem", kUpdate, "rb_item",
     "folder_id item_name item_size item_type deleted template modified=LOCALTIMESTAMP"},
    {"Delete_ReportItem", kStatement, "rb_item", "UPDATE rb_item SET deleted = LOCALTIMESTAMP WHERE Id = :OLD_Id"},
    {"Insert_Currencies", kInsert, "qmCurrencies", "Description CurrencySymbol Abbreviation DefaultExchange"},
    {"Update_Currencies", kUpdate, "qmCurrencies", "Description CurrencySymbol Abbreviation DefaultExchange"},
    {"Delete_Currencies", kDelete, "qmCurrencies", ""},
};

}  // namespace

std::span<const CommandRow> ReportCommands() { return kReports; }

}  // namespace vex::service
