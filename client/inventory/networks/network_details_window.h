// The record window of one network: its description, type, domain name or address range, the
// audit account (its password shown deciphered, stored enciphered) and notes; the help calls and
// tasks that refer to it. A new network is made by the network wizard, never here.
#pragma once

#include "client/inventory/machines/row_binder.h"
#include "client/inventory/networks/address_range.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/captions.h"
#include "client/shell/windows/record_window.h"

class QComboBox;
class QFormLayout;
class QLineEdit;

namespace vex::client {

class ActivityView;
class PagedBody;

class NetworkDetailsWindow final : public RecordWindow {
  Q_OBJECT
 public:
  enum Page { kDetails = 0, kHistory = 1 };

  explicit NetworkDetailsWindow(Desk& desk);
  static NetworkDetailsWindow* Open(Desk& desk, std::int32_t id);

  bool HasChanges() const override;
  void GoTo(Page page);
  ActivityView& Activity();

 protected:
  QString Caption() const override;
  data::Fields NewItemFields() const override { return {}; }
  void ShowItem() override;
  bool CanSave() override;
  bool SaveItem() override;
  void OpenNewItem() override;
  QString ItemReport() const override;
  QString HelpTopic() const override { return "NetworkDetails"; }
  void Retranslate() override;

 private:
  QWidget* DetailsPage();
  bool IsRange() const;
  void ShowTypeRows();
  std::optional<std::uint32_t> StoredBound(const char* field) const;
  // The bound the editor gives: its address, or the stored one when the text is none.
  std::optional<std::uint32_t> EditedBound(const QLineEdit* edit, const char* field) const;
  // The range of the editors, in order (a missing bound 0); none while neither editor nor the
  // row gives a bound (a domain).
  std::optional<AddressRange> EditedRange() const;
  std::string StoredPassword() const;
  // The password the row holds, as the editor shows it (empty for none).
  QString ShownPassword() const;
  void DeleteNetwork();

  Desk& desk_;
  Captions captions_{"Networks"};
  RecordRow row_;
  RowBinder binder_;
  PagedBody* pages_;
  QFormLayout* form_ = nullptr;
  QComboBox* type_ = nullptr;
  QLineEdit* domain_ = nullptr;
  QLineEdit* start_ = nullptr;
  QLineEdit* end_ = nullptr;
  QLineEdit* password_ = nullptr;
  ActivityView* activity_ = nullptr;
};

}  // namespace vex::client
