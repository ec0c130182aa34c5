// Interfaces through which helper windows and the unit formatter reach the object that hosts them.
#pragma once

#include <string>

#include "vex/lib/variant.h"

namespace vex::lib {

// The HTML editor's host.
class IHTMLEditorImplementor {
public:
  virtual ~IHTMLEditorImplementor() = default;
  // The edited HTML, handed back when the user saves.
  virtual void SetHTML(const std::string& html) = 0;
  // The editor window has closed after a save.
  virtual void EditorClosed() = 0;
};

// The machine record that a machine window shows, read by its component and software windows.
class IMachineInfo {
public:
  virtual ~IMachineInfo() = default;
  virtual int GetMachineId() = 0;
  virtual std::string GetMachineName() = 0;
  virtual Variant GetCustomerId() = 0;  // Null when the machine has no customer
  virtual std::string GetCustomerType() = 0;
};

// The change listener of the IT-unit formatter (its editor).
class IITUnitEditImplementor {
public:
  virtual ~IITUnitEditImplementor() = default;
  // The value or its presentation changed: show the formatter's new text.
  virtual void ValueChanged() = 0;
  // A unit text changed: rebuild the input mask.
  virtual void UnitTextsChanged() = 0;
};

}  // namespace vex::lib
