// The Customer Wizard, with which the help call window turns the sender of a call into a
// customer: first whether the customer is a person or an organisation, then the details to
// verify (a person's name, the organisation, e-mail and phone); OK creates the customer, or finds
// the one the server already holds for them.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "client/shell/lists/desk.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace vex::client {

class ListLookupBox;

// The customer the wizard created or found.
struct ChosenCustomer {
  std::int32_t id = 0;
  std::string type;  // "qmContacts" or "qmOrganizations"
};

class CustomerWizard : public QDialog {
  Q_OBJECT
 public:
  // The boxes start with the customer's name, company, e-mail and phone.
  CustomerWizard(Desk& desk, const contract::TCustomer& customer, QWidget* parent = nullptr);

  // Shows the wizard modally. On OK: the customer created or found, and `customer` takes the
  // type and the four boxes as the user left them; on cancel: none, and `customer` stays.
  static std::optional<ChosenCustomer> Execute(Desk& desk, contract::TCustomer& customer, QWidget* parent = nullptr);

  QRadioButton* OrganizationOption() const { return organization_option_; }
  QLineEdit* NameBox() const { return name_; }
  ListLookupBox* OrganizationBox() const { return organization_; }
  // "&Next" on the first page, "&OK" on the second.
  QPushButton* NextButton() const { return next_; }
  const std::optional<ChosenCustomer>& Chosen() const { return chosen_; }
  // The details as the boxes hold them, of the type chosen.
  void TakeDetails(contract::TCustomer& customer) const;

 private:
  void Next();
  void Create();
  std::string CustomerType() const;

  Desk& desk_;
  QStackedWidget* pages_;
  QRadioButton* person_option_;
  QRadioButton* organization_option_;
  QLabel* name_caption_;
  QLineEdit* name_;
  ListLookupBox* organization_;
  QLineEdit* email_;
  QLineEdit* phone_;
  QPushButton* next_;
  std::optional<ChosenCustomer> chosen_;
};

}  // namespace vex::client
