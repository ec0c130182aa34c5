#include "client/inventory/networks/network_questions.h"

namespace vex::client {

bool KeepRange(Prompts& prompts, const AddressRange& range) {
  // A sweep pings every address of the range: a slip in the first octets costs hours.
  if (range.Count() <= kLargeRange) return true;
  return prompts.AskConfirm(Text("Networks",
                                 "The range from %1 to %2 holds %3 addresses, and a scan pings every one of them. Do "
                                 "you want to keep it?")
                                .arg(QString::fromStdString(AddressText(range.first)),
                                     QString::fromStdString(AddressText(range.last)))
                                .arg(range.Count()));
}

QString PasswordTooLongText() {
  return Text("Networks",
              "The password is too long to be kept: a network password can hold at most 32 characters (an accented "
              "letter counts as two).");
}

}  // namespace vex::client
