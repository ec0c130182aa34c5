// What the component window and the spare part window show of a device row and of its kind's
// row: the general editors, the kind's Advanced editors and the printed report. Their texts are
// of the "Machines" translation context, so the captions given are of that context.
#pragma once

#include <functional>

#include "client/inventory/machines/component_kinds.h"
#include "client/inventory/machines/row_binder.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/captions.h"

class QFormLayout;
class QLabel;

namespace vex::client {

// The device type a report names for the kind ("Disk Drive"); null for a generic device, whose
// type the user types.
const char* DeviceTypeCaption(ComponentKind kind);
// The title and help topic of the kind's Advanced page; a generic device has none.
const char* AdvancedTitle(ComponentKind kind);
const char* AdvancedHelpTopic(ComponentKind kind);

// The general editors of a device row, added to a form: the original machine (a link that opens
// it), asset tag, device type (a generic device's only), description, make, model, model number,
// serial number, barcode, the site where asked, and notes.
class DeviceForm {
 public:
  DeviceForm(QFormLayout* form, RowBinder& binder, Captions& captions, Desk& desk, Prompts& prompts, ComponentKind kind,
             std::function<std::int32_t()> device_id, bool with_location);

  // Shows the original machine's name, unless it is `own_machine` or has no name; the row is
  // hidden then.
  void ShowOriginalMachine(std::int32_t own_machine);
  // The name shown; empty while the row is hidden.
  QString OriginalMachine() const;

 private:
  QFormLayout* form_;
  RowBinder& binder_;
  Desk& desk_;
  QLabel* original_machine_;
};

// The kind's Advanced page: its title over its editors, bound to the kind's row and showing it.
QWidget* AdvancedPage(RowBinder& binder, Captions& captions, ComponentKind kind);

// Before a device row is kept: its currency keeps its exchange rate as the default, and a generic
// device's type joins the custom types.
void KeepDeviceDefaults(Desk& desk, const RowSource& device, ComponentKind kind);

// The printed report of a device: its general fields, the original machine when named, the site
// where asked, its financial fields and its kind's fields.
struct DeviceReportRows {
  const RowSource& device;
  const RowSource* detail;  // null for a generic device
  QString original_machine;
  bool with_location = false;
};
QString DeviceReport(const QString& title, const Captions& captions, Desk& desk, ComponentKind kind,
                     const DeviceReportRows& rows);

}  // namespace vex::client
