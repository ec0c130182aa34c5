// Commands of help calls, messages, message folders and the knowledge base, with those the
// support operations run for customers.
#include "server/service/helpdesk/helpdesk_declarations.h"

namespace vex::service {

namespace {

using enum CommandPattern;

constexpr CommandRow kHelpDeskCommands[] = {
    {"Insert_Helpcalls", kInsert, "qmHelpcalls",
     "OwnerId DateOpened AssignedToId Subject DateClosed CustomerId CustomerType Details CategoryId Status Priority "
     "CustomerName CustomerCompany CustomerEmail CustomerPhone CustomerTimezoneOffset ResponseRequired "
     "PreferedResponseMethod"},
    // A call of a customer in the address book shows the customer's own name, company, address
    // and phone in place of those the call keeps.
    {"Update_Helpcalls", kUpdate, "qmHelpcalls",
     "OwnerId DateOpened AssignedToId Subject DateClosed Details CategoryId Status Priority CustomerId CustomerType "
     "CustomerName CustomerCompany CustomerEmail CustomerPhone CustomerTimezoneOffset ResponseRequired "
     "PreferedResponseMethod",
     "CustomerName CustomerCompany CustomerEmail CustomerPhone"},
    {"Delete_Helpcalls", kArchive, "qmHelpcalls", ""},
    // Opening a message marks it read after reading it, and the list marks its row read only
    // for the user's eyes.
    {"Update_Messages", kUpdate, "qmMessages",
     "OldMsgId OwnerId FolderId HelpcallId BCCList Body CCList ExtraHeaders MsgId Organization Priority Recipients "
     "MessageReferences ReplyTo Sender Subject Status UID",
     "Status"},
    {"Update_FolderMessages", kUpdate, "qmMessages",
     "OldMsgId OwnerId FolderId HelpcallId BCCList CCList ExtraHeaders MsgId Organization Priority Recipients "
     "MessageReferences ReplyTo Sender Subject Status UID",
     "Status"},
    {"Delete_Messages", kArchive, "qmMessages", ""},
    // A message is filed for the call whose customer it is for (CustomerCallId).
    {"Insert_Message", kInsert, "qmMessages",
     "OwnerId FolderId HelpcallId CustomerCallId BCCList Body CCList DateSent ExtraHeaders MsgId Organization Priority Recipients "
     "MessageReferences ReplyTo Sender Subject Status UID ContentType MailDate MailSize DateReceived=LOCALTIMESTAMP"},
    // The system folders -1, -2 and -3 are never archived.
    {"Delete_Folders", kStatement, "qmFolders",
     "UPDATE qmFolders SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP WHERE Id = :OLD_Id AND Id > 0"},
    {"Insert_Categories", kInsert, "qmCategories",
     "ParentId Category DisplayOrder DisplayStyle Visibility IsRSS RSSTitle RSSDescription RSSLink IsHelpdesk "
     "IsCalendar IsInventory"},
    {"Update_Categories", kUpdate, "qmCategories",
     "ParentId Category DisplayOrder DisplayStyle Visibility IsRSS RSSTitle RSSDescription RSSLink IsHelpdesk "
     "IsCalendar IsInventory"},
    {"Delete_Categories", kDelete, "qmCategories", ""},
    {"GetCategoryName", kStatement, "qmCategories", "SELECT Category FROM qmCategories WHERE Id = :aId"},
    {"Insert_Articles", kInsert, "qmArticles",
     "OwnerId CategoryId Subject Question Article DisplayOrder DatePosted=LOCALTIMESTAMP"},
    {"Update_Articles", kUpdate, "qmArticles",
     "CategoryId Subject Question Article DisplayOrder DatePosted=LOCALTIMESTAMP"},
    {"Delete_Articles", kArchive, "qmArticles", ""},

    // Opened now for the customer named, when one of that id and type exists, with the
    // customer's own assignee and priority.
    {"QuickAddHelpcall", kStatement, "qmHelpcalls",
     "INSERT INTO qmHelpcalls (DateOpened, AssignedToId, Priority, CustomerId, CustomerType, CustomerName, "
     "CustomerCompany, CustomerEmail, CustomerPhone, CategoryId, Subject, CustomerTimezoneOffset, "
     "ResponseRequired, PreferedResponseMethod, Details) VALUES (LOCALTIMESTAMP, "
     "(SELECT CustomerAutoAssignToId FROM qmCustomers WHERE Id = :CustomerId AND CustomerType = :CustomerType), "
     "coalesce((SELECT CustomerAutoPriority FROM qmCustomers WHERE Id = :CustomerId "
     "AND CustomerType = :CustomerType), 3), "
     "(SELECT Id FROM qmCustomers WHERE Id = :CustomerId AND CustomerType = :CustomerType), :CustomerType, "
     ":CustomerName, :CustomerCompany, :CustomerEmail, :CustomerPhone, :CategoryId, :Subject, "
     ":CustomerTimezoneOffset, coalesce(:ResponseRequired, 1), coalesce(:PreferedResponseMethod, 0), :Details) "
     "RETURNING Id"},
    {"Associate_Customer_Helpcalls", kStatement, "qmHelpcalls",
     "UPDATE qmHelpcalls SET CustomerId = :aCustomerId, CustomerType = :aCustomerType WHERE CustomerId IS NULL "
     "AND ExtractEmailAddress(CustomerEmail) = ExtractEmailAddress(:aCustomerEmail::varchar) "
     "AND btrim(ExtractEmailAddress(:aCustomerEmail::varchar)) <> ''"},
};

}  // namespace

std::span<const CommandRow> HelpDeskCommands() { return kHelpDeskCommands; }

}  // namespace vex::service
