// The record window of one help call: its progress (number, dates, status, assignee, priority),
// its customer with the quick-add wizard, subject, category and details, the references that tie
// it to other items, and on a second page its activity (the mails and tasks of the case). The
// call, its references and its activity are read by one GetHelpcallEx and saved by one
// UpdateHelpcallsEx carrying the three deltas; the server's call number then replaces the
// temporary one in the call and in every reference row, the way back of a reciprocal one too.
#pragma once

#include <memory>
#include <optional>

#include "client/helpdesk/common/category_box.h"
#include "client/helpdesk/common/lookup_box.h"
#include "client/helpdesk/helpcalls/customer_wizard.h"
#include "client/shell/lists/desk.h"
#include "client/shell/listviews/edit_list_box.h"
#include "client/shell/listviews/reference_list_view.h"
#include "client/shell/windows/field_editors.h"
#include "client/shell/windows/navigated_pages.h"
#include "client/shell/windows/record_window.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QTreeWidget;

namespace vex::client {

class HelpcallWindow : public RecordWindow {
  Q_OBJECT

 public:
  enum Page { kDetailsPage, kActivityPage };

  static HelpcallWindow* Open(Desk& desk, std::int32_t id);
  static HelpcallWindow* NewHelpcall(Desk& desk);
  // A new call that starts with references to the items (each reciprocal one with its way back)
  // and, when given, the customer.
  static HelpcallWindow* CreateWithReferences(Desk& desk, const contract::TReferences& references,
                                              const std::optional<CustomerKey>& customer = std::nullopt);
  ~HelpcallWindow() override;

  // Closed now, then saved and the window closed.
  void CloseCase();
  void ShowPage(Page page);
  // The customer box's choice; none clears the customer.
  void ChooseCustomer(const std::optional<CustomerKey>& customer);
  // The customer wizard with the texts shown.
  void AddCustomer();
  // The call as the server holds it now, taken as read (RecordWindow::RereadItem); the server's
  // status shows over one chosen here.
  void RefreshRecord();
  void OpenActivity(int row);

 protected:
  QString Caption() const override;
  data::Fields NewItemFields() const override;
  void ShowItem() override;
  bool SaveItem() override;
  void OpenNewItem() override;
  QString ItemReport() const override;
  QString HelpTopic() const override { return "HelpcallDetails"; }
  void Retranslate() override;

 private:
  explicit HelpcallWindow(Desk& desk);
  void StartNew();

  QWidget* BuildDetails();
  QWidget* BuildProgress();
  QWidget* BuildCustomer();
  QWidget* BuildActivity();
  void LoadCustomerBox();
  void ShowCustomer();
  void ShowCustomerDetails(const CustomerDetails& details);
  void ShowCategory();
  void ShowStatus();
  void ShowActivity();
  void ShowReferences();
  void SetCustomer(const std::optional<CustomerKey>& customer);
  std::optional<CustomerKey> StoredCustomer() const;
  void DeleteCall();
  void OpenReference(const ReferenceItem& item);
  void NewMessage();
  void NewTask();
  QString Text(const char* field) const;

  Desk& desk_;
  bool saving_ = false;
  bool reacting_ = false;  // the boxes tell the record their choices once the window is shown
  std::unique_ptr<lib::RefreshSubscriber> record_subscriber_;

  NavigatedPages* pages_;
  FieldEditors* fields_;
  QFormLayout* progress_form_;
  QLabel* call_number_;
  QLineEdit* date_opened_;
  EditListBox* status_;
  LookupBox* assigned_to_;
  EditListBox* priority_;
  QLineEdit* date_closed_;
  QFormLayout* customer_form_;
  QComboBox* customer_;
  QPushButton* view_customer_;
  QPushButton* add_customer_;
  QLineEdit* customer_name_;
  QLineEdit* customer_company_;
  QLineEdit* customer_email_;
  QLineEdit* customer_phone_;
  QLineEdit* time_zone_;
  QCheckBox* response_required_;
  EditListBox* response_method_;
  QFormLayout* details_form_;
  QLabel* category_caption_;
  CategoryBox* category_;
  QLabel* references_caption_;
  ReferenceListView* references_;
  QToolBar* activity_bar_;
  QLabel* activity_hint_;  // instead of the bar, until the call is saved
  QTreeWidget* activity_;
  QAction* case_closed_;
  QAction* new_message_;
  QAction* new_task_;
  std::vector<std::pair<QWidget*, const char*>> captions_;
};

// The activity list's date: a task's date; a mail's time when it is today, else its date.
QString ActivityDateText(const data::Value& date, std::int32_t action_type, const QDateTime& now);

}  // namespace vex::client
