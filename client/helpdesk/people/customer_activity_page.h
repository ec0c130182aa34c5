// The Activity page of the contact and organisation windows: whether the item is a help-desk
// customer, the priority and technician its new help calls get, and its help-call history; a
// click on a call number opens that call.
#pragma once

#include <QWidget>
#include <memory>

#include "client/helpdesk/people/widget_texts.h"
#include "client/shell/lists/desk.h"
#include "client/shell/lists/list_state_settings.h"
#include "client/shell/session/record_item.h"

class QFormLayout;
class QStatusBar;

namespace vex::client {

class BoundFields;
class CustomerHistoryView;
class ListLookupBox;

class CustomerActivityPage : public QWidget {
  Q_OBJECT
 public:
  // `customer_type` is "qmContacts" or "qmOrganizations"; the item, the fields and the prompts
  // are the window's and outlive the page.
  CustomerActivityPage(Desk& desk, RecordItem& item, BoundFields& fields, Prompts& prompts, std::string customer_type,
                       QStatusBar* status_bar);
  ~CustomerActivityPage() override;

  // The kind's own rows go under the customer settings.
  QFormLayout* Form() const { return form_; }
  CustomerHistoryView* History() const { return history_view_; }

  // Shows the customer's settings, the technicians loaded first (raising RefusalTold when they
  // could not be).
  void ShowItem();
  // The customer's help-desk settings shown without being changeable.
  void SetReadOnly(bool read_only);
  // Loads the history the first time the page shows; false when the load failed.
  bool EnsureHistory();
  void Retranslate();

 private:
  void OpenHelpcall(std::int32_t id);

  Desk& desk_;
  RecordItem& item_;
  Prompts& prompts_;
  WidgetTexts texts_;
  ListStateSettings state_;
  std::unique_ptr<ServerList> history_;
  QFormLayout* form_;
  ListLookupBox* assign_to_;
  CustomerHistoryView* history_view_;
};

}  // namespace vex::client
