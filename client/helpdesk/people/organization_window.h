// The record window of one organisation: its details and categories, and on the Activity page
// (for users with the help-desk right) its help-desk settings, registered address and help-call
// history.
#pragma once

#include "client/helpdesk/people/widget_texts.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/record_window.h"

class QLineEdit;
class QWidget;

namespace vex::client {

class BoundFields;
class CustomerActivityPage;
class FieldEditors;
class NavigatedPages;

class OrganizationWindow : public RecordWindow {
  Q_OBJECT
 public:
  explicit OrganizationWindow(Desk& desk);

  static OrganizationWindow* Open(Desk& desk, std::int32_t id);
  static OrganizationWindow* CreateNew(Desk& desk);

  NavigatedPages* Pages() const { return pages_; }
  CustomerActivityPage* Activity() const { return activity_; }

 protected:
  QString Caption() const override;
  data::Fields NewItemFields() const override;
  void ShowItem() override;
  bool SaveItem() override;
  void OpenNewItem() override;
  QString ItemReport() const override;
  QString HelpTopic() const override { return "OrganisationDetails"; }
  void Retranslate() override;

 private:
  QWidget* DetailsPage();
  QWidget* ActivityPage();

  Desk& desk_;
  WidgetTexts texts_;
  FieldEditors* editors_;
  BoundFields* fields_;
  NavigatedPages* pages_;
  QLineEdit* name_ = nullptr;
  CustomerActivityPage* activity_ = nullptr;
};

}  // namespace vex::client
