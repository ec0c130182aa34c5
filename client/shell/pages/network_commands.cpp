// The Networks page's commands: deletes of networks and monitors, the scan and audit handed to
// the scan window, a new machine for the network and the alert level of connections.
#include <QTreeWidget>

#include "client/shell/pages/inventory_rules.h"
#include "client/shell/pages/network_page.h"
#include "client/shell/pages/page_texts.h"
#include "client/shell/pages/row_changes.h"
#include "client/shell/windows/busy_action.h"
#include "vex/lib/text.h"

namespace vex::client {
void NetworksPage::DeleteNetworks() {
  std::vector<std::int32_t> ids;
  // Only network nodes of the selection count; monitor nodes selected with them are ignored.
  for (QTreeWidgetItem* node : tree_->selectedItems())
    if (static_cast<NodeKind>(node->data(0, kKindRole).toInt()) == NodeKind::kNetwork) ids.push_back(node->data(0, kIdRole).toInt());
  // Nothing is asked or deleted while the disconnected machines are chosen or no network node is
  // selected; the tree is still reloaded in every case.
  if (ChosenNetwork() != kDisconnected && !ids.empty() &&
      window_.WindowPrompts().AskConfirm(NetworksPageText(QT_TRANSLATE_NOOP("NetworksPage", "Are you sure you want to delete the selected networks?")))) {
    ServerList& networks = window_.TheDesk().lists.List("refNetworks");
    std::vector<int> rows;
    // Ids whose row is no longer in refNetworks are skipped, so a network deleted meanwhile is not
    // deleted twice.
    for (const std::int32_t id : ids)
      if (const auto row = RowOfKey(networks, id)) rows.push_back(*row);
    WithBusyStatus(window_.WindowPrompts(), NetworksPageText(QT_TRANSLATE_NOOP("NetworksPage", "Deleting network")), [&] { DeleteRows(networks, rows); });
  }
  // Rebuilds the tree after the delete, or after a refusal or an empty selection.
  LoadNetworkTree();
}

void NetworksPage::DeleteMonitor() {
  // Acts only on the monitor node chosen in the tree; with none chosen nothing is asked.
  if (monitor_node_ == nullptr) return;
  const QString question =
      NetworksPageText(QT_TRANSLATE_NOOP("NetworksPage",
                           "Deleting this monitor will also stop the installed monitor from working properly. You should "
                           "uninstall the monitor from its machine before you delete it.")) +
      "\n\n" + NetworksPageText(QT_TRANSLATE_NOOP("NetworksPage", "Are you sure you want to delete the selected monitor?"));
  if (!window_.WindowPrompts().AskConfirm(question)) return;
  ServerList& monitors = window_.TheDesk().lists.List("refMonitors");
  // When the monitor's row is already gone from refMonitors nothing is deleted, but the log is
  // still hidden and the tree reloaded.
  if (const auto row = RowOfKey(monitors, monitor_node_->data(0, kIdRole).toInt()))
    WithBusyStatus(window_.WindowPrompts(), NetworksPageText(QT_TRANSLATE_NOOP("NetworksPage", "Deleting monitor")), [&] { DeleteRows(monitors, {*row}); });
  // Cleared before LoadNetworkTree so that its had_monitor test is false and the deleted monitor
  // is not looked up again; BindTreeDelete then binds the network delete.
  monitor_node_ = nullptr;
  HideMonitorLog();
  LoadNetworkTree();
  BindTreeDelete();
}

void NetworksPage::ScanNetwork() {
  const std::int32_t network = ChosenNetwork();
  // Scans only a real network, an id above zero that is still present in refNetworks.
  if (network > 0 && NetworkRow(network) >= 0) window_.TheDesk().openers.Open("scan-network", network);
}

void NetworksPage::AuditMachine() {
  Desk& desk = window_.TheDesk();
  const std::int32_t network = ChosenNetwork();
  // On the disconnected node, Audit means importing a snapshot instead of scanning machines.
  if (network == kDisconnected) {
    desk.openers.Create("snapshot-import");
    return;
  }
  ServerList& connections = machines_.Grid(0).List();
  std::string names;
  // Joins the selected connections' trimmed remote names with commas: rows "PC1 ", "" and " PC2"
  // give "PC1,PC2"; null and blank names are skipped.
  for (const int row : machines_.Grid(0).SelectedRows()) {
    const data::Value& name = connections.Model().Value(row, "RemoteName");
    const std::string_view trimmed = name.IsNull() ? std::string_view() : lib::Trim(name.AsString());
    if (trimmed.empty()) continue;
    if (!names.empty()) names += ',';
    names += trimmed;
  }
  const int row = NetworkRow(network);
  // A network missing from refNetworks is reported before an empty machine selection is.
  if (row < 0)
    window_.WindowPrompts().ShowMessage(NetworksPageText(QT_TRANSLATE_NOOP("NetworksPage", "Unalbe to locate selected network")));
  else if (names.empty())
    window_.WindowPrompts().ShowMessage(NetworksPageText(QT_TRANSLATE_NOOP("NetworksPage", "No machines selected")));
  else
    desk.openers.CreateFor("scan-network", {"qmNetworks", network, names});
}

void NetworksPage::NewMachine() {
  const std::int32_t network = ChosenNetwork();
  // On the disconnected node the machine is created with no network; otherwise it is created for
  // the chosen network, with the node's caption or an empty name when no node is chosen.
  if (network == kDisconnected)
    window_.TheDesk().openers.Create("qmMachines");
  else
    window_.TheDesk().openers.CreateFor("qmMachines", {"qmNetworks", network, network_node_ != nullptr ? network_node_->text(0).toStdString() : ""});
}

void NetworksPage::SetAlertLevel(int level) {
  // Always works on the connections grid (grid 0), whichever grid shows.
  ListGrid& grid = machines_.Grid(0);
  ServerList& connections = grid.List();
  std::vector<std::int32_t> ids;
  // The level is the index of the alert-level action that was triggered: 0 Notify, 1 Alert, 2
  // Ignore, the order BuildCommands gives them.
  for (const int row : grid.SelectedRows()) ids.push_back(connections.Model().Value(row, "Id").AsInt32());
  // With no rows selected no server call is made and nothing is reloaded.
  if (ids.empty()) return;
  bool saved = false;
  WithBusyStatus(window_.WindowPrompts(), NetworksPageText(QT_TRANSLATE_NOOP("NetworksPage", "Setting alert levels")),
                 [&] { saved = SetConnectionAlertLevels(connections, ids, level, window_.WindowPrompts()); });
  // The machines are reloaded through the spkMachines speaker only when the levels were saved.
  if (saved) window_.SpeakWithStatus("spkMachines", NetworksPageText(QT_TRANSLATE_NOOP("NetworksPage", "Getting machines")));
}

}  // namespace vex::client
