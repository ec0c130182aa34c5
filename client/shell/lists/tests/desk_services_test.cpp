// The desk's shared texts, and what quick creation, the pick lists, the filters and the
// selections do without the server.
#include "client/shell/lists/desk_services.h"

#include <gtest/gtest.h>

#include <QTranslator>
#include <algorithm>

#include "client/shell/lists/audit_difference_texts.h"
#include "client/shell/lists/tests/quiet_prompts.h"
#include "client/shell/windows/tests/served_client.h"
#include "vex/lib/inventory_texts.h"

namespace vex::client::testing {
namespace {

TEST(DeskTextsTest, TimeZonesAndDeviceProblems) {
  // Each pair is an offset in minutes and its expected text: -300 is five hours behind, 330 is
  // five and a half hours ahead, zero gives the prefix with no offset, and no value gives Unknown.
  // The lowest 32-bit value is written as -2147483647 - 1 because 2147483648 alone does not fit an
  // int; its 2147483648 minutes are 35791394 hours and 8 minutes.
  for (auto [minutes, text] : {std::pair<std::optional<std::int32_t>, const char*>{-300, "GMT -05:00"}, {330, "GMT +05:30"},
                               {0, "GMT "}, {std::nullopt, "Unknown"}, {-2147483647 - 1, "GMT -35791394:08"}}) {
    EXPECT_EQ(TimeZoneText(minutes), text);
  }
  EXPECT_EQ(ConfigManagerErrorText(0), "This device is working properly.");
  // Codes 25 and 26 share one text.
  EXPECT_EQ(ConfigManagerErrorText(26), ConfigManagerErrorText(25));
  EXPECT_EQ(ConfigManagerErrorText(31), "This device is not working properly because Windows cannot load the drivers required for this device.");
  // Codes with no text, here 45 and 255, give an empty string rather than failing.
  EXPECT_EQ(ConfigManagerErrorText(45), "");
  EXPECT_EQ(ConfigManagerErrorText(255), "");
}

// Every text the shared library gives an alert of an item the inventory audits is a key of the
// translations, so that none is left untranslated; the compiled French ones translate them.
TEST(DeskTextsTest, AuditDifferencesAreKeysOfTheTranslations) {
  const std::vector<const char*>& keys = AuditDifferenceKeys();
  // Every code from 0 to 255 is tried for each audited table, and a code whose English text is
  // empty has no alert and is skipped.
  for (const char* table : {"qmPNPDevices", "qmPNPDevicesDisks", "qmPNPDevicesNetworkAdapters", "qmPNPDevicesProcessors",
                            "qmPNPDevicesVideoControllers", "qmMachinesSoftwareEx"}) {
    for (int code = 0; code < 256; ++code) {
      const std::string english = lib::AlertTypeText(code, table);
      if (english.empty()) continue;
      EXPECT_TRUE(std::ranges::any_of(keys, [&](const char* key) { return english == key; })) << english;
      // No translator is installed yet, so the translated text falls back to the English one.
      EXPECT_EQ(AuditDifferenceText(code, table), english) << "no translation installed";
    }
  }
  // Code 40 has no alert for qmPNPDevices, so its translated text is empty too.
  EXPECT_EQ(AuditDifferenceText(40, "qmPNPDevices"), "");

  // argc and argv are declared in this scope because the application keeps references to them for
  // its whole life, and the argv array ends with a null pointer.
  int argc = 1;
  char name[] = "vex_client_lists_tests";
  char* argv[] = {name, nullptr};
  const QCoreApplication application(argc, argv);  // translators need one
  QTranslator french;
  // The French catalogue is read from the Qt resources built into the tests. Once it is installed,
  // AuditDifferenceText returns the French text for the same code and table.
  ASSERT_TRUE(french.load(QStringLiteral(":/i18n/vexdeskhub_fr.qm")));
  QCoreApplication::installTranslator(&french);
  EXPECT_EQ(AuditDifferenceText(2, "qmPNPDevicesDisks"), "Disque manquant");
  EXPECT_EQ(AuditDifferenceText(5, "qmPNPDevices"), "Le type de BIOS diffère");
}

// Members are built in the order they are declared, and each later one takes references to earlier
// ones: check_ reports through prompts_, lists_ reads through desk_.access and check_, and
// services_ uses all of them. Reordering them would hand out references to objects that are not
// yet built.
class DeskServicesTest : public ::testing::Test {
 protected:
  // Nothing listens at this address: a call would fail.
  ClientDesk desk_{"http://127.0.0.1:9/"};
  QuietPrompts prompts_;
  ResultCheck check_{prompts_, nullptr};
  DeskhubLists lists_{desk_.access, check_};
  DeskServices services_{lists_, desk_.access, check_, prompts_};
};

TEST_F(DeskServicesTest, DeclinedCreationsSendNothing) {
  // A declined request gives no id.
  EXPECT_EQ(services_.AskCreateOrganization("Acme", contract::TOrganizationFilter::ogtPublisher, 4), std::nullopt);
  // When the name is blank (two spaces), the third argument comes back unchanged and no question
  // is asked.
  EXPECT_EQ(services_.AskCreateOrganization("  ", contract::TOrganizationFilter::ogtVendor, 4), 4) << "a blank name asks nothing";
  EXPECT_EQ(services_.AskCreateProject("Move office", 7), std::nullopt);
  EXPECT_EQ(prompts_.said.size(), 0);
}

TEST_F(DeskServicesTest, TypedNamesJoinThePickListOnce) {
  ListTableModel& users = lists_.List("refMachineUsers").Model();
  // The model is loaded directly with a two-row table keyed on UserName, so no fetch from the
  // server is involved.
  users.Load({"MachineUserList", {{"UserName", data::FieldType::kString, 255, data::kFieldKey}}, {{"admin"}, {"ann"}}});
  // Of the four typed names, the blank one is ignored, ADMIN matches admin regardless of case, and
  // "bob " matches the just-added "Bob " the same way. Only "Bob " joins, so 2 rows become 3.
  for (const char* name : {"  ", "ADMIN", "Bob ", "bob "}) services_.AddPickListName("refMachineUsers", name);
  EXPECT_EQ(users.rowCount(), 3);
  EXPECT_EQ(users.Value(2, "UserName"), data::Value("Bob ")) << "kept as typed";
  EXPECT_FALSE(users.Table().HasChanges()) << "never sent";
  EXPECT_FALSE(users.IsEditing()) << "the next reload is not held back";
}

// The list filters live in the user's settings; the selections only for the run.
TEST_F(DeskServicesTest, FiltersAreKeptInTheSettings) {
  // Before any change the selections hold the defaults: all owners and active items, for both
  // tasks and help calls.
  EXPECT_EQ(lists_.selections.task_owner, contract::TOwnerFilter::oftAll);
  EXPECT_EQ(lists_.selections.task_activity, contract::TActivityFilter::aftActive);
  EXPECT_EQ(lists_.selections.helpcall_owner, contract::TOwnerFilter::oftAll);
  EXPECT_EQ(lists_.selections.helpcall_activity, contract::TActivityFilter::aftActive);
  lists_.SetTaskFilters(contract::TOwnerFilter::oftPersonal, contract::TActivityFilter::aftOpen);
  lists_.SetHelpcallFilters(contract::TOwnerFilter::oftGroup, contract::TActivityFilter::aftAll);
  // Each setter writes straight to the settings as an integer: oftPersonal reads back as 1 and
  // aftAll as 0. The -1 default would show up if the key were missing.
  EXPECT_EQ(desk_.settings.ReadInteger("Task Owner Filter", -1), 1);
  EXPECT_EQ(desk_.settings.ReadInteger("Helpcall Activity Filter", -1), 0);

  // A second DeskhubLists over the same access stands for the next run and takes its selections
  // from the settings written above.
  const DeskhubLists next_run(desk_.access, check_);
  EXPECT_EQ(next_run.selections.task_owner, contract::TOwnerFilter::oftPersonal);
  EXPECT_EQ(next_run.selections.task_activity, contract::TActivityFilter::aftOpen);
  EXPECT_EQ(next_run.selections.helpcall_owner, contract::TOwnerFilter::oftGroup);
  EXPECT_EQ(next_run.selections.helpcall_activity, contract::TActivityFilter::aftAll);
}

TEST_F(DeskServicesTest, FolderAndCategorySelectionsSayWhetherTheyChanged) {
  // Each setter returns true only when the value differs from the current one, and folder 0 is
  // already the current folder.
  EXPECT_FALSE(lists_.SetMessageFolder(0));
  EXPECT_TRUE(lists_.SetMessageFolder(12));
  EXPECT_FALSE(lists_.SetMessageFolder(12));
  // The article category starts at some other value, so -1 counts as a change.
  EXPECT_TRUE(lists_.SetArticleCategory(-1));
  EXPECT_FALSE(lists_.SetArticleCategory(-1));
  EXPECT_EQ(lists_.selections.message_folder, 12);
  // Changing a selection does not load the lists it affects.
  EXPECT_FALSE(lists_.List("refMessages").Model().IsOpen()) << "nothing reloads";
  EXPECT_FALSE(lists_.List("refArticles").Model().IsOpen());
}

}  // namespace
}  // namespace vex::client::testing
