/*
 * Builds the help desk's name dialogs and the merge wizard and runs each modally. For a new folder
 * or category, a step given to NameDialog makes the server call under RunShowingErrors on the
 * dialog's own prompts. Only after the dialog is accepted is the matching list reloaded under a
 * status text. A new category is sent as a one-row insert delta built locally, and the server
 * fills in its id. The rename and merge askers only return what was chosen and leave the server
 * call to their caller.
 */
#include "client/helpdesk/common/helpdesk_dialogs.h"

#include "client/helpdesk/common/merge_helpcalls_wizard.h"
#include "client/helpdesk/common/name_dialog.h"
#include "client/shell/windows/busy_action.h"
#include "vex/lib/temp_id.h"

namespace vex::client {
namespace {

// Sets the status text around the refresh and clears it afterwards.
void Reload(Desk& desk, const char* list, const QString& status, Prompts& prompts) {
  prompts.SetStatus(status);
  desk.lists.List(list).Subscriber().Refresh();
  prompts.SetStatus({});
}

// The local row the category dialog sends: its fields as the server's "Categories".
data::Dataset NewCategoryRow(std::optional<std::int32_t> parent, const QString& name) {
  using data::FieldType;
  data::Dataset rows{"Categories",
                     {{"Id", FieldType::kInt32, 0, data::kFieldKey},
                      {"ParentId", FieldType::kInt32},
                      {"Ancestry", FieldType::kString, 255},
                      {"Category", FieldType::kString, 255},
                      {"DisplayOrder", FieldType::kInt32, 0, data::kFieldRequired},
                      {"DisplayStyle", FieldType::kInt32, 0, data::kFieldRequired},
                      {"Visibility", FieldType::kInt32, 0, data::kFieldRequired},
                      {"IsRSS", FieldType::kBoolean, 0, data::kFieldRequired},
                      {"RSSTitle", FieldType::kString, 255},
                      {"RSSDescription", FieldType::kString, 255},
                      {"RSSLink", FieldType::kString, 255},
                      {"IsHelpdesk", FieldType::kBoolean, 0, data::kFieldRequired},
                      {"IsCalendar", FieldType::kBoolean, 0, data::kFieldRequired},
                      {"IsInventory", FieldType::kBoolean, 0, data::kFieldRequired},
                      {"ArticleCount", FieldType::kInt32, 0, data::kFieldReadOnly | data::kFieldNotSent}},
                     {}};
  rows.rows.push_back({data::Value(lib::NewTempId()), parent ? data::Value(*parent) : data::Value(), {},
                       data::Value(name.toStdString()), data::Value(0), data::Value(0), data::Value(0),
                       data::Value(true), {}, {}, {}, data::Value(true), data::Value(true), data::Value(true), {}});
  return rows;
}

}  // namespace

bool NewMessageFolder(Desk& desk, QWidget* parent) {
  NameDialog dialog("frmNewFolder", desk.access, "MessageFolders", parent);
  dialog.SetCaptions(Text("HelpdeskDialogs", "New Message Folder"), Text("HelpdeskDialogs", "Folder Description"));
  // The step only returns whether the server accepted the folder; the reload waits until the
  // dialog is accepted.
  dialog.SetStep([&](const QString& name) {
    return RunShowingErrors(dialog.Prompts(), [&] {
      const contract::TResultCode code = desk.access.Service().CreateFolder(desk.access.Token(), name.toStdString());
      return desk.check(code);
    });
  });
  if (dialog.exec() != QDialog::Accepted) return false;
  Reload(desk, "refFolders", Text("HelpdeskDialogs", "Getting Folders"), desk.prompts);
  return true;
}

std::optional<std::int32_t> NewArticleCategory(Desk& desk, std::optional<std::int32_t> parent_id,
                                               QWidget* parent_window) {
  // Example: parent -1 becomes no parent, so ParentId is sent as null and the category is made at
  // the top level.
  if (parent_id == -1) parent_id.reset();  // the tree's "Unpublished" node
  NameDialog dialog("frmNewCategory", desk.access, "ArticlesOverview", parent_window);
  dialog.SetCaptions(Text("HelpdeskDialogs", "New Category"), Text("HelpdeskDialogs", "Category name"));
  std::optional<std::int32_t> created;
  dialog.SetStep([&](const QString& name) {
    return RunShowingErrors(dialog.Prompts(), [&] {
      data::ClientTable category("Categories");
      const data::Dataset row = NewCategoryRow(parent_id, name);
      // The table is loaded with the fields and no rows before the row is inserted, so the row is
      // sent as an insert in the delta.
      category.Load({row.name, row.fields, {}});
      category.Insert(row.rows.front());
      std::int32_t id = 0;
      const bool stored = SendChanges(
          {&category}, desk.access, desk.check,
          [&id](contract::IVexService& service, const std::string& token, const rpc::Binary* delta,
                contract::TResultCode& code) { return service.InsertCategoryDA(token, delta, id, code); });
      if (!stored) return false;
      // A send the server accepted without giving an id above 0 becomes a ServerError with this
      // text, and created stays unset.
      if (id <= 0) throw ServerError(Text("HelpdeskDialogs", "The server did not store the category.").toStdString());
      created = id;
      return true;
    });
  });
  // created is only returned when the dialog ends accepted; a cancel gives none even after an
  // earlier attempt.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  Reload(desk, "refCategories", Text("HelpdeskDialogs", "Getting Categories"), desk.prompts);
  return created;
}

bool AskNewName(Desk& desk, RenameKind kind, QString& name, QWidget* parent) {
  // No table name is given, unlike the two creating dialogs.
  NameDialog dialog("frmRename", desk.access, {}, parent);
  if (kind == RenameKind::kFolder)
    dialog.SetCaptions(Text("HelpdeskDialogs", "Rename Folder"), Text("HelpdeskDialogs", "Folder Description"));
  else
    dialog.SetCaptions(Text("HelpdeskDialogs", "Rename Category"), Text("HelpdeskDialogs", "Category Name"));
  dialog.SetName(name);
  if (dialog.exec() != QDialog::Accepted) return false;
  // name is changed only on OK, so a cancel leaves the caller's text as it was.
  name = dialog.Name();
  return true;
}

std::optional<std::int32_t> AskMergeTarget(Desk& desk, QWidget* parent) {
  MergeHelpcallsWizard wizard(desk, parent);
  if (wizard.exec() != QDialog::Accepted) return std::nullopt;
  return wizard.ChosenHelpcall();
}

}  // namespace vex::client
