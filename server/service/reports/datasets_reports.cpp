// Datasets of stored report folders and templates, and of currencies.
#include "server/service/reports/reports_declarations.h"

namespace vex::service {

namespace {

// Each row gives the dataset name, its table, its fields as name:type with optional flags, and its
// SELECT; :names are parameters bound when the dataset is opened. ReportList hides items that have
// a deleted date. As an example of its modified column, an item stored at 14:00 on a server two
// hours ahead of UTC, for a user with TimeZoneOffset 60, reads as 11:00. ReportFolderShares lists
// the groups holding the folder with ViewOnly as AccessLevel, and every group without a row for
// the folder with level 2.
constexpr DatasetRow kReportsDatasets[] = {
    {"ReportFolders", "rb_folder", "Id:i:kr folder_name:s60:r parent_id:i:r",
     "SELECT Id, folder_name, parent_id FROM rb_folder"},
    // "modified" in the user's time: less the server's offset from UTC, less the user's.
    {"ReportList", "rb_item",
     "Id:i:k folder_id:i item_name:s60 modified:t item_size:i item_type:i template:x",
     "SELECT i.Id, i.folder_id, i.item_name, "
     "(i.modified - (LOCALTIMESTAMP - (now() AT TIME ZONE 'UTC')) "
     "- make_interval(mins => coalesce(u.TimeZoneOffset, 0)))::timestamp(3) AS modified, "
     "i.item_size, i.item_type, i.template "
     "FROM rb_item i LEFT JOIN qmUserConfigs u ON u.ProfileId = :aUserId "
     "WHERE i.deleted IS NULL AND i.folder_id = :aFolderId"},
    {"ReportItem", "rb_item",
     "Id:i:k folder_id:i item_name:s60 item_size:i item_type:i modified:t deleted:t template:x",
     "SELECT Id, folder_id, item_name, item_size, item_type, modified, deleted, template FROM rb_item "
     "WHERE Id = :Id"},
    {"ReportFolderShares", "qmGroupItems", "GroupId:i:k ItemId:i GroupName:s50 AccessLevel:i",
     "SELECT gi.GroupId, gi.ItemId, g.GroupName, gi.ViewOnly::integer AS AccessLevel "
     "FROM qmGroupItems gi JOIN qmGroups g ON g.Id = gi.GroupId "
     "WHERE gi.ItemId = :aFolderId AND gi.ItemType = 'rb_folder' "
     "UNION SELECT g.Id, :aFolderId, g.GroupName, 2 FROM qmGroups g WHERE NOT EXISTS "
     "(SELECT 1 FROM qmGroupItems gi WHERE gi.GroupId = g.Id AND gi.ItemId = :aFolderId "
     "AND gi.ItemType = 'rb_folder')"},
    {"Currencies", "qmCurrencies",
     "Id:i:k Description:s50 CurrencySymbol:s1 Abbreviation:s3 DefaultExchange:d",
     "SELECT Id, Description, CurrencySymbol, Abbreviation, DefaultExchange FROM qmCurrencies"},
};

}  // namespace

// The span views a table with static storage, so it stays valid for the life of the program.
std::span<const DatasetRow> ReportDatasets() { return kReportsDatasets; }

}  // namespace vex::service
