/*
 * Lists the help desk's generic operations as table rows and bundles them with its datasets,
 * commands and change-handler registration into one AreaDeclarations value.
 */
#include "server/service/helpdesk/helpdesk_declarations.h"

#include "server/service/core/module_sets.h"

namespace vex::service {
namespace {

using enum DataOperationKind;
using namespace modules;

// Each row names the operation, its kind and the module set checked for it. Deletes name the
// schema command they run, and reads name their dataset. Filtered lists add a condition over Z and
// the parameter it binds. The Update and Insert rows name neither.
constexpr DataOperationRow kOperations[] = {
    {"EWFDeleteArticles", kDeleteById, kHelpDesk, {}, "Delete_Articles"},
    {"EWFDeleteCategories", kDeleteById, kHelpDesk, {}, "Delete_Categories"},
    {"EWFDeleteFolders", kDeleteById, kHelpDesk, {}, "Delete_Folders"},
    {"EWFDeleteHelpcalls", kDeleteById, kHelpDesk, {}, "Delete_Helpcalls"},
    {"EWFDeleteMessages", kDeleteById, kHelpDesk, {}, "Delete_Messages"},
    {"GetCustomerList", kList, kCustomers, "CustomerList"},
    {"GetTechnicianList", kList, kHelpDeskInventory, "TechnicianList"},
    {"GetCategoryDA", kRow, kHelpDesk, "Categories"},
    {"GetHelpcallDA", kRow, kHelpDesk, "Helpcalls"},
    {"GetArticleDA", kRow, kHelpDesk, "Articles"},
    {"GetCategoryArticlesDA", kFilteredList, kHelpDesk, "Articles", {}, {}, "Z.CategoryId = :aCategoryId",
     "aCategoryId"},
    {"GetCategorySubCategoriesDA", kFilteredList, kHelpDesk, "Categories", {}, {}, "Z.ParentId = :aCategoryId",
     "aCategoryId"},
    {"UpdateArticlesDA", kApplyDelta, kHelpDesk},
    {"UpdateCategoriesDA", kApplyDelta, kHelpDesk},
    {"UpdateFoldersDA", kApplyDelta, kHelpDesk},
    {"UpdateMessagesDA", kApplyDelta, kHelpDesk},
    {"InsertCategoryDA", kInsertDelta, kHelpDesk},
};

}  // namespace

AreaDeclarations HelpDeskDeclarations() {
  // RegisterHelpDeskHandlers is the registration function, and it also registers the article
  // handlers.
  return {{HelpDeskDatasets()}, {HelpDeskCommands()}, kOperations, RegisterHelpDeskHandlers};
}

}  // namespace vex::service
