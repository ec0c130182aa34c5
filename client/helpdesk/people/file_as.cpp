/*
 * Fills a contact's blank File As from its first and last names.
 */
#include "client/helpdesk/people/file_as.h"

#include <QString>

namespace vex::client {
namespace {

QString TextOf(const data::Value& value) {
  return value.IsNull() ? QString() : QString::fromStdString(value.AsString());
}

}  // namespace

bool FillBlankFileAs(data::ClientTable& contact) {
  if (!TextOf(contact.Get(0, "FileAs")).trimmed().isEmpty()) return false;
  // Trimming after the join drops the blank when a name is missing: a first name of Ann with no
  // last name gives Ann.
  const QString names = (TextOf(contact.Get(0, "FirstName")) + ' ' + TextOf(contact.Get(0, "LastName"))).trimmed();
  if (names.isEmpty()) return false;
  contact.Set(0, "FileAs", data::Value(names.toStdString()));
  return true;
}

}  // namespace vex::client
