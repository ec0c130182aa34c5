// Datasets of help calls, messages, message folders and attachments, and the knowledge base.
// Dates "in the user's time" take off the server's present offset from UTC, then the user's
// (UTC minus local time, in minutes). A call's customer is a customer contact or organisation
// (as qmCustomers lists them), joined to its own table by key: a page then looks up only its
// rows' customers, and a count none.
#include "server/service/helpdesk/helpdesk_declarations.h"

namespace vex::service {

namespace {

// A help call with its customer's details: those of the customer contact or organisation it is
// linked to, where it is.
#define VEX_HELPCALL_FIELDS                                                                                \
  "Id:i:k OwnerId:i DateOpened:t AssignedToId:i AssignedTo:s100 CategoryId:i Subject:s255 Status:i:r "     \
  "Priority:i:r DateClosed:t CustomerId:i CustomerType:s30 CustomerTimezoneOffset:i ResponseRequired:b:r " \
  "PreferedResponseMethod:i:r CustomerName:s80 CustomerCompany:s255 CustomerEmail:s255 CustomerPhone:s30 " \
  "Details:m AssignedToArchived:b"
// The customer's name, company, address and phone of a row h that names its customer by
// CustomerId and CustomerType and keeps his details of its own (VEX_CUSTOMER_JOINS joins cc and co).
#define VEX_CUSTOMER_COLUMNS                                                                        \
  "CASE WHEN cc.Id IS NOT NULL THEN cc.FileAs::varchar WHEN co.Id IS NOT NULL THEN co.Description " \
  "ELSE h.CustomerName END AS CustomerName, "                                                       \
  "CASE WHEN cc.Id IS NOT NULL THEN cc.Organization WHEN co.Id IS NOT NULL THEN co.Description "    \
  "ELSE h.CustomerCompany END AS CustomerCompany, "                                                 \
  "CASE WHEN cc.Id IS NOT NULL THEN cc.Email WHEN co.Id IS NOT NULL THEN co.RegisteredEmail "       \
  "ELSE h.CustomerEmail END AS CustomerEmail, "                                                     \
  "CASE WHEN cc.Id IS NOT NULL THEN cc.WorkPhone WHEN co.Id IS NOT NULL THEN co.GeneralPhone "      \
  "ELSE h.CustomerPhone END AS CustomerPhone"
#define VEX_CUSTOMER_JOINS                                                                                   \
  "LEFT JOIN qmContacts cc ON cc.Id = h.CustomerId AND cc.IsCustomer = 1 AND h.CustomerType = 'qmContacts' " \
  "LEFT JOIN qmOrganizations co ON co.Id = h.CustomerId AND co.IsCustomer = 1 "                              \
  "AND h.CustomerType = 'qmOrganizations' "
#define VEX_HELPCALL_ROWS                                                                                   \
  "SELECT h.Id, h.OwnerId, h.DateOpened, h.AssignedToId, a.FileAs AS AssignedTo, h.CategoryId, h.Subject, " \
  "h.Status, h.Priority, h.DateClosed, h.CustomerId, h.CustomerType, h.CustomerTimezoneOffset, "            \
  "h.ResponseRequired, h.PreferedResponseMethod, " VEX_CUSTOMER_COLUMNS                                     \
  ", h.Details, a.IsArchived AS AssignedToArchived "                                                        \
  "FROM qmHelpcalls h LEFT JOIN qmContacts a ON a.Id = h.AssignedToId " VEX_CUSTOMER_JOINS
#define VEX_MERGED_CUSTOMER_ROWS                                     \
  "SELECT h.HelpcallId AS Id, h.MergedIntoId, " VEX_CUSTOMER_COLUMNS \
  ", h.Subject, h.CustomerAddress, h.SameCustomer "                  \
  "FROM qmHelpcallMerges h " VEX_CUSTOMER_JOINS
// A help call's activity: its messages (an action 0 sent, 1 received) and the tasks it links to (2).
#define VEX_ACTIVITY_FIELDS "ItemId:i ActionType:i RefId:i ActionDate:t Summary:s255"
#define VEX_ACTIVITY_MESSAGES                                                                             \
  "SELECT :ACallId::integer AS ItemId, CASE WHEN m.Status IN (2, 3, 6) THEN 0 ELSE 1 END AS ActionType, " \
  "m.Id AS RefId, (m.DateReceived - (LOCALTIMESTAMP - (now() AT TIME ZONE 'UTC')) "                       \
  "- make_interval(mins => :ATimeOffset::integer))::timestamp(3) AS ActionDate, m.Subject AS Summary "    \
  "FROM qmMessages m WHERE m.IsArchived = 0 AND m.HelpcallId = :ACallId "
#define VEX_ACTIVITY_TASKS                                                     \
  "SELECT :ACallId::integer, 2, t.Id, t.StartDate, t.Description "             \
  "FROM qmReferences r JOIN qmTasks t ON t.Id = r.RefId AND t.IsArchived = 0 " \
  "WHERE r.ItemType = 'qmHelpcalls' AND r.ItemId = :ACallId AND r.RefType = 'qmTasks' "

constexpr DatasetRow kHelpDeskDatasets[] = {
    {"Helpcalls", "qmHelpcalls", VEX_HELPCALL_FIELDS, VEX_HELPCALL_ROWS "WHERE h.IsArchived = 0"},
    // The calls the portal reads, live (0) or deleted (1): a deleted call's customer is told that
    // it is closed.
    {"SupportRequests", "", VEX_HELPCALL_FIELDS, VEX_HELPCALL_ROWS "WHERE h.IsArchived = :aArchived"},
    // The customer a call merged away had, by the call's number, as its merge recorded him, with the
    // call's subject, his address and whether he was the remaining call's customer as the merge
    // judged them (none until it did), and the call it went on under.
    {"MergedCallCustomers", "",
     "Id:i:k MergedIntoId:i CustomerName:s80 CustomerCompany:s255 CustomerEmail:s255 CustomerPhone:s30 Subject:s255 "
     "CustomerAddress:s255 SameCustomer:i",
     VEX_MERGED_CUSTOMER_ROWS},
    // The operation may put a status list in place of ":aExclude"; bound, it is one status.
    {"OpenHelpcallSummary", "", "Id:i:k Subject:s255",
     "SELECT Id, Subject FROM qmHelpcalls WHERE IsArchived = 0 AND Status NOT IN (:aExclude)"},
    {"HelpcallActivity", "", VEX_ACTIVITY_FIELDS, VEX_ACTIVITY_MESSAGES "UNION ALL " VEX_ACTIVITY_TASKS},
    // The same as the call's customer reads it on the portal: without the drafts never sent, the
    // notes the help desk keeps in no folder (the text of a call merged into this one), and what
    // was filed for another customer's call merged into it (CustomerCallId; none: the call's own).
    {"CustomersActivity", "", VEX_ACTIVITY_FIELDS,
     VEX_ACTIVITY_MESSAGES
     "AND m.Status <> 7 AND m.FolderId IS NOT NULL AND coalesce(m.CustomerCallId, :ACallId) = :ACallId "
     "UNION ALL " VEX_ACTIVITY_TASKS "AND coalesce(r.CustomerCallId, :ACallId) = :ACallId"},
    {"Messages", "qmMessages",
     "Id:i:k OldMsgId:i OwnerId:i FolderId:i HelpcallId:i BCCList:m Body:m CCList:m DateSent:t:o DateReceived:t "
     "ExtraHeaders:m MsgId:s70 Organization:s255 Priority:i Recipients:m MessageReferences:s255 ReplyTo:m "
     "Sender:s255 Subject:s255 Status:i UID:s70 ContentType:s32",
     "SELECT Id, OldMsgId, OwnerId, FolderId, HelpcallId, BCCList, Body, CCList, DateSent, DateReceived, "
     "ExtraHeaders, MsgId, Organization, Priority, Recipients, MessageReferences, ReplyTo, Sender, Subject, Status, "
     "UID, ContentType FROM qmMessages WHERE IsArchived = 0"},
    // Sent and outgoing folders (-2, -3) show both dates in the user's time, the others only the
    // date received.
    {"Message", "qmMessages",
     "Id:i:k OldMsgId:i OwnerId:i FolderId:i HelpcallId:i BCCList:m Body:m CCList:m DateSent:t:o DateReceived:t "
     "ExtraHeaders:m MsgId:s70 Organization:s255 Priority:i Recipients:m MessageReferences:s255 ReplyTo:m "
     "Sender:s255 Subject:s255 Status:i UID:s70 ContentType:s32",
     "SELECT m.Id, m.OldMsgId, m.OwnerId, m.FolderId, m.HelpcallId, m.BCCList, m.Body, m.CCList, "
     "CASE WHEN m.FolderId IN (-2, -3) THEN (m.DateSent - z.Shift)::timestamp(3) ELSE m.DateSent END AS DateSent, "
     "(m.DateReceived - z.Shift)::timestamp(3) AS DateReceived, m.ExtraHeaders, m.MsgId, m.Organization, "
     "m.Priority, m.Recipients, m.MessageReferences, m.ReplyTo, m.Sender, m.Subject, m.Status, m.UID, "
     "m.ContentType FROM qmMessages m CROSS JOIN (SELECT (LOCALTIMESTAMP - (now() AT TIME ZONE 'UTC')) "
     "+ make_interval(mins => coalesce((SELECT TimeZoneOffset FROM qmUserConfigs WHERE ProfileId = :UserId), 0)) "
     "AS Shift) z WHERE m.IsArchived = 0 AND m.Id = :Id"},
    {"MessagesWithStatus", "qmMessages",
     "Id:i:k OldMsgId:i IsArchived:b ArchivedDate:t OwnerId:i FolderId:i HelpcallId:i BCCList:m Body:m CCList:m "
     "DateSent:t DateReceived:t ExtraHeaders:m MsgId:s70 Organization:s255 Priority:i Recipients:m "
     "MessageReferences:s255 ReplyTo:m Sender:s255 Subject:s255 Status:i UID:s70 ContentType:s32",
     "SELECT Id, OldMsgId, IsArchived, ArchivedDate, OwnerId, FolderId, HelpcallId, BCCList, Body, CCList, "
     "DateSent, DateReceived, ExtraHeaders, MsgId, Organization, Priority, Recipients, MessageReferences, ReplyTo, "
     "Sender, Subject, Status, UID, ContentType FROM qmMessages WHERE IsArchived = 0 AND Status = :aStatus"},
    // The sent folder (-2) shows both dates in the reader's time, the others only the date received.
    // One folder is listed, its dates sent all shifted alike or not at all: the stored date, which
    // the folder's list index holds, gives their order.
    {"FolderMessages", "qmMessages",
     "Id:i:k OldMsgId:i OwnerId:i FolderId:i HelpcallId:i BCCList:m CCList:m DateSent:t DateReceived:t "
     "ExtraHeaders:m MsgId:s70 Organization:s255 Priority:i Recipients:m MessageReferences:s255 ReplyTo:m "
     "Sender:s255 Subject:s255 Status:i UID:s70 AssignedToId:i AssignedTo:s100 CallStatus:i CallPriority:i "
     "CustomerName:s80",
     "SELECT m.Id, m.OldMsgId, m.OwnerId, m.FolderId, m.HelpcallId, m.BCCList, m.CCList, "
     "CASE WHEN m.FolderId = -2 THEN (m.DateSent - z.Shift)::timestamp(3) ELSE m.DateSent END AS DateSent, "
     "(m.DateReceived - z.Shift)::timestamp(3) AS DateReceived, m.ExtraHeaders, m.MsgId, m.Organization, "
     "m.Priority, m.Recipients, m.MessageReferences, m.ReplyTo, m.Sender, m.Subject, m.Status, m.UID, "
     "h.AssignedToId, a.FileAs AS AssignedTo, h.Status AS CallStatus, h.Priority AS CallPriority, "
     "CASE WHEN cc.Id IS NOT NULL THEN cc.FileAs::varchar WHEN co.Id IS NOT NULL THEN co.Description "
     "ELSE h.CustomerName END AS CustomerName, m.DateSent AS SentOrder "
     "FROM qmMessages m CROSS JOIN (SELECT (LOCALTIMESTAMP - (now() AT TIME ZONE 'UTC')) "
     "+ make_interval(mins => :aTimeOffset::integer) AS Shift) z "
     "LEFT JOIN qmHelpcalls h ON h.Id = m.HelpcallId LEFT JOIN qmContacts a ON a.Id = h.AssignedToId "
     "LEFT JOIN qmContacts cc ON cc.Id = h.CustomerId AND cc.IsCustomer = 1 AND h.CustomerType = 'qmContacts' "
     "LEFT JOIN qmOrganizations co ON co.Id = h.CustomerId AND co.IsCustomer = 1 "
     "AND h.CustomerType = 'qmOrganizations' "
     "WHERE m.IsArchived = 0 AND m.FolderId = :aFolderId",
     "DateSent=SentOrder"},
    // The pending messages of each folder from the kept counts of messages by folder and status,
    // or counted while those do not hold.
    {"Folders", "qmFolders", "Id:i:k Description:s255 Pending:i",
     "WITH p AS (SELECT Key1 AS FolderId, sum(Rows) AS Pending FROM qmKeptCounts WHERE TableName = 'qmmessages' "
     "AND Key2 IN (0, 3) AND qmKeptCounts_Holds('qmmessages') GROUP BY Key1 "
     "UNION ALL SELECT FolderId, count(*) FROM qmMessages WHERE Status IN (0, 3) AND IsArchived = 0 "
     "AND NOT qmKeptCounts_Holds('qmmessages') GROUP BY FolderId) "
     "SELECT FolderId AS Id, 'System Folder' AS Description, Pending::integer AS Pending FROM p "
     "WHERE FolderId IN (-1, -2, -3) AND Pending > 0 "
     "UNION ALL SELECT f.Id, f.Description, coalesce(p.Pending, 0)::integer FROM qmFolders f "
     "LEFT JOIN p ON p.FolderId = f.Id WHERE f.IsArchived = 0"},
    {"Attachments", "qmAttachments", "Id:i:k ItemId:i ItemType:s20 FilePath:s600",
     "SELECT Id, ItemId, ItemType, FilePath FROM qmAttachments WHERE ItemId = :AItemId AND ItemType = :AItemType"},
    {"MessageAttachments", "qmAttachments", "Id:i:k ItemId:i ItemType:s20 FilePath:s600",
     "SELECT Id, ItemId, ItemType, FilePath FROM qmAttachments WHERE ItemId = :aMessageId "
     "AND ItemType = 'qmMessages'"},

    {"Categories", "qmCategories",
     "Id:i:k ParentId:i Ancestry:s255 Category:s255 DisplayOrder:i:r DisplayStyle:i:r Visibility:i:r IsRSS:b:r "
     "RSSTitle:s255 RSSDescription:s255 RSSLink:s255 IsHelpdesk:b:r IsCalendar:b:r IsInventory:b:r "
     "ArticleCount:i:o",
     "SELECT c.Id, c.ParentId, c.Ancestry, c.Category, c.DisplayOrder, c.DisplayStyle, c.Visibility, c.IsRSS, "
     "c.RSSTitle, c.RSSDescription, c.RSSLink, c.IsHelpdesk, c.IsCalendar, c.IsInventory, "
     "(SELECT count(*) FROM qmArticles a WHERE a.CategoryId = c.Id AND a.IsArchived = 0)::integer AS ArticleCount "
     "FROM qmCategories c"},
    {"Articles", "qmArticles",
     "Id:i:k OwnerId:i CategoryId:i:r DatePosted:t Subject:s255:r Question:m Article:m DisplayOrder:i:r",
     "SELECT Id, OwnerId, CategoryId, DatePosted, Subject, Question, Article, DisplayOrder FROM qmArticles "
     "WHERE IsArchived = 0"},
};
#undef VEX_HELPCALL_FIELDS
#undef VEX_HELPCALL_ROWS
#undef VEX_CUSTOMER_COLUMNS
#undef VEX_CUSTOMER_JOINS
#undef VEX_MERGED_CUSTOMER_ROWS
#undef VEX_ACTIVITY_FIELDS
#undef VEX_ACTIVITY_MESSAGES
#undef VEX_ACTIVITY_TASKS

}  // namespace

std::span<const DatasetRow> HelpDeskDatasets() { return kHelpDeskDatasets; }

}  // namespace vex::service
