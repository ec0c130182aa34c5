// The record window of one contact: its details, and on the Activity page (for users with the
// help-desk right) its help-desk settings, help-call history and the machines that name it as
// their customer. A contact that is a user of the system says so and cannot be deleted here.
#pragma once

#include "client/helpdesk/people/widget_texts.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/record_window.h"

class QLabel;
class QWidget;

namespace vex::client {

class BoundFields;
class CustomerActivityPage;
class FieldEditors;
class ListLookupBox;
class NavigatedPages;
class ReferenceListView;

class ContactWindow : public RecordWindow {
  Q_OBJECT
 public:
  explicit ContactWindow(Desk& desk);

  static ContactWindow* Open(Desk& desk, std::int32_t id);
  static ContactWindow* CreateNew(Desk& desk);

  NavigatedPages* Pages() const { return pages_; }
  CustomerActivityPage* Activity() const { return activity_; }
  // A user of the system: his profile is edited by himself only.
  bool IsSystemUser() const;

 protected:
  QString Caption() const override;
  data::Fields NewItemFields() const override;
  void ShowItem() override;
  bool SaveItem() override;
  void OpenNewItem() override;
  QString ItemReport() const override;
  QString HelpTopic() const override { return "ContactDetails"; }
  void Retranslate() override;

 private:
  QWidget* DetailsPage();
  QWidget* ActivityPage();
  void ShowPage(int page);
  void OpenMachine(std::int32_t machine);

  Desk& desk_;
  WidgetTexts texts_;
  FieldEditors* editors_;
  BoundFields* fields_;
  NavigatedPages* pages_;
  QWidget* user_hint_ = nullptr;
  ListLookupBox* organization_ = nullptr;
  CustomerActivityPage* activity_ = nullptr;
  ReferenceListView* machines_ = nullptr;
};

}  // namespace vex::client
