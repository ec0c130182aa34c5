// The Networks page: on the left the tree of the inventory's networks with the monitors of each
// (and "Disconnected Machines" first), on the right the machines of the chosen network or those
// on none, with the log of the chosen monitor below them. The tree's choice sets the desk's
// network filter, the header's caption, the commands shown and the monitor thread's polling; its
// commands open the network and monitor windows and the scan window through the desk's window
// openers, delete networks and monitors, add, audit and disconnect machines and set the alert
// level of connections.
#pragma once

#include <QDateTime>
#include <QWidget>

#include "client/shell/pages/list_page.h"
#include "client/shell/pages/monitor_log.h"

class QActionGroup;
class QPlainTextEdit;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace vex::client {

class NetworksPage final : public QWidget {
  Q_OBJECT
 public:
  enum class NodeKind { kDisconnected, kNetwork, kMonitor };
  static constexpr int kIdRole = Qt::UserRole;
  static constexpr int kKindRole = Qt::UserRole + 1;
  // The network filter that lists the machines of no network.
  static constexpr std::int32_t kDisconnected = -2;

  // The list page of the connections and disconnected machines; both outlive the page.
  NetworksPage(MainWindow& window, ListPage& machines);

  // What the window binds: the list page's, with this page as the view.
  MainWindow::PageContent Content();

  QTreeWidget* Tree() const { return tree_; }
  QPlainTextEdit* Log() const { return log_; }
  ListPage& Machines() const { return machines_; }
  QAction* Command(const char* name) const;

  // The tree afresh from the desk's networks and monitors; the node of the chosen network (or of
  // the disconnected machines) stays current, and once the page lists machines it lists those of
  // that node (the disconnected machines when the chosen network went).
  void LoadNetworkTree();
  QTreeWidgetItem* NodeOf(NodeKind kind, std::int32_t id) const;
  // A click on a node: a monitor chooses its network and shows its log; a network or the
  // disconnected machines hide the log.
  void ChooseNode(QTreeWidgetItem* node);
  // A double click: the network's or the monitor's window.
  void OpenNode(QTreeWidgetItem* node);

  void DeleteNetworks();
  void DeleteMonitor();
  void ScanNetwork();
  void AuditMachine();
  void NewMachine();
  // "Notify" (0), "Alert" (1) or "Ignore" (2) for the selected connections.
  void SetAlertLevel(int level);

  // Which commands show, after a choice in the tree or the grid; the toolbar's only while the
  // page shows.
  void UpdateNetworkActions();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildCommands();
  void Retranslate();
  // The tree and the list of its current node, whatever loaded the desk's lists before.
  void FirstLoad();
  // The node becomes the choice: a monitor with its parent network.
  void SetChoice(QTreeWidgetItem* node);
  // The chosen node's list, offering a scan of a network without machines.
  void SelectNetworkNode();
  // The chosen node's list under its header, with its commands.
  void ShowChosenList();
  // File > Delete and the toolbar's take the chosen node's Delete: the monitor's, else the networks'.
  void BindTreeDelete();
  void OfferScan();
  void ShowMonitorLog();
  void HideMonitorLog();
  void LogMonitorEvent(int monitor, const contract::TMonitorEvent& event);
  void TreePopUp(const QPoint& point);
  // New Machine, then for a network's selected connections Audit, alert levels and Disconnect.
  void MachinesPopUp(ListGrid& grid, const QPoint& point);
  // The desk's network filter: a network's id, kDisconnected for the disconnected machines.
  std::int32_t ChosenNetwork() const;
  // The network's row in the desk's list of networks, -1 when it is not there.
  int NetworkRow(std::int32_t network) const;
  void RunCommand(const std::function<void()>& command);

  MainWindow& window_;
  ListPage& machines_;
  QTreeWidget* tree_;
  QSplitter* log_splitter_;
  QPlainTextEdit* log_;
  std::map<std::string, QAction*> commands_;
  QActionGroup* alert_levels_;
  QTreeWidgetItem* network_node_ = nullptr;
  QTreeWidgetItem* monitor_node_ = nullptr;
  std::int32_t monitor_ = 0;
  MonitorEventLog events_;
  const QDateTime started_;
};

}  // namespace vex::client
