/*
 * Carries out the help desk's rename and merge commands and registers them, with the new-folder
 * and new-category dialogs, as window openers by kind. Each command first asks through a dialog,
 * then calls the server under RunShowingErrors and checks the result code through desk.check. Only
 * after the server accepts does it reload the list the change shows in, under a busy status text.
 * A cancelled dialog or a missing row ends the command without any server call.
 */
#include "client/helpdesk/common/helpdesk_commands.h"

#include "client/helpdesk/common/helpdesk_dialogs.h"
#include "client/shell/windows/busy_action.h"

namespace vex::client {
namespace {

QString Tr(const char* text) { return Text("HelpdeskCommands", text); }

// The text of the list's row with that id; none when the row is gone.
std::optional<QString> RowText(Desk& desk, const char* list, const char* text_field, std::int32_t id) {
  const ListTableModel& rows = desk.lists.List(list).Model();
  const std::optional<std::size_t> row = rows.Table().Locate("Id", data::Value(id));
  if (!row) return std::nullopt;
  const data::Value& text = rows.Value(static_cast<int>(*row), text_field);
  return QString::fromStdString(text.IsNull() ? std::string() : text.AsString());
}

// The rename call under its status text; the list reloads when the server took it.
bool Rename(Desk& desk, RenameKind kind, std::int32_t id) {
  // The kind picks the list, its name field and the server call: "refFolders" with "Description",
  // or "refCategories" with "Category".
  const bool folder = kind == RenameKind::kFolder;
  const char* list = folder ? "refFolders" : "refCategories";
  std::optional<QString> name = RowText(desk, list, folder ? "Description" : "Category", id);
  // A row gone from the list or a cancelled dialog returns false before anything reaches the
  // server. The dialog writes the typed name into name.
  if (!name || !AskNewName(desk, kind, *name)) return false;
  const QString status = folder ? Tr(QT_TRANSLATE_NOOP("HelpdeskCommands", "Renaming Folder"))
                                : Tr(QT_TRANSLATE_NOOP("HelpdeskCommands", "Renaming Category"));
  return RunShowingErrors(desk.prompts, status, [&] {
    const std::string token = desk.access.Token();
    const contract::TResultCode code =
        folder ? desk.access.Service().RenameMessageFolder(token, id, name->toStdString())
               : desk.access.Service().RenameArticleCategory(token, id, name->toStdString());
    // A rejected code returns false at once, so the list is reloaded only after a rename the
    // server took.
    if (!desk.check(code)) return false;
    WithBusyStatus(desk.prompts,
                   folder ? Tr(QT_TRANSLATE_NOOP("HelpdeskCommands", "Getting Folders"))
                          : Tr(QT_TRANSLATE_NOOP("HelpdeskCommands", "Getting categories")),
                   [&] { desk.lists.List(list).Subscriber().Refresh(); });
    return true;
  });
}

}  // namespace

bool RenameFolder(Desk& desk, std::int32_t id) { return Rename(desk, RenameKind::kFolder, id); }

bool RenameCategory(Desk& desk, std::int32_t id) { return Rename(desk, RenameKind::kCategory, id); }

bool MergeHelpcalls(Desk& desk, const std::vector<std::int32_t>& ids) {
  // The help call list is loaded before the wizard opens, so the wizard has calls to choose from.
  WithBusyStatus(desk.prompts, Tr(QT_TRANSLATE_NOOP("HelpdeskCommands", "Getting helpcalls")),
                 [&] { desk.lists.List("refHelpcalls").Require(); });
  const std::optional<std::int32_t> target = AskMergeTarget(desk);
  if (!target) return false;
  contract::TIds merged;
  for (const std::int32_t id : ids) merged.AddItem(id);
  const bool done = RunShowingErrors(desk.prompts, [&] {
    return desk.check(desk.access.Service().MergeHelpcalls(desk.access.Token(), &merged, *target));
  });
  // Help call lists reload through the "spkHelpcalls" speaker, and only after a merge the server
  // took.
  if (done)
    WithBusyStatus(desk.prompts, Tr(QT_TRANSLATE_NOOP("HelpdeskCommands", "Getting helpcalls")),
                   [&] { desk.lists.Speaker("spkHelpcalls").Speak(); });
  return done;
}

// Each opener ignores the command's result. The lambdas capture desk by reference, so the desk
// must outlive the registrations.
void RegisterHelpdeskCommands(Desk& desk) {
  desk.openers.Register("new-folder", {.create = [&desk] { NewMessageFolder(desk); }});
  desk.openers.Register("rename-folder", {.open = [&desk](std::int32_t id) { RenameFolder(desk, id); }});
  desk.openers.Register("new-category",
                        {.create_for = [&desk](const ItemLink& parent) { NewArticleCategory(desk, parent.id); }});
  desk.openers.Register("rename-category", {.open = [&desk](std::int32_t id) { RenameCategory(desk, id); }});
  desk.openers.Register("qmHelpcalls",
                        {.merge = [&desk](const std::vector<std::int32_t>& ids) { MergeHelpcalls(desk, ids); }});
}

}  // namespace vex::client
