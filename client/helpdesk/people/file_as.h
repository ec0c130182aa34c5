// How a contact files: a File As left blank is made from the names when the contact is saved,
// new or not.
#pragma once

#include "vex/data/client_table.h"

namespace vex::client {

// When the first row's "FileAs" holds nothing but blanks, sets it to "FirstName", a blank and
// "LastName", trimmed; true when it wrote (not when the names are blank too).
bool FillBlankFileAs(data::ClientTable& contact);

}  // namespace vex::client
