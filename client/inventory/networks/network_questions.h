// What the network windows say about a range or a password they will not keep as typed.
#pragma once

#include <QString>

#include "client/inventory/networks/address_range.h"
#include "client/shell/session/prompts.h"

namespace vex::client {

// True for a range a sweep covers quickly, or when the user keeps a larger one.
bool KeepRange(Prompts& prompts, const AddressRange& range);

// The message for a password the cipher cannot hold whole.
QString PasswordTooLongText();

}  // namespace vex::client
