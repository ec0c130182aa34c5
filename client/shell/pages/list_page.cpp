/*
 * Builds one page of the main window from a PageDescriptor: a stack of ListGrids, one per grid
 * descriptor, under an optional owner/activity filter bar and above a paging bar that follows
 * whichever grid is shown. The page owns its Print, Preview, Refresh, Delete and Preview Details
 * actions and runs them, row activation, links and the Filter button through RunShowingErrors.
 * Content hands those actions and the page's load, visit, search and field-chooser callbacks to
 * the window. Descriptor hooks such as refresh, first_load, visit and link replace or extend the
 * default steps. Grid layouts are restored from settings on construction and saved when the window
 * closes.
 */
#include "client/shell/pages/list_page.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>

#include "client/shell/pages/page_texts.h"
#include "client/shell/session/edit_repository.h"
#include "client/shell/windows/busy_action.h"

namespace vex::client {
namespace {

// The settings section under which every grid's layout is restored and saved, keyed within it by
// the grid's view name.
constexpr char kLayoutWindow[] = "frmDeskhub";

// Refills a combo box from the named edit-repository list, translating each entry, then reselects
// the entry whose data equals the one chosen before. If that value is no longer offered, findData
// gives -1 and the box is left with no selection.
void FillBox(QComboBox* box, const char* list) {
  const QVariant chosen = box->currentData();
  box->clear();
  for (const EditValue& entry : EditRepositoryItem(list).values)
    box->addItem(QCoreApplication::translate("EditRepository", entry.text), entry.value);
  if (chosen.isValid()) box->setCurrentIndex(box->findData(chosen));
}

}  // namespace

ListPage::ListPage(const PageDescriptor& descriptor, MainWindow& window)
    : QWidget(&window), descriptor_(descriptor), window_(window), stack_(new QStackedWidget(this)), paging_(new PagingBar(this)) {
  setObjectName(QString::fromLatin1(PageOf(descriptor_.page).name) + "List");
  Desk& desk = TheDesk();
  for (const GridDescriptor& grid_descriptor : descriptor_.grids) {
    // Grids are created in descriptor order, so grids_[i] and the stack's page i match
    // descriptor_.grids[i]; SaveLayouts indexes both lists by that position.
    auto* grid = new ListGrid(desk.lists.List(grid_descriptor.list), grid_descriptor.layout, stack_);
    grid->setObjectName(grid_descriptor.view);
    grid->RestoreLayout(desk.access.Settings(), kLayoutWindow, grid_descriptor.view);
    grid->View()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid->View(), &QWidget::customContextMenuRequested, this,
            [this, grid](const QPoint& point) { PopUp(*grid, point); });
    // An activated row is opened; anything Open throws, such as PartKind's unknown device type,
    // goes to RunShowingErrors instead of leaving the slot.
    connect(grid, &ListGrid::RowActivated, this, [this](int row) {
      RunShowingErrors(WindowPrompts(), [&] {
        Open(row);
        return true;
      });
    });
    connect(grid, &ListGrid::LinkClicked, this, [this](int row, const QString& field) {
      // The link hook comes from the grid shown at click time, so clicks on a grid without one are
      // ignored.
      if (!ShownDescriptor().link) return;
      RunShowingErrors(WindowPrompts(), [&] {
        ShownDescriptor().link(*this, row, field.toStdString());
        return true;
      });
    });
    // A click in the grid, also on a row already selected, makes Delete act on its rows again
    // where a tree beside it had taken Delete for its nodes.
    connect(grid->View(), &QAbstractItemView::pressed, this, [this] {
      if (ShownDescriptor().remove.question != nullptr) window_.BindDelete(descriptor_.page, Command("actDelete"));
    });
    connect(grid, &ListGrid::FilterRefused, this, [this](const QString& reason) { WindowPrompts().ShowError(reason); });
    connect(grid, &ListGrid::Reloaded, paging_, &PagingBar::UpdateStatus);
    stack_->addWidget(grid);
    grids_.push_back(grid);
  }
  paging_->SetStatusBar(window_.statusBar());

  // Registers a page action under its object name. WidgetWithChildrenShortcut limits its shortcut
  // to this page and its children, so F12 only acts on the page that has focus.
  auto add = [this](const char* name, QKeySequence shortcut, std::function<void()> run) {
    auto* action = new QAction(this);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
    connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
      RunShowingErrors(WindowPrompts(), [&] {
        run();
        return true;
      });
    });
    commands_[name] = action;
  };
  add("actPrint", {}, [this] { Print(false); });
  add("actPreview", {}, [this] { Print(true); });
  add("actRefresh", {}, [this] { Refresh(); });
  add("actDelete", {}, [this] { DeleteSelected(); });
  // Preview Details follows the action's checked state, which ShowGrid resets to the newly shown
  // grid's own preview state.
  add("actViewNotes", QKeySequence(Qt::Key_F12), [this] { Grid().View()->SetPreviewShown(Command("actViewNotes")->isChecked()); });
  Command("actViewNotes")->setCheckable(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The filter bar, and with it owner_ and activity_, exists only for descriptors with filters, so
  // code that reaches those boxes needs filters set.
  if (descriptor_.filters != nullptr) layout->addWidget(MakeFilterBar());
  layout->addWidget(stack_, 1);
  layout->addWidget(paging_);
  // Showing the first grid also points the paging bar at its list and sets whether Delete is
  // enabled.
  ShowGrid(0);
  Retranslate();
  connect(&window_, &MainWindow::Closing, this, &ListPage::SaveLayouts);
  // What the previous user filtered by goes with his rows.
  connect(&window_, &MainWindow::UserChanged, this, [this] {
    for (ListGrid* grid : grids_) grid->ClearFilter();
    paging_->UpdateStatus();
  });
}

QAction* ListPage::Command(const char* name) const { return commands_.at(name); }

QWidget* ListPage::MakeFilterBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName("filterBar");
  owner_ = new QComboBox(bar);
  owner_->setObjectName("cboOwner");
  activity_ = new QComboBox(bar);
  activity_->setObjectName("cboActivity");
  auto* apply = new QPushButton(bar);
  apply->setObjectName("btnFilter");
  connect(apply, &QPushButton::clicked, this, [this] {
    RunShowingErrors(WindowPrompts(), [this] {
      ApplySelection();
      return true;
    });
  });
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(6, 3, 6, 3);
  row->addWidget(owner_);
  row->addWidget(activity_);
  row->addWidget(apply);
  row->addStretch();
  return bar;
}

// Switches the stacked grid and re-points the paging bar, fetch text and Delete state to it.
// Delete is enabled only when this grid has a remove question, so it changes as the user moves
// between grids on one page.
void ListPage::ShowGrid(int index) {
  shown_ = index;
  stack_->setCurrentIndex(index);
  ListGrid& grid = Grid();
  paging_->SetSubscriber(&grid.List().Subscriber());
  paging_->SetDataFetchText(ListPagesText(ShownDescriptor().fetch_text));
  Command("actDelete")->setEnabled(ShownDescriptor().remove.question != nullptr);
  Command("actViewNotes")->setChecked(grid.View()->PreviewShown());
  Retranslate();
}

// Delete is offered to the window when any grid of the page can delete, while ShowGrid enables it
// per shown grid. New is the window's own command named by the descriptor, or none.
MainWindow::PageContent ListPage::Content() {
  MainWindow::PageContent content;
  content.view = this;
  content.new_item = descriptor_.new_command != nullptr ? window_.Command(descriptor_.new_command) : nullptr;
  content.print = Command("actPrint");
  content.preview = Command("actPreview");
  content.refresh = Command("actRefresh");
  const bool deletes = std::any_of(descriptor_.grids.begin(), descriptor_.grids.end(),
                                   [](const GridDescriptor& grid) { return grid.remove.question != nullptr; });
  content.remove = deletes ? Command("actDelete") : nullptr;
  content.first_load = [this] { FirstLoad(); };
  content.visit = [this] {
    paging_->UpdateStatus();  // its list may have reloaded while another page showed
    if (descriptor_.filters != nullptr) ShowSelection();
    if (descriptor_.visit) descriptor_.visit(*this);
  };
  content.search = [this] { Grid().EditFilter(); };
  content.choose_fields = [this] { Grid().ChooseFields(); };
  return content;
}

// Loads the shown grid's list inside the paging bar's fetch. It returns true when EnsureLoaded
// reports a load or when the list was not both loaded and open beforehand. A list that was already
// loaded and open returns false unless EnsureLoaded reports a load.
bool ListPage::LoadShown() {
  ListGrid& grid = Grid();
  lib::RefreshSubscriber& list = grid.List().Subscriber();
  bool loaded = false;
  paging_->Fetch([&] {
    const bool before = list.Loaded() && grid.List().Model().IsOpen();
    grid.ApplyOrder();  // a grouped grid's order first: it reloads a loaded list when it differs
    loaded = list.EnsureLoaded() || !before;
  });
  paging_->UpdateStatus();
  return loaded;
}

void ListPage::FirstLoad() {
  if (descriptor_.first_load)
    descriptor_.first_load(*this);
  else
    LoadShown();
  // Collapsing comes after the load, so grouped rows, such as the Alerts grid's machine groups,
  // start closed on the first visit.
  if (descriptor_.collapse_groups) Grid().View()->collapseAll();
}

void ListPage::Refresh() {
  if (descriptor_.refresh)
    descriptor_.refresh(*this);
  else
    RefreshShown();
}

void ListPage::RefreshShown() { paging_->Refresh(); }

void RefreshPage(ListPage& page) { page.Refresh(); }

// Writes the chosen owner and activity into the desk's lists through the descriptor's filter hook,
// then refreshes the shown list under the busy status. The paging bar is updated after that status
// ends.
void ListPage::ApplySelection() {
  WithBusyStatus(WindowPrompts(), ListPagesText(ShownDescriptor().fetch_text), [this] {
    descriptor_.filters->write(TheDesk().lists, owner_->currentData().toInt(), activity_->currentData().toInt());
    Grid().List().Subscriber().Refresh();
  });
  paging_->UpdateStatus();
}

bool ListPage::SetSelection(int owner, int activity) {
  // Returns false without touching the boxes when the stored selection already equals (owner,
  // activity), so repeating a selection does not refresh.
  if (descriptor_.filters->read(TheDesk().lists.selections) == std::make_pair(owner, activity)) return false;
  owner_->setCurrentIndex(owner_->findData(owner));
  activity_->setCurrentIndex(activity_->findData(activity));
  ApplySelection();
  return true;
}

void ListPage::ShowSelection() {
  const auto [owner, activity] = descriptor_.filters->read(TheDesk().lists.selections);
  owner_->setCurrentIndex(owner_->findData(owner));
  activity_->setCurrentIndex(activity_->findData(activity));
}

// The menu is built fresh on each request from the shown grid's descriptor. Delete appears only
// for a grid with a remove question, and Preview Details only when the page descriptor sets
// preview_details.
void ListPage::PopUp(ListGrid& grid, const QPoint& point) {
  QMenu menu(this);
  if (descriptor_.new_command != nullptr) {
    menu.addAction(window_.Command(descriptor_.new_command));
    menu.addSeparator();
  }
  menu.addAction(Command("actPrint"));
  menu.addAction(Command("actPreview"));
  if (descriptor_.preview_details) menu.addAction(Command("actViewNotes"));
  menu.addAction(window_.Command("actFieldChooser"));
  if (ShownDescriptor().remove.question != nullptr) {
    menu.addSeparator();
    menu.addAction(Command("actDelete"));
  }
  menu.addSeparator();
  menu.addAction(window_.Command("actWhatsThis"));
  menu.exec(grid.View()->viewport()->mapToGlobal(point));
}

void ListPage::Retranslate() {
  Command("actPrint")->setText(ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Print")));
  Command("actPrint")->setToolTip(ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Print a summary of the current view")));
  Command("actPreview")->setText(ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Preview")));
  Command("actPreview")->setToolTip(ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Preview a printed summary of the current view")));
  Command("actRefresh")->setText(ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Refresh")));
  Command("actRefresh")->setToolTip(ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Get the most recent data from your server")));
  // The Networks connections grid shows its Disconnect caption; grids without a delete_caption
  // show Delete.
  Command("actDelete")->setText(ShownDescriptor().delete_caption != nullptr ? ListPagesText(ShownDescriptor().delete_caption) : ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Delete")));
  Command("actDelete")->setToolTip(ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Delete the selected item(s)")));
  Command("actViewNotes")->setText(ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Preview Details")));
  paging_->SetDataFetchText(ListPagesText(ShownDescriptor().fetch_text));
  if (descriptor_.filters != nullptr) {
    FillBox(owner_, descriptor_.filters->owner_list);
    FillBox(activity_, descriptor_.filters->activity_list);
    findChild<QPushButton*>("btnFilter")->setText(ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Filter")));
  }
}

// Retranslate runs on each language change, so action texts and filter boxes are rebuilt in the
// new language, and FillBox keeps each box's chosen value.
void ListPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QWidget::changeEvent(event);
}

// Saves each grid's layout under its descriptor's view name, the same key the constructor restores
// from.
void ListPage::SaveLayouts() {
  for (std::size_t i = 0; i < grids_.size(); ++i)
    grids_[i]->SaveLayout(TheDesk().access.Settings(), kLayoutWindow, descriptor_.grids[i].view);
}

}  // namespace vex::client
