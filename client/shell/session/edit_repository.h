// The shared value lists that grids and editors show by name: a stored value (a number, a text,
// or none) shown as a text of the client's language and, in some lists, a picture of an image
// list. Entries keep their order: a list is offered in that order whatever its values.
#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace vex::client {

struct EditValue {
  QVariant value;    // an int, a string, or null
  const char* text;  // a text of the "EditRepository" context; "" for a picture alone
  int picture = -1;  // the image of the list's image list, -1 for none
};

struct EditList {
  const char* name;        // "cxPriority"
  const char* image_list;  // "imgPriorities", or "" when the entries show no pictures
  std::vector<EditValue> values;
  const char* default_text = "";  // shown for a value without an entry
};

// Every list of the repository.
const std::vector<EditList>& EditRepository();
// The list of that name; raises std::out_of_range for a name the repository has not.
const EditList& EditRepositoryItem(const QString& name);

// The entry of the value (null matches the entry without a value); null when none has it.
const EditValue* FindEditValue(const EditList& list, const QVariant& value);
// The shown text of a value in the client's language: its entry's, else the list's default.
QString EditText(const EditList& list, const QVariant& value);

// The network status of a machine after a scan or audit; an audit's HRESULT shows as the WMI
// error it names.
QString NetworkStatusText(int status);

}  // namespace vex::client
