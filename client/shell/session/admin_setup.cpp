/*
 * Gives the administrator wizard its introduction text and creates the first administrator on the
 * server. AdminExplanation joins translated sentences with blanks and its two paragraphs with a
 * blank line. CreateAdministrator checks the fields, shows a status while the server call runs and
 * clears that status on every way out.
 */
#include "client/shell/session/admin_setup.h"

namespace vex::client {

QString AdminExplanation() {
  return Text("AdminWizard",
              "VEX is not really one application but a collection of collaborative application modules that are "
              "tightly integrated with one another.") +
         ' ' +
         Text("AdminWizard",
              "Whilst some of the users in your organization may use all of the Vex modules, others may use only one "
              "or a selection of these modules.") +
         ' ' +
         Text("AdminWizard",
              "Vex includes a full security subsystem which gives you complete control over which users can access "
              "your VEX Server and the resources that those users will have access to.") +
         "\n\n" +
         Text("AdminWizard",
              "To use VEX you need to be able to manage the users that can access your Vex applications.") +
         ' ' +
         Text("AdminWizard",
              "So the first thing that you need to do is to configure a system administrator for your VEX server.") +
         ' ' +
         Text("AdminWizard",
              "Please enter the username and password to be used for the System Administrator on your VEX server:");
}

bool CreateAdministrator(ServerAccess& access, Prompts& prompts, const ResultCheck& check, const AdminFields& fields) {
  // The mismatch is checked first, so fields that fail both checks report only the mismatch.
  if (fields.password != fields.confirm) {
    prompts.ShowError(Text("AdminWizard", "Confirmation password does not match password!"));
    return false;
  }
  // A name made only of blanks counts as empty.
  if (fields.user.trimmed().isEmpty()) {
    prompts.ShowError(Text("AdminWizard", "You must specify a user name for the administrator account!"));
    return false;
  }
  contract::TResultCode code{};
  prompts.SetStatus(Text("AdminWizard", "Creating admin user"));
  // The status is cleared after a success and also before any exception is passed on, so a failed
  // call leaves no stale status behind.
  try {
    code = access.Service().InitializeAdminUser(fields.user.trimmed().toStdString(), fields.password.trimmed().toStdString(),
                                                fields.email.trimmed().toStdString());
  } catch (...) {
    prompts.SetStatus({});
    throw;
  }
  prompts.SetStatus({});
  // The result code goes to the caller's check, and the check's answer is returned.
  return check(code);
}

}  // namespace vex::client
