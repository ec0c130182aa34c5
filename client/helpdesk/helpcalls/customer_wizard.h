// The "Customer Wizard" that turns the sender of a help call into a contact or an organisation
// (found when it exists, created when not), and the silent read of a customer's details. Help
// call windows use both; so may any window that shows a customer.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "client/shell/lists/desk.h"
#include "client/shell/windows/dialog_prompts.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace vex::client {

class ListFailureNote;

inline constexpr const char* kContacts = "qmContacts";
inline constexpr const char* kOrganizations = "qmOrganizations";

struct CustomerDetails {
  std::string name;
  std::string company;
  std::string email;
  std::string phone;
};

struct CustomerKey {
  std::int32_t id = 0;
  std::string type;  // kContacts or kOrganizations
};

// The details the server holds for the customer; none when the result check refused or there is
// no such customer.
std::optional<CustomerDetails> ReadCustomer(Desk& desk, const CustomerKey& customer);

class CustomerWizard : public QDialog {
  Q_OBJECT

 public:
  // Shows the wizard prefilled with the details; on OK the customer found or created, and the
  // details as the user left them.
  static std::optional<CustomerKey> Execute(Desk& desk, CustomerDetails& details, QWidget* parent = nullptr);

  CustomerWizard(Desk& desk, const CustomerDetails& details, QWidget* parent = nullptr);

  // The second page, for the kind chosen on the first.
  void Next();
  // Finds or creates the customer; the wizard closes only when the server took it.
  void Ok();
  std::optional<CustomerKey> Customer() const { return customer_; }
  CustomerDetails Details() const;

 private:
  // The organisations in the Organization box, or the note that they could not be read.
  void ListOrganizations();

  Desk& desk_;
  DialogPrompts prompts_;
  QStackedWidget* pages_;
  QRadioButton* individual_;
  QRadioButton* organization_;
  QLabel* name_caption_;
  QLineEdit* name_;
  QComboBox* company_;
  QLineEdit* email_;
  QLineEdit* phone_;
  ListFailureNote* unlisted_;
  QPushButton* next_;
  QPushButton* ok_;
  std::string type_ = kContacts;
  std::optional<CustomerKey> customer_;
};

}  // namespace vex::client
