// The desk's lookups, currency rates, selections and new rows against vexserverd over HTTP on
// loopback: what each loads, reloads and sends, read back from the database.
#include <gtest/gtest.h>

#include <QDateTime>
#include <algorithm>
#include <functional>

#include "client/shell/lists/desk_lookups.h"
#include "client/shell/lists/tests/served_desk.h"
#include "server/service/tests/support/test_cluster.h"
#include "vex/data/errors.h"

namespace vex::client::testing {
namespace {

using service::testing::QueryValue;

// Builds a date value for the calendar setters from lib::EncodeDateTime, with minutes, seconds and
// milliseconds at zero. The hour lets a moment fall inside a day, as 14 does in the calendar test.
double OleDate(int year, int month, int day, int hour = 0) {
  return lib::EncodeDateTime({year, month, day, hour, 0, 0, 0}).value;
}

class DeskOnServerTest : public ServedDeskTest {
 protected:
  // Each test also fails if anything was shown to the user, because prompts_.said collects every
  // message. The message is the joined text.
  ~DeskOnServerTest() override { EXPECT_TRUE(prompts_.said.isEmpty()) << prompts_.said.join("; ").toStdString(); }

  // Runs SQL directly against the server's catalog and returns one value as text. Tests use it
  // both to set up rows and to read back what the client sent.
  static std::string Sql(const std::string& sql) { return QueryValue(server_->Catalog(), sql); }
  // Appends RETURNING Id so an INSERT yields the new row's id, which is parsed with std::stoi.
  static data::Value IdOf(const std::string& insert) { return data::Value(std::stoi(Sql(insert + " RETURNING Id"))); }
  ServerList& List(const std::string& name) { return lists_.List(name); }

  // Built over the test's own lists, so a lookup loads the very lists the test inspects.
  DeskLookups lookups_{lists_};
};

TEST_F(DeskOnServerTest, LookupsGiveTheTextOfTheRowWithTheKey) {
  const data::Value category = IdOf("INSERT INTO qmCategories (Category) VALUES ('Printers')");
  const data::Value machine = IdOf("INSERT INTO qmMachines (MachineName) VALUES ('PC-7')");
  std::int32_t site = 0;
  ASSERT_TRUE(check_(desk_.access.Service().QuickCreateOrganization(desk_.access.Token(), "Head office",
                                                                    contract::TOrganizationFilter::ogtSite, site)));

  // Each case pairs a lookup with a key and the text it must give. A Null key and the absent id
  // 999999 must both give an empty string.
  struct Case {
    const char* name;
    std::function<std::string(const data::Value&)> lookup;
    data::Value key;
    std::string text;
  };
  const auto category_name = [this](const data::Value& id) { return lookups_.CategoryName(id); };
  const auto machine_name = [this](const data::Value& id) { return lookups_.MachineName(id); };
  const auto site_name = [this](const data::Value& id) { return lookups_.ListedText("refSites", id, "Description"); };
  const auto provider_name = [this](const data::Value& id) {
    return lookups_.ListedText("refServicors", id, "Description");
  };
  for (const Case& c :
       {Case{"category", category_name, category, "Printers"}, Case{"category of a Null key", category_name, {}, ""},
        Case{"missing category", category_name, data::Value(999999), ""},
        Case{"machine", machine_name, machine, "PC-7"}, Case{"machine of a Null key", machine_name, {}, ""},
        Case{"missing machine", machine_name, data::Value(999999), ""},
        Case{"site", site_name, data::Value(site), "Head office"},
        Case{"missing site", site_name, data::Value(999999), ""},
        Case{"service provider of a Null key", provider_name, {}, ""}}) {
    EXPECT_EQ(c.lookup(c.key), c.text) << c.name;
  }
  // No step of the test opens these lists, so they count as open only if the lookups loaded them.
  for (const char* list : {"refCategories", "refMachineList", "refSites", "refServicors"})
    EXPECT_TRUE(List(list).Model().IsOpen()) << list << " loaded by the lookup";
}

TEST_F(DeskOnServerTest, NetworkFilterReloadsOnlyTheListItNames) {
  ListTableModel& connections = List("refConnections").Model();
  ListTableModel& disconnected = List("refDisconnected").Model();
  // 0 is the filter already held, so setting it again must load nothing.
  lists_.SetNetworkFilter(0);
  EXPECT_FALSE(connections.IsOpen()) << "the id already held reloads nothing";
  // -2 is expected to load the disconnected list only.
  lists_.SetNetworkFilter(-2);
  EXPECT_TRUE(disconnected.IsOpen());
  EXPECT_FALSE(connections.IsOpen());
  disconnected.Close();
  // Setting the same -2 again reloads nothing, even though the list was closed in between.
  lists_.SetNetworkFilter(-2);
  EXPECT_FALSE(disconnected.IsOpen());
  // A new positive id is expected to load the connections list only.
  lists_.SetNetworkFilter(5);
  EXPECT_TRUE(connections.IsOpen());
  EXPECT_FALSE(disconnected.IsOpen());
}

TEST_F(DeskOnServerTest, DefaultExchangeIsFoundChangedAddedAndLeftAlone) {
  Sql("INSERT INTO qmCurrencies (Description, Abbreviation, DefaultExchange) VALUES ('Euro', 'EUR', 0.9), "
      "('Pound', 'GBP', 0.8)");
  const auto stored = [](const std::string& abbreviation) {
    return Sql("SELECT string_agg(DefaultExchange::text, ',') FROM qmCurrencies WHERE Abbreviation = '" + abbreviation +
               "'");
  };
  // "eur" finds "EUR", and asking is enough to load the currency list.
  EXPECT_EQ(lookups_.DefaultExchange("eur"), data::Value(0.9))
      << "found without regard to case, the list loaded for it";
  // An unknown abbreviation gives no value at all, which differs from a Null value.
  EXPECT_EQ(lookups_.DefaultExchange("JPY"), std::nullopt);

  lookups_.SetDefaultExchange("Eur", data::Value(0.95));
  EXPECT_EQ(stored("EUR"), "0.95");

  // The database changes behind the list's back, so the list still holds 0.8. Setting 0.8 then
  // sends nothing, and the stored 0.7 stays.
  Sql("UPDATE qmCurrencies SET DefaultExchange = 0.7 WHERE Abbreviation = 'GBP'");
  lookups_.SetDefaultExchange("GBP", data::Value(0.8));
  EXPECT_EQ(stored("GBP"), "0.7") << "the rate the list holds already: nothing is sent";

  // An unknown abbreviation adds a new row. The integer 150 reads back from the list as the double
  // 150.0.
  lookups_.SetDefaultExchange("JPY", data::Value(150));
  EXPECT_EQ(stored("JPY"), "150");
  EXPECT_EQ(lookups_.DefaultExchange("JPY"), data::Value(150.0));

  // A Null rate and a blank abbreviation add nothing. The count stays at three: EUR, GBP and JPY.
  lookups_.SetDefaultExchange("CHF", {});
  lookups_.SetDefaultExchange("  ", data::Value(2.0));
  EXPECT_EQ(Sql("SELECT count(*) FROM qmCurrencies"), "3");
  EXPECT_FALSE(List("refCurrencies").Model().IsEditing());
  // Row 2 is the JPY row added last. A positive id shows it now carries the server's id.
  EXPECT_GT(List("refCurrencies").Model().Value(2, "Id").AsInt32(), 0) << "the server's id replaced the temporary one";
}

// A new monitor takes the schedule of the table's defaults, not the database's; a required field
// left empty is refused before anything is sent, and the stored row's id comes back.
TEST_F(DeskOnServerTest, NewMonitorTakesItsDefaultsAndNeedsItsRequiredFields) {
  const data::Value network = IdOf("INSERT INTO qmNetworks (Description) VALUES ('Office')");
  ServerList& monitors = List("refMonitors");
  ASSERT_TRUE(monitors.Subscriber().EnsureLoaded());
  ListTableModel& model = monitors.Model();
  monitors.AppendNew();
  const int row = model.CurrentRow();
  // These values come from MonitorRules, not from the database. AuditPeriod and MachineName are
  // required but start Null.
  for (auto [field, value] : {std::pair<const char*, data::Value>{"TimeZoneOffset", 0},
                              {"AuditNetwork", true},
                              {"ScanNew", true},
                              {"ScanMon", 0},
                              {"MonStart", 0},
                              {"WedStop", 24},
                              {"SunStop", 24},
                              {"ThreadMax", 1},
                              {"AuditPeriod", {}},
                              {"MachineName", {}}}) {
    EXPECT_EQ(model.Value(row, field), value) << field;
  }
  // AppendNew gave the Null integer key a temporary id, which is negative here.
  EXPECT_LT(model.Value(row, "Id").AsInt32(), 0) << "a temporary id";

  ASSERT_TRUE(model.setData(model.index(row, model.FieldColumn("NetworkId")), network.AsInt32()));
  ASSERT_TRUE(model.setData(model.index(row, model.FieldColumn("AuditPeriod")), 30));
  // MachineName is required and still Null, so posting throws a DataError. The database check
  // below shows that nothing was stored.
  try {
    monitors.ApplyUpdates();
    ADD_FAILURE() << "a monitor without a machine name was posted";
  } catch (const data::DataError& error) {
    EXPECT_EQ(std::string(error.what()), "The field MachineName needs a value.");
  }
  // The row keeps its insert state, so what was typed can be corrected and posted again.
  EXPECT_EQ(model.State(), EditState::kInsert) << "nothing typed is lost";
  EXPECT_EQ(Sql("SELECT count(*) FROM qmMonitors"), "0");

  ASSERT_TRUE(model.setData(model.index(row, model.FieldColumn("MachineName")), QString("MON-1")));
  ASSERT_TRUE(monitors.ApplyUpdates());
  // The stored row carries the defaults. Its Id equals the one the model now holds, so the
  // temporary id was replaced.
  EXPECT_EQ(Sql("SELECT ThreadMax || ',' || WedStop || ',' || AuditNetwork || ',' || Id FROM qmMonitors"),
            "1,24,1," + std::to_string(model.Value(row, "Id").AsInt32()));
}

TEST_F(DeskOnServerTest, NewHelpcallTakesItsDefaults) {
  ServerList& calls = List("refHelpcalls");
  ASSERT_TRUE(calls.Subscriber().EnsureLoaded());
  ListTableModel& model = calls.Model();
  calls.AppendNew();
  const int row = model.CurrentRow();
  // Only Subject and DateOpened are typed. Status 0, Priority 3, ResponseRequired and
  // PreferedResponseMethod 0 come from the rules for refHelpcalls.
  ASSERT_TRUE(model.setData(model.index(row, model.FieldColumn("Subject")), QString("Printer jam")));
  ASSERT_TRUE(
      model.setData(model.index(row, model.FieldColumn("DateOpened")), QDateTime(QDate(2030, 1, 2), QTime(8, 0))));
  ASSERT_TRUE(calls.ApplyUpdates());
  EXPECT_EQ(Sql("SELECT Status || ',' || Priority || ',' || ResponseRequired || ',' || PreferedResponseMethod "
                "FROM qmHelpcalls WHERE Subject = 'Printer jam'"),
            "0,3,1,0");
}

TEST_F(DeskOnServerTest, CalendarOriginReloadsTheAppointmentsOnlyWhenItChanges) {
  const std::string owner = Sql("SELECT Id FROM qmUsers WHERE UserName = '" + std::string(kAdmin) + "'");
  // Four appointments: two on March 10, one at midnight starting March 11, and one on May 2.
  Sql("INSERT INTO qmAppointments (OwnerId, Description, StartDate, EndDate) VALUES "
      "(" +
      owner +
      ", 'Early', '2030-03-10 09:00', '2030-03-10 10:00'), "
      "(" +
      owner +
      ", 'Late', '2030-03-10 23:30', '2030-03-10 23:45'), "
      "(" +
      owner +
      ", 'Next day', '2030-03-11 00:00', '2030-03-11 01:00'), "
      "(" +
      owner + ", 'Two months on', '2030-05-02 09:00', '2030-05-02 10:00')");
  ListTableModel& appointments = List("refAppointments").Model();
  lists_.SetCalendarOrigin(OleDate(2030, 3, 1));
  ASSERT_TRUE(appointments.IsOpen());
  // With an origin of March 1, the expected load runs to the end of April. That leaves out the May
  // appointment and gives 3 rows.
  EXPECT_EQ(appointments.rowCount(), 3) << "to the end of the next month";
  appointments.Close();
  // An unchanged origin must not reload, so the list stays closed.
  lists_.SetCalendarOrigin(OleDate(2030, 3, 1));
  EXPECT_FALSE(appointments.IsOpen()) << "the same origin reloads nothing";
  // A different origin reloads, even though the range it covers is nearly the same.
  lists_.SetCalendarOrigin(OleDate(2030, 2, 23));
  ASSERT_TRUE(appointments.IsOpen());

  // At 14:00 on March 10 the day's appointments are Early and Late, not the one starting at
  // midnight on the 11th.
  lists_.SetCalendarDate(OleDate(2030, 3, 10, 14));
  std::vector<std::string> day;
  for (int row : lists_.CalendarDayAppointments()) day.push_back(appointments.Value(row, "Description").AsString());
  // Sorted before comparing, since the test does not assert the order of the rows returned.
  std::sort(day.begin(), day.end());
  EXPECT_EQ(day, (std::vector<std::string>{"Early", "Late"}));
}

}  // namespace
}  // namespace vex::client::testing
