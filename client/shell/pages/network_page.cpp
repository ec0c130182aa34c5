/*
 * Builds the Networks page: a tree of the desk's networks with their monitors, beside the machines
 * list page, with a monitor's event log under that list. Choosing a node stores its network as the
 * desk's network filter and shows the connections grid (0) or the disconnected machines grid (1);
 * choosing a monitor also opens its log and asks the window for fast monitor polling. The tree is
 * rebuilt from refNetworks and refMonitors whenever either model resets, and the chosen network
 * and monitor are found again by id. The page's actions and the window's Delete binding follow the
 * tree's current node or the grid's selection, and every command runs under RunCommand, which
 * shows errors.
 */
#include "client/shell/pages/network_page.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "client/shell/pages/page_texts.h"
#include "client/shell/session/monitor_event_text.h"
#include "client/shell/windows/busy_action.h"

namespace vex::client {
namespace {

std::int32_t IdOf(const ListTableModel& model, int row) {
  const data::Value& id = model.Value(row, "Id");
  // A null Id reads as 0.
  return id.IsNull() ? 0 : id.AsInt32();
}

QString TextOf(const ListTableModel& model, int row, std::string_view field) {
  const data::Value& value = model.Value(row, field);
  // A null field reads as an empty string.
  return value.IsNull() ? QString() : QString::fromStdString(value.AsString());
}

// The desk's network filter that lists the machines of a network's node or of the disconnected
// machines' node.
std::int32_t FilterOf(const QTreeWidgetItem& node) {
  using Kind = NetworksPage::NodeKind;
  // Any node that is not a network node, including the disconnected node, gives the kDisconnected
  // filter.
  const bool network = static_cast<Kind>(node.data(0, NetworksPage::kKindRole).toInt()) == Kind::kNetwork;
  return network ? node.data(0, NetworksPage::kIdRole).toInt() : NetworksPage::kDisconnected;
}

}  // namespace

NetworksPage::NetworksPage(MainWindow& window, ListPage& machines)
    : QWidget(&window),
      window_(window),
      machines_(machines),
      tree_(new QTreeWidget),
      log_splitter_(new QSplitter(Qt::Vertical)),
      log_(new QPlainTextEdit),
      alert_levels_(new QActionGroup(this)),
      started_(QDateTime::currentDateTime()) {
  // The machines page becomes the top half of the log splitter; started_ stamps the log's first
  // line with the time the page was made.
  setObjectName("tabNetworksContent");
  tree_->setObjectName("treeNetworks");
  tree_->setHeaderHidden(true);
  tree_->setItemsExpandable(false);  // nodes never collapse
  tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tree_->setContextMenuPolicy(Qt::CustomContextMenu);
  log_->setObjectName("logEvents");
  log_->setReadOnly(true);
  log_splitter_->setObjectName("splitLogEvents");
  log_splitter_->addWidget(&machines_);
  log_splitter_->addWidget(log_);
  // The machines list takes three parts of the height to the log's one.
  log_splitter_->setStretchFactor(0, 3);
  log_splitter_->setStretchFactor(1, 1);
  // The log stays hidden until a monitor node is chosen.
  log_->hide();
  auto* columns = new QSplitter;
  columns->addWidget(tree_);
  columns->addWidget(log_splitter_);
  columns->setStretchFactor(1, 1);
  // The tree starts 220 pixels wide and the right-hand side 800; only the right side stretches.
  columns->setSizes({220, 800});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(columns);
  BuildCommands();
  Retranslate();

  // Clicks and double clicks run through RunCommand, so an error raised while loading a list is
  // shown rather than escaping the slot.
  connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { RunCommand([&] { ChooseNode(node); }); });
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) { RunCommand([&] { OpenNode(node); }); });
  connect(tree_, &QWidget::customContextMenuRequested, this, &NetworksPage::TreePopUp);
  // Grid 0 holds the connections and grid 1 the disconnected machines.
  for (int grid = 0; grid < 2; ++grid) {
    // The connections and the disconnected machines have a pop-up of their own.
    GridView* view = machines_.Grid(grid).View();
    // Removes the list page's own pop-up connection to the view, so only MachinesPopUp answers a
    // right click.
    disconnect(view, &QWidget::customContextMenuRequested, &machines_, nullptr);
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, grid](const QPoint& point) { MachinesPopUp(machines_.Grid(grid), point); });
    // A new selection recomputes Audit's visibility and binds the window's Delete to the machines'
    // Delete, replacing the tree's binding until the tree's node changes again.
    connect(machines_.Grid(grid).View()->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
      UpdateNetworkActions();
      window_.BindDelete(DeskhubPage::kNetworks, machines_.Command("actDelete"));
    });
  }
  // The tree follows the desk's lists, whoever reloads them.
  for (const char* list : {"refNetworks", "refMonitors"})
    connect(&window_.TheDesk().lists.List(list).Model(), &QAbstractItemModel::modelReset, this, &NetworksPage::LoadNetworkTree);
  // Every monitor event is logged, whether or not its monitor's log is showing.
  connect(&window_, &MainWindow::MonitorEventArrived, this, &NetworksPage::LogMonitorEvent);
  // A new user starts with an empty log: the kept events and the memo are cleared and fast polling
  // stops.
  connect(&window_, &MainWindow::UserChanged, this, [this] {
    events_ = MonitorEventLog();
    log_->clear();
    HideMonitorLog();
  });
  // These are main-window toolbar commands whose handlers belong to this page.
  window_.Handle("actScanNetwork", [this] { ScanNetwork(); });
  window_.Handle("actAuditMachine", [this] { AuditMachine(); });
  window_.Handle("actNewNetworkMachine", [this] { NewMachine(); });
}

void NetworksPage::BuildCommands() {
  // Each action is owned by the page, runs its command under RunCommand, and is stored by object
  // name for Command to find.
  auto add = [this](const char* name, std::function<void()> run) {
    auto* action = new QAction(this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [this, run = std::move(run)] { RunCommand(run); });
    commands_[name] = action;
    return action;
  };
  add("actOpenNetwork", [this] { OpenNode(network_node_); });
  add("actOpenMonitor", [this] {
    if (monitor_node_ != nullptr) OpenNode(monitor_node_);
  });
  add("actDeleteNetworks", [this] { DeleteNetworks(); });
  add("actDeleteMonitors", [this] { DeleteMonitor(); });
  // The index is the alert level stored for a connection: 0 Notify, 1 Alert, 2 Ignore, as
  // SetAlertLevel and MachinesPopUp expect.
  const char* const levels[] = {"popSetNotify", "popSetAlert", "popSetIgnore"};
  for (int level = 0; level < 3; ++level) {
    QAction* action = add(levels[level], [this, level] { SetAlertLevel(level); });
    action->setCheckable(true);
    // The action group is exclusive by default, so at most one level shows checked.
    alert_levels_->addAction(action);
  }
}

void NetworksPage::Retranslate() {
  struct Caption {
    const char* name;
    const char* text;
    const char* hint;
  };
  static const Caption kCaptions[] = {
      {"actOpenNetwork", QT_TRANSLATE_NOOP("NetworksPage", "View Network"),
       QT_TRANSLATE_NOOP("NetworksPage", "Edit or modify the details of the selected network")},
      {"actOpenMonitor", QT_TRANSLATE_NOOP("NetworksPage", "View Monitor"),
       QT_TRANSLATE_NOOP("NetworksPage", "Edit or modify the details of the selected monitor")},
      {"actDeleteNetworks", QT_TRANSLATE_NOOP("NetworksPage", "Delete"), QT_TRANSLATE_NOOP("NetworksPage", "Delete the selected network")},
      {"actDeleteMonitors", QT_TRANSLATE_NOOP("NetworksPage", "Delete"), QT_TRANSLATE_NOOP("NetworksPage", "Delete the selected monitor")},
      {"popSetNotify", QT_TRANSLATE_NOOP("NetworksPage", "Notify"), nullptr},
      {"popSetAlert", QT_TRANSLATE_NOOP("NetworksPage", "Alert"), nullptr},
      {"popSetIgnore", QT_TRANSLATE_NOOP("NetworksPage", "Ignore"), nullptr},
  };
  for (const Caption& caption : kCaptions) {
    // Every caption names an action BuildCommands made, so Command finds it.
    QAction* action = Command(caption.name);
    action->setText(NetworksPageText(caption.text));
    if (caption.hint != nullptr) action->setToolTip(NetworksPageText(caption.hint));
  }
  // The first top-level node is always the disconnected node, since LoadNetworkTree creates it
  // first.
  if (tree_->topLevelItemCount() > 0) tree_->topLevelItem(0)->setText(0, NetworksPageText(QT_TRANSLATE_NOOP("NetworksPage", "Disconnected Machines")));
  // The main window put back its own title: the chosen node's name is the page's.
  if (network_node_ != nullptr) window_.SetHeaderText(DeskhubPage::kNetworks, network_node_->text(0));
}

void NetworksPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QWidget::changeEvent(event);
}

// commands_.at throws std::out_of_range for a name BuildCommands never added.
QAction* NetworksPage::Command(const char* name) const { return commands_.at(name); }

MainWindow::PageContent NetworksPage::Content() {
  // Starts from the machines page's content and replaces the view, the Delete command and the
  // first load with the Networks page's own.
  MainWindow::PageContent content = machines_.Content();
  content.view = this;
  content.remove = Command("actDeleteNetworks");
  content.first_load = [this] { FirstLoad(); };
  // The old visit is copied in the capture before content.visit is overwritten; it runs first,
  // then the actions are updated and Delete is bound to the tree again.
  content.visit = [this, visit = content.visit] {
    visit();
    UpdateNetworkActions();
    BindTreeDelete();
  };
  return content;
}

// The lists loaded before (the networks by the machine wizard, the connections of no network by a
// speaker) decide nothing: the page lists the machines of the node its tree chooses.
void NetworksPage::FirstLoad() {
  // Both lists must be loaded before the tree is built, since LoadNetworkTree reads both models.
  window_.EnsureLoadedWithStatus("refMonitors", ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Getting monitors")));
  window_.EnsureLoadedWithStatus("refNetworks", ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Getting networks")));
  LoadNetworkTree();
  // The machines listed come from the node the tree chose, whatever the lists held before.
  ShowChosenList();
}

void NetworksPage::RunCommand(const std::function<void()>& command) {
  // RunShowingErrors expects a result, so the command is wrapped to return true.
  RunShowingErrors(window_.WindowPrompts(), [&] {
    command();
    return true;
  });
}

// The chosen network lives in the desk's selections, so it survives tree rebuilds; it is
// kDisconnected for the disconnected node.
std::int32_t NetworksPage::ChosenNetwork() const { return window_.TheDesk().lists.selections.network; }

// A linear search of refNetworks; -1 when the id is not in the loaded list.
int NetworksPage::NetworkRow(std::int32_t network) const {
  const ListTableModel& networks = window_.TheDesk().lists.List("refNetworks").Model();
  for (int row = 0; row < networks.rowCount(); ++row)
    if (IdOf(networks, row) == network) return row;
  return -1;
}

QTreeWidgetItem* NetworksPage::NodeOf(NodeKind kind, std::int32_t id) const {
  for (QTreeWidgetItemIterator it(tree_); *it != nullptr; ++it) {
    QTreeWidgetItem* node = *it;
    // The disconnected node matches by kind alone; network and monitor nodes also need their id,
    // and the first match in tree order wins.
    if (node->data(0, kKindRole).toInt() == static_cast<int>(kind) && (kind == NodeKind::kDisconnected || node->data(0, kIdRole).toInt() == id))
      return node;
  }
  return nullptr;
}

void NetworksPage::LoadNetworkTree() {
  const DeskhubLists& lists = window_.TheDesk().lists;
  const ListTableModel& networks = lists.List("refNetworks").Model();
  const ListTableModel& monitors = lists.List("refMonitors").Model();
  // Read before clear, which deletes every node; the pointers are reset just below.
  const bool had_monitor = monitor_node_ != nullptr;
  // The tree emits no signals while it is cleared, rebuilt and given its current item.
  const QSignalBlocker quiet(tree_);
  tree_->clear();
  network_node_ = monitor_node_ = nullptr;
  auto* disconnected = new QTreeWidgetItem(tree_);
  disconnected->setText(0, NetworksPageText(QT_TRANSLATE_NOOP("NetworksPage", "Disconnected Machines")));
  disconnected->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
  disconnected->setData(0, kKindRole, static_cast<int>(NodeKind::kDisconnected));
  for (int row = 0; row < networks.rowCount(); ++row) {
    auto* network = new QTreeWidgetItem(tree_);
    const std::int32_t id = IdOf(networks, row);
    network->setText(0, TextOf(networks, row, "Description"));
    network->setIcon(0, style()->standardIcon(QStyle::SP_DriveNetIcon));
    network->setData(0, kKindRole, static_cast<int>(NodeKind::kNetwork));
    network->setData(0, kIdRole, id);
    // Monitors are nested under the network whose id equals their NetworkId; a monitor with a null
    // or unmatched NetworkId appears in no node.
    for (int monitor = 0; monitor < monitors.rowCount(); ++monitor) {
      const data::Value& of = monitors.Value(monitor, "NetworkId");
      if (of.IsNull() || of.AsInt32() != id) continue;
      auto* node = new QTreeWidgetItem(network);
      node->setText(0, TextOf(monitors, monitor, "MachineName"));
      node->setIcon(0, style()->standardIcon(QStyle::SP_ComputerIcon));
      node->setData(0, kKindRole, static_cast<int>(NodeKind::kMonitor));
      node->setData(0, kIdRole, IdOf(monitors, monitor));
    }
  }
  tree_->expandAll();
  const std::int32_t chosen = ChosenNetwork();
  // A chosen id above zero finds its network node; a network no longer in the list, or a chosen
  // value of zero or less, falls back to the disconnected node.
  network_node_ = chosen > 0 ? NodeOf(NodeKind::kNetwork, chosen) : disconnected;
  if (network_node_ == nullptr) network_node_ = disconnected;
  // The monitor is found again by the id remembered in monitor_; if it is gone, monitor_node_
  // stays null.
  if (had_monitor) monitor_node_ = NodeOf(NodeKind::kMonitor, monitor_);
  tree_->setCurrentItem(monitor_node_ != nullptr ? monitor_node_ : network_node_);
  // With no filter yet the page has listed nothing: its first load lists the node's machines.
  if (chosen != 0 && chosen != FilterOf(*network_node_)) ShowChosenList();
}

void NetworksPage::SetChoice(QTreeWidgetItem* node) {
  if (node == nullptr) return;
  // A monitor node's parent is its network node; any other node is itself the network or
  // disconnected node and clears the monitor.
  if (static_cast<NodeKind>(node->data(0, kKindRole).toInt()) == NodeKind::kMonitor) {
    monitor_node_ = node;
    network_node_ = node->parent();
  } else {
    monitor_node_ = nullptr;
    network_node_ = node;
  }
}

void NetworksPage::ChooseNode(QTreeWidgetItem* node) {
  if (node == nullptr) return;
  tree_->setCurrentItem(node);
  SetChoice(node);
  // The list is shown before the log, so the filter is already set when the log is shown or
  // hidden.
  SelectNetworkNode();
  if (monitor_node_ != nullptr)
    ShowMonitorLog();
  else
    HideMonitorLog();
}

void NetworksPage::SelectNetworkNode() {
  ShowChosenList();
  // The scan is offered only after ShowChosenList loaded the network's connections, so OfferScan
  // sees their real row count.
  if (ChosenNetwork() != kDisconnected) OfferScan();
}

void NetworksPage::ShowChosenList() {
  const std::int32_t network = FilterOf(*network_node_);
  // Only a network still present in refNetworks lists connections; a network deleted meanwhile
  // lists the disconnected machines.
  const bool connections = network != kDisconnected && NetworkRow(network) >= 0;
  machines_.WithStatus(connections ? QT_TRANSLATE_NOOP("ListPages", "Getting machines")
                                   : QT_TRANSLATE_NOOP("ListPages", "Getting disconnected machines"),
                       [&] { window_.TheDesk().lists.SetNetworkFilter(connections ? network : kDisconnected); });
  // Grid 0 shows connections and grid 1 the disconnected machines.
  machines_.ShowGrid(connections ? 0 : 1);
  // The filter reloads a list only when it changes: one it kept is loaded now if it was not.
  machines_.LoadShown();
  // The header shows the network node's caption, or the translated disconnected caption.
  window_.SetHeaderText(DeskhubPage::kNetworks,
                        connections ? network_node_->text(0)
                                    : NetworksPageText(QT_TRANSLATE_NOOP("NetworksPage", "Disconnected Machines")));
  UpdateNetworkActions();
  BindTreeDelete();
}

void NetworksPage::BindTreeDelete() {
  // With a monitor chosen the window's Delete deletes the monitor; otherwise it deletes the
  // selected networks.
  window_.BindDelete(DeskhubPage::kNetworks, Command(monitor_node_ != nullptr ? "actDeleteMonitors" : "actDeleteNetworks"));
}

// A network without machines offers its scan, unless the user said not to ask again.
void NetworksPage::OfferScan() {
  ClientSettings& settings = window_.TheDesk().access.Settings();
  // No question is asked when the network already has connections or the user chose not to be
  // asked again.
  if (machines_.Grid(0).List().Model().rowCount() > 0 || settings.ReadBool("Suppress Scan Assistant", false)) return;
  bool dont_ask = false;
  const bool yes = window_.WindowPrompts().AskAssistant(
      NetworksPageText(QT_TRANSLATE_NOOP("NetworksPage",
                           "You do not currently have any machines recorded in your inventory for this network. Would you "
                           "like to run the Network Scan Wizard to find any machines on this network now?")),
      dont_ask);
  // The "don't ask again" choice is stored whatever the answer.
  settings.WriteBool("Suppress Scan Assistant", dont_ask);
  window_.network_assistant_offered = true;
  if (yes) ScanNetwork();
}

void NetworksPage::UpdateNetworkActions() {
  const bool network = ChosenNetwork() != kDisconnected;
  const bool inventory = lib::HasModule(*window_.TheDesk().access.CurrentUser().Access, contract::TModuleCode::modInventory);
  // Network delete is enabled only for a real network, and this is updated even when the page is
  // not showing.
  Command("actDeleteNetworks")->setEnabled(network);
  // The toolbar's commands are another page's while this one does not show (a reload of the
  // connections after an alert was handled, say).
  if (window_.CurrentPage() != DeskhubPage::kNetworks) return;
  ListGrid& grid = machines_.Grid();
  // Audit shows for users with the inventory module when connections are selected, or on the
  // disconnected node, where AuditMachine imports a snapshot.
  window_.Command("actAuditMachine")->setVisible(inventory && (!grid.SelectedRows().empty() || !network));
  window_.Command("actScanNetwork")->setVisible(inventory && network);
}

void NetworksPage::OpenNode(QTreeWidgetItem* node) {
  if (node == nullptr) return;
  SetChoice(node);
  // Nothing opens unless the node's network id is found in refNetworks; a monitor then opens by
  // its own id.
  if (NetworkRow(network_node_->data(0, kIdRole).toInt()) < 0) return;
  if (monitor_node_ != nullptr)
    window_.TheDesk().openers.Open("qmMonitors", monitor_node_->data(0, kIdRole).toInt());
  else
    window_.TheDesk().openers.Open("qmNetworks", network_node_->data(0, kIdRole).toInt());
}

void NetworksPage::TreePopUp(const QPoint& point) {
  QTreeWidgetItem* node = tree_->itemAt(point);
  // The clicked node becomes the choice first, so the menu's Open and Delete act on it; an empty
  // spot leaves the choice unchanged.
  SetChoice(node);
  // An empty spot counts as the disconnected node, whose menu has only New Network and What's
  // This.
  const auto kind = node == nullptr ? NodeKind::kDisconnected : static_cast<NodeKind>(node->data(0, kKindRole).toInt());
  QMenu menu(this);
  menu.addAction(window_.Command("actNewNetwork"));
  if (kind == NodeKind::kNetwork) menu.addAction(Command("actOpenNetwork"));
  if (kind == NodeKind::kMonitor) menu.addAction(Command("actOpenMonitor"));
  if (kind != NodeKind::kDisconnected) {
    menu.addSeparator();
    menu.addAction(Command(kind == NodeKind::kNetwork ? "actDeleteNetworks" : "actDeleteMonitors"));
  }
  menu.addSeparator();
  menu.addAction(window_.Command("actWhatsThis"));
  menu.exec(tree_->viewport()->mapToGlobal(point));
}

void NetworksPage::MachinesPopUp(ListGrid& grid, const QPoint& point) {
  const std::vector<int> rows = grid.SelectedRows();
  // Machine rows can be deleted only with a selection and a real network chosen; Audit and the
  // alert levels also need the inventory module.
  const bool disconnect = !rows.empty() && ChosenNetwork() != kDisconnected;
  const bool audit =
      disconnect && lib::HasModule(*window_.TheDesk().access.CurrentUser().Access, contract::TModuleCode::modInventory);
  QMenu menu(this);
  menu.addAction(window_.Command("actNewNetworkMachine"));
  if (audit) {
    menu.addAction(window_.Command("actAuditMachine"));
    QMenu* levels = menu.addMenu(NetworksPageText(QT_TRANSLATE_NOOP("NetworksPage", "Set Alert Level")));
    levels->setObjectName("popAlertLevel");
    const data::Value& level = grid.List().Model().Value(rows.front(), "AlertLevel");
    const char* const names[] = {"popSetNotify", "popSetAlert", "popSetIgnore"};
    for (int i = 0; i < 3; ++i) {
      // The checks show the first selected row's level; a null level leaves all three unchecked.
      Command(names[i])->setChecked(!level.IsNull() && level.AsInt32() == i);
      levels->addAction(Command(names[i]));
    }
  }
  menu.addSeparator();
  menu.addAction(window_.Command("actFieldChooser"));
  if (disconnect) {
    menu.addSeparator();
    menu.addAction(machines_.Command("actDelete"));
  }
  menu.addSeparator();
  menu.addAction(window_.Command("actWhatsThis"));
  menu.exec(grid.View()->viewport()->mapToGlobal(point));
}

void NetworksPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Fast polling resumes on return only when a monitor's log is open.
  if (log_->isVisible()) window_.SetFastMonitorPolling(true);
}

// Another page came; a window that hides itself (closing, or going at its destruction) is left
// alone: its threads stop.
void NetworksPage::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (window()->isVisible()) window_.SetFastMonitorPolling(false);
}

void NetworksPage::ShowMonitorLog() {
  // The id is remembered so LoadNetworkTree can find the node again and LogMonitorEvent can tell
  // which events belong to this log.
  monitor_ = monitor_node_->data(0, kIdRole).toInt();
  log_->clear();
  // The first line is stamped with the time the page was made, followed by that monitor's events
  // kept in this run.
  log_->appendPlainText(MonitorLogLine(started_, NetworksPageText(QT_TRANSLATE_NOOP("NetworksPage", "Listening for events..."))));
  for (const QString& line : events_.Lines(monitor_)) log_->appendPlainText(line);
  log_->show();
  window_.SetFastMonitorPolling(true);
}

void NetworksPage::HideMonitorLog() {
  // Fast polling stops whenever the log is hidden.
  window_.SetFastMonitorPolling(false);
  log_->hide();
}

void NetworksPage::LogMonitorEvent(int monitor, const contract::TMonitorEvent& event) {
  const QString text = MonitorEventText(event);
  // Events whose text is empty are neither kept nor shown.
  if (text.isEmpty()) return;
  const QDateTime at = ToQDateTime(lib::DateTime{event.EventDate});
  events_.Add(monitor, at, text);
  // A line is appended only for the monitor whose log is open, cut to kDescriptionLength as Add
  // cuts it, so the live line matches the stored one.
  if (monitor_node_ != nullptr && monitor == monitor_) log_->appendPlainText(MonitorLogLine(at, text.left(MonitorEventLog::kDescriptionLength)));
}

}  // namespace vex::client
