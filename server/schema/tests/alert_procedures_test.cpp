/*
 * Tests the appointment reminder and machine status procedures against the test database.
 * Appointments are inserted at offsets from the present UTC time, qm_AddAppointmentAlerts is run,
 * and the pending reminders are read back as text. qm_UpdateMachineStatus is checked against
 * whether qmAlerts holds rows for the machine.
 */
#include <gtest/gtest.h>

#include "server/schema/procedures.h"
#include "server/schema/tests/test_database.h"

namespace vex::schema::testing {
namespace {

// User 1 lives at UTC (offset 0), user 2 at UTC+5 (offset -300). Appointment times are
// written relative to the present UTC time, as each owner sees it.
constexpr const char* kAppointments = R"(
INSERT INTO qmContacts (Id, FileAs, Email, MobilePhone) OVERRIDING SYSTEM VALUE
  VALUES (1, 'Ann', 'ann@example.com', '+100'), (2, 'Ben', 'ben@example.com', NULL);
INSERT INTO qmUserConfigs (ProfileId, TimeZoneOffset) VALUES (1, 0), (2, -300);
CREATE TEMP VIEW utc_now AS SELECT (now() AT TIME ZONE 'UTC')::timestamp(3) AS t;
)";

class AppointmentAlertsTest : public SchemaTest {
 protected:
  // Every test here starts with the two owners and the utc_now view the appointments are timed
  // from.
  void SetUp() override { Exec(kAppointments); }
  // description is spliced in as SQL text, so callers pass a quoted literal or NULL. The start and
  // end are intervals added to utc_now. With notice 15, starts 5 and 10 minutes ahead are due and
  // one 2 hours ahead is not.
  void AddAppointment(int id, int owner, const char* description, const char* startFromNow,
                      const char* endFromNow, int notice, int reminder = 1) {
    Exec("INSERT INTO qmAppointments (Id, OwnerId, Description, StartDate, EndDate, Notice, Reminder)"
         " OVERRIDING SYSTEM VALUE SELECT " + std::to_string(id) + ", " + std::to_string(owner) + ", " +
         description + ", t + interval '" + startFromNow + "', t + interval '" + endFromNow + "', " +
         std::to_string(notice) + ", " + std::to_string(reminder) + " FROM utc_now");
  }
  // Pending reminders (AlertType 3, no machine, not sent) as "id:description:email:sms" in id
  // order. A NULL description would drop its whole entry from string_agg, so "4::" shows that the
  // procedure stores an empty description.
  std::string Reminders() {
    return Query("SELECT string_agg(ItemId || ':' || ItemDescription || ':' || coalesce(Email, 'NULL')"
                 " || ':' || coalesce(SMS, 'NULL'), ',' ORDER BY ItemId) FROM qmAlerts"
                 " WHERE ItemType = 'qmAppointments' AND AlertType = 3 AND MachineId IS NULL AND Sent = 0");
  }
};

TEST_F(AppointmentAlertsTest, DueAppointmentsGetOneReminderEach) {
  AddAppointment(1, 1, "'Review'", "10 minutes", "1 hour", 15);       // inside its notice
  AddAppointment(2, 1, "'Later'", "2 hours", "3 hours", 15);          // not yet
  AddAppointment(3, 1, "'Silent'", "10 minutes", "1 hour", 15, 0);    // reminder off
  AddAppointment(4, 1, "NULL", "5 minutes", "1 hour", 15);            // without description
  qm_AddAppointmentAlerts(db());
  // The second run adds no second reminder: each due appointment still appears once.
  qm_AddAppointmentAlerts(db());
  EXPECT_EQ(Reminders(), "1:Review:ann@example.com:+100,4::ann@example.com:+100");
}

TEST_F(AppointmentAlertsTest, DueTimeIsTheOwnersLocalTime) {
  // For user 2 local time is UTC + 5 hours: an appointment at UTC + 5h10m is due for him.
  AddAppointment(1, 2, "'Call'", "5 hours 10 minutes", "6 hours", 15);
  // Ann, at offset 0, sees this same start 5h10m away, so it is not due. Ben's local time is
  // UTC+5h, so for him it is 10 minutes away. He has no mobile phone, hence SMS NULL.
  AddAppointment(2, 1, "'Call'", "5 hours 10 minutes", "6 hours", 15);
  qm_AddAppointmentAlerts(db());
  EXPECT_EQ(Reminders(), "1:Call:ben@example.com:NULL");
}

class MachineStatusTest : public SchemaTest {
 protected:
  void SetUp() override {
    // The statuses start opposite to what the alerts imply, so each update must change them.
    Exec("INSERT INTO qmMachines (Id, AlertStatus) OVERRIDING SYSTEM VALUE VALUES (1, 0), (2, 1)");
  }
};

TEST_F(MachineStatusTest, FollowsWhetherTheMachineHasAlerts) {
  Exec("INSERT INTO qmAlerts (MachineId, ItemType, ItemDescription, AlertTimeInfo)"
       " VALUES (1, 'qmMachines', 'PC1', LOCALTIMESTAMP)");
  qm_UpdateMachineStatus(db(), 1);
  qm_UpdateMachineStatus(db(), 2);
  // Machine 1 has an alert and goes from 0 to 1. Machine 2 has none and goes from 1 to 0.
  EXPECT_EQ(Query("SELECT string_agg(Id || ':' || AlertStatus, ',' ORDER BY Id) FROM qmMachines"), "1:1,2:0");
  Exec("DELETE FROM qmAlerts");
  qm_UpdateMachineStatus(db(), 1);
  // Once its alerts are gone, machine 1 drops back to 0.
  EXPECT_EQ(Query("SELECT AlertStatus FROM qmMachines WHERE Id = 1"), "0");
}

}  // namespace
}  // namespace vex::schema::testing
