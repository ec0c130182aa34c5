// The wizard that adds a network: a domain (typed, or picked in the tree of what the browser
// lists) or an IPv4 range; then the audit account, its password kept only enciphered; then
// the details, stored with one insert call. One wizard serves the desk; each run starts on the
// first page with an empty network.
#pragma once

#include <QDialog>
#include <deque>
#include <optional>
#include <string>

#include "client/inventory/networks/address_range.h"
#include "client/inventory/networks/network_browser.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/captions.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace vex::client {

class ListFailureNote;

class NetworkWizard final : public QDialog {
  Q_OBJECT
 public:
  enum Page { kNetworkType = 0, kCredentials = 1, kDetails = 2 };

  NetworkWizard(Desk& desk, NetworkBrowser& browser, QWidget* parent = nullptr);

  // The first page with an empty network, shown modally; Accepted once a network was stored.
  int Execute();
  // Resets the wizard and lists the top level of the browser without showing it.
  void Prepare();
  Page CurrentPage() const;
  // The id the server gave the network stored last.
  std::int32_t StoredId() const { return stored_id_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // What the first two pages chose, shown and completed on the last.
  struct Draft {
    int net_type = 0;
    int display_type = BrowseEntry::kDomain;
    std::string remote_name{};
    std::string notes{};
    AddressRange range;
    std::string password{};  // enciphered
  };

  QWidget* BuildTypePage();
  QWidget* BuildCredentialsPage();
  QWidget* BuildDetailsPage();
  void GoTo(Page page);
  void Next();
  bool AddDomain();
  bool AddRange();
  bool TakeCredentials();
  void ShowDraft();
  void Finish();
  bool Store();
  void BrowseInto(QTreeWidgetItem* node);
  // The top level in the tree, or in its place the note that it could not be read.
  void ListTopLevel();
  const BrowseEntry* EntryOf(const QTreeWidgetItem* node) const;
  void NodeClicked(QTreeWidgetItem* node);
  void NodeDoubleClicked(QTreeWidgetItem* node);

  Desk& desk_;
  NetworkBrowser& browser_;
  Captions captions_{"Networks"};
  std::deque<BrowseEntry> entries_;
  Draft draft_;
  std::int32_t stored_id_ = 0;

  QStackedWidget* pages_;
  QRadioButton* add_domain_;
  QRadioButton* add_range_;
  QLineEdit* remote_name_;
  QTreeWidget* tree_;
  ListFailureNote* unlisted_;
  QLineEdit* from_;
  QLineEdit* to_;
  QLineEdit* user_name_;
  QLineEdit* password_;
  QLineEdit* description_;
  QLabel* type_;
  QLabel* remote_caption_;
  QLabel* shown_remote_;
  QLabel* start_caption_;
  QLabel* start_;
  QLabel* end_caption_;
  QLabel* end_;
  QLabel* status_;
  QLineEdit* notes_;
  QPushButton* next_;
  QPushButton* ok_;
};

}  // namespace vex::client
