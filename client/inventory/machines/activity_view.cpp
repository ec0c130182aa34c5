/*
 * Shows the help calls and tasks that refer to one item, as a grid read from the server's activity
 * history for that item. The list fetches the history with the item's type and current id, and it
 * is loaded again when either the tasks or the help calls are announced as changed. Two toolbar
 * commands create a task or a help call linked to the item. Activating a row opens the task or
 * help call it names. Every visible text goes through the captions object, so a language change
 * only has to retranslate the captions and the grid.
 */
#include "client/inventory/machines/activity_view.h"

#include <QAction>
#include <QEvent>
#include <QToolBar>
#include <QVBoxLayout>

#include "client/shell/windows/busy_action.h"
#include "vex/lib/module_rights.h"

namespace vex::client {

namespace {

// A null type shows as empty. The two known kinds get translated labels, and any other type value
// is shown as the raw string.
QString ActivityType(const ListTableModel& model, int row) {
  const data::Value& type = model.Value(row, "RefType");
  if (type.IsNull()) return {};
  if (type.AsString() == "qmHelpcalls") return Text("Machines", "Helpcall");
  if (type.AsString() == "qmTasks") return Text("Machines", "Task");
  return QString::fromStdString(type.AsString());
}

}  // namespace

ActivityView::ActivityView(Desk& desk, Prompts& prompts, std::string item_type, std::function<std::int32_t()> item_id,
                           std::function<ItemLink()> link, QWidget* parent)
    : QWidget(parent), desk_(desk), prompts_(prompts) {
  // The fetch ignores the page request and the total, so the whole history arrives in one call.
  ListDefinition definition{"refActivity",
                            "ActivityHistory",
                            "Id",
                            "ActivityDate Desc",
                            100,
                            LoadWay::kReopened,
                            ListTotal::kNone,
                            lib::ModuleSetOf({contract::TModuleCode::modHelpDesk}),
                            [item_type, item_id](contract::IVexService& service, const std::string& token,
                                                 const PageRequest&, std::int32_t&, contract::TResultCode& code) {
                              // item_id is called on every fetch rather than once at construction,
                              // so a reload follows the item's current id.
                              return service.GetActivityHistory(token, item_id(), item_type, code);
                            },
                            {}};  // read only
  // The list is built on the desk's access and check objects; it does not draw on another list.
  list_ = std::make_unique<ServerList>(std::move(definition), desk.access, desk.check, nullptr);
  // The list is not stored to the registry, so this embedded history keeps no saved list state
  // between sessions.
  list_->Subscriber().SetStoreToRegistry(false);
  // These two subscriptions are what make the grid read again after tasks or help calls change
  // elsewhere.
  list_->Subscriber().Listen(desk.lists.Speaker("spkTasks"));
  list_->Subscriber().Listen(desk.lists.Speaker("spkHelpcalls"));

  grid_ = new DetailGrid(list_->Model(), "Machines",
                         {{"RefType", QT_TRANSLATE_NOOP("Machines", "Type"), ActivityType, false, false, 90},
                          {"Description", QT_TRANSLATE_NOOP("Machines", "Description")},
                          {"ActivityDate", QT_TRANSLATE_NOOP("Machines", "Date"), {}, false, true, 140}});
  grid_->setObjectName("vwActivity");
  grid_->SortByColumn(2, Qt::DescendingOrder);  // newest first, as the history is read
  auto* toolbar = new QToolBar;
  toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // The action starts without text. Its caption and hint come from captions_, which sets them now
  // and again on every language change.
  new_task_ = toolbar->addAction(QString());
  new_task_->setObjectName("actNewTask");
  new_helpcall_ = toolbar->addAction(QString());
  new_helpcall_->setObjectName("actNewHelpcall");
  captions_.Add(new_task_, QT_TRANSLATE_NOOP("Machines", "New Task"),
                QT_TRANSLATE_NOOP("Machines", "Create a new task for this item"));
  captions_.Add(new_helpcall_, QT_TRANSLATE_NOOP("Machines", "New Helpcall"),
                QT_TRANSLATE_NOOP("Machines", "Create a new helpcall for this item"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(toolbar);
  layout->addWidget(grid_);

  for (const auto& [command, kind] : {std::pair{new_task_, "qmTasks"}, std::pair{new_helpcall_, "qmHelpcalls"}}) {
    // kind is copied by an init-capture because a structured binding cannot be captured directly
    // before C++20. link is called only when the command fires, so the new record refers to the
    // item as it is then.
    connect(command, &QAction::triggered, this, [this, link, kind = kind] {
      RunShowingErrors(prompts_, [&] {
        desk_.openers.CreateFor(kind, link());
        return true;
      });
    });
  }
  connect(grid_, &DetailGrid::RowActivated, this, [this](int row) {
    const ListTableModel& model = list_->Model();
    const data::Value& type = model.Value(row, "RefType");
    const data::Value& id = model.Value(row, "RefId");
    // Rows whose type or id is null are skipped rather than opened with a default value.
    if (type.IsNull() || id.IsNull()) return;
    // Only tasks and help calls have openers here, so a row of any other type does nothing when
    // activated.
    if (type.AsString() == "qmTasks" || type.AsString() == "qmHelpcalls")
      desk_.openers.Open(type.AsString(), id.AsInt32());
  });
}

ActivityView::~ActivityView() = default;

void ActivityView::EnsureLoaded() {
  RunShowingErrors(prompts_, [this] {
    prompts_.SetStatus(captions_.Tr(QT_TRANSLATE_NOOP("Machines", "Getting activity history")));
    list_->Subscriber().EnsureLoaded();
    prompts_.SetStatus({});
    return true;
  });
  // Cleared again outside the wrapper, so the status text does not stay on screen when loading
  // stops before the inner clear.
  prompts_.SetStatus({});
}

void ActivityView::Retranslate() {
  captions_.Retranslate();
  grid_->Retranslate();
}

void ActivityView::changeEvent(QEvent* event) {
  // The base class still receives the event after retranslating, so Qt's own handling of the
  // change is kept.
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QWidget::changeEvent(event);
}

}  // namespace vex::client
