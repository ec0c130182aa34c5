/*
 * Fills a test catalog with a small office through plain SQL run by QueryValue. Every "$admin" in
 * a statement becomes the smallest profile id in qmUserConfigs. Ids returned by RETURNING are
 * spliced into later statements, so the order of the statements matters. Rows are linked to
 * earlier rows: users to contacts, machines to an organization and a network, devices to machines,
 * alerts to devices, and tasks to a project and its users.
 */
#include "client/shell/pages/tests/sample_desk.h"

#include "server/service/tests/support/test_cluster.h"

namespace vex::client::testing {

void AddSampleDesk(const std::string& catalog) {
  using service::testing::QueryValue;
  const std::string admin = QueryValue(catalog, "SELECT min(ProfileId) FROM qmUserConfigs");
  const auto sql = [&](std::string text) {
    // Each pass searches again from the start and replaces the six characters of "$admin". With an
    // admin id of 1, "VALUES ($admin," becomes "VALUES (1,".
    for (std::size_t at = text.find("$admin"); at != std::string::npos; at = text.find("$admin")) text.replace(at, 6, admin);
    return QueryValue(catalog, text);
  };
  // The user config row below takes this contact's id as its ProfileId, so the user's profile is
  // this contact.
  const std::string ann = sql("INSERT INTO qmContacts (OwnerId, FileAs, FirstName, LastName, JobTitle, Email, WorkPhone) "
                              "VALUES ($admin, 'Baker, Ann', 'Ann', 'Baker', 'Technician', 'ann.baker@example.org', "
                              "'555-0101') RETURNING Id");
  sql("INSERT INTO qmUserConfigs (ProfileId, UserName) VALUES (" + ann + ", 'abaker')");
  const std::string carl = sql("INSERT INTO qmContacts (OwnerId, FileAs, FirstName, LastName, JobTitle, Email, WorkPhone) "
                               "VALUES ($admin, 'Reyes, Carl', 'Carl', 'Reyes', 'Network engineer', 'carl.reyes@example.org', "
                               "'555-0102') RETURNING Id");
  sql("INSERT INTO qmUserConfigs (ProfileId, UserName) VALUES (" + carl + ", 'creyes')");
  sql("INSERT INTO qmGroups (GroupName) VALUES ('First line'), ('Network team')");

  // This organization is customer, vendor, publisher and managed site at once. Its id serves below
  // as the machines' location, the spare parts' location and vendor, and the software's publisher.
  const std::string acme = sql("INSERT INTO qmOrganizations (OwnerId, IsCustomer, IsVendor, IsPublisher, IsManagedSite, "
                               "Description, GeneralEmail, GeneralPhone) VALUES ($admin, 1, 1, 1, 1, 'Acme Supplies', "
                               "'info@acme.example.org', '555-0200') RETURNING Id");
  sql("INSERT INTO qmOrganizations (OwnerId, IsCustomer, Description, GeneralEmail, GeneralPhone) VALUES "
      "($admin, 1, 'Northwind Traders', 'desk@northwind.example.org', '555-0300')");
  // These contacts name their organization as text, not as an organization id.
  sql("INSERT INTO qmContacts (OwnerId, IsCustomer, FileAs, FirstName, LastName, Organization, Email, WorkPhone, "
      "MobilePhone) VALUES ($admin, 1, 'Fox, Eve', 'Eve', 'Fox', 'Northwind Traders', 'eve.fox@example.org', '555-0310', "
      "'555-0311'), ($admin, 1, 'Smith, John', 'John', 'Smith', 'Acme Supplies', 'john.smith@example.org', '555-0210', "
      "NULL), ($admin, 1, 'Smithers, Wayne', 'Wayne', 'Smithers', 'Acme Supplies', 'wayne@example.org', '555-0211', NULL)");

  const std::string network = sql("INSERT INTO qmNetworks (OwnerId, Description, RemoteName, NetType) VALUES "
                                  "($admin, 'Head office LAN', 'HEADOFFICE', 0) RETURNING Id");
  // The row number n drives the tag, the user name and LastAudited. For n = 3 that gives 'PC-3',
  // 'user3' and three days after the base time.
  sql("INSERT INTO qmMachines (MachineName, OperatingSystem, AlertStatus, AlertLevel, Make, Model, Tag, UserName, "
      "LastAudited, LocationId) SELECT name, os, status, 0, 'Contoso', 'Desk 5', 'PC-' || n, 'user' || n, "
      "timestamp '2026-03-02 09:00' + n * interval '1 day', " + acme + " FROM (VALUES "
      "(1, 'FRONTDESK-PC', 'Debian GNU/Linux 12', 0), (2, 'ACCOUNTS-01', 'Debian GNU/Linux 12', 1), "
      "(3, 'ACCOUNTS-02', 'Ubuntu 24.04 LTS', 0), (4, 'PRINT-SERVER', 'Debian GNU/Linux 11', 0), "
      "(5, 'LAPTOP-EVE', 'Fedora 40', 1), (6, 'WAREHOUSE-PC', 'Debian GNU/Linux 12', 0)) v(n, name, os, status)");
  // Four of the six machines join the network, each under its lowercased name plus a domain. Three
  // of them get distinct non-zero Status values; the others get 0.
  sql("INSERT INTO qmNetworkMachines (NetworkId, MachineId, RemoteName, AlertLevel, Status) SELECT " + network +
      ", Id, lower(MachineName) || '.office.example.org', 0, CASE MachineName WHEN 'ACCOUNTS-01' THEN 5 "
      "WHEN 'ACCOUNTS-02' THEN -2147024891 WHEN 'PRINT-SERVER' THEN 100 ELSE 0 END FROM qmMachines "
      "WHERE MachineName <> 'WAREHOUSE-PC' AND MachineName <> 'LAPTOP-EVE'");
  sql("INSERT INTO qmPNPDevices (DeviceType, Description, MachineId, Make, Model, IsAudited) SELECT 'qmPNPDevices', "
      "'Network printer on ' || MachineName, Id, 'Contoso', 'LaserJet', 1 FROM qmMachines");
  // Each device with a machine gets alerts of types 1, 2 and 36, timed t hours after the base. At
  // this point that covers the six devices just inserted, giving 18 alerts.
  sql("INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertType, AlertTimeInfo, Sent) "
      "SELECT d.MachineId, d.Id, 'qmPNPDevices', d.Description, t, timestamp '2026-03-10 08:00' + t * interval '1 hour', "
      "0 FROM qmPNPDevices d CROSS JOIN (VALUES (1), (2), (36)) v(t) WHERE d.MachineId IS NOT NULL");
  // These spare parts have no MachineId. They are inserted after the alerts, so they carry none.
  // Some have a null location or vendor.
  sql("INSERT INTO qmPNPDevices (DeviceType, Description, LocationId, VendorId, Make, Model, SerialNumber, IsAudited) "
      "VALUES ('qmDisks', '2 TB hard disk', " + acme + ", " + acme + ", 'Seagate', 'Barracuda', 'SG-1001', 0), "
      "('qmNetworkAdapters', 'Gigabit network card', " + acme + ", " + acme + ", 'Intel', 'I210', 'IN-2002', 0), "
      "('qmVideoControllers', 'Graphics card', " + acme + ", NULL, 'AMD', 'Radeon', 'AM-3003', 0), "
      "('qmProcessors', 'Spare processor', NULL, NULL, 'Intel', 'Core i5', 'IC-4004', 0)");
  sql("INSERT INTO qmSoftware (Product, PublisherId, Version, Platform) VALUES ('Office suite', " + acme +
      ", '2024', 'Linux'), ('Backup agent', " + acme + ", '7.2', 'Linux'), ('Photo editor', NULL, '3.0', 'Linux')");
  sql("INSERT INTO qmMiscellany (OwnerId, Description, Total, Threshhold) VALUES ($admin, 'USB keyboards', 12, 3), "
      "($admin, 'Toner cartridges', 40, 10), ($admin, 'Projector', 2, 1)");

  const std::string project = sql("INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES ($admin, 1, "
                                  "'Office move') RETURNING Id");
  sql("INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES ($admin, 1, 'Printer refresh')");
  // Dates are relative to current_date so the tasks stay current; the second task fell due
  // yesterday.
  sql("INSERT INTO qmTasks (OwnerId, AssignedToId, Description, ProjectId, IsPublic, Priority, StartDate, DueDate, "
      "Completed, Notes, Revised, ElapsedTime) VALUES "
      "($admin, $admin, 'Book the removal van', " + project + ", 1, 2, current_date - 3, current_date + 4, 0, "
      "'Two vans for the Friday; the lift at the new site takes 800 kg.', 480, 60), "
      "($admin, " + ann + ", 'Label the network cables', " + project + ", 1, 3, current_date - 1, current_date - 1, 0, "
      "'Blue labels for the data ports, red for the phones.', 240, 0), "
      "($admin, " + carl + ", 'Move the print server', " + project + ", 1, 1, current_date, current_date + 7, 0, NULL, "
      "120, 0)");

  // Each n from 1 to 24 gives a call opened n times five hours ago. The assignee cycles with n %
  // 3: none, the admin, then the first technician contact's user. For n = 4 that is the admin, the
  // fifth subject, status 0, priority 4 and the second customer with its company.
  sql("INSERT INTO qmHelpcalls (OwnerId, DateOpened, AssignedToId, Subject, Status, Priority, CustomerName, "
      "CustomerCompany, CustomerEmail, ResponseRequired, PreferedResponseMethod) SELECT $admin, now() - n * interval "
      "'5 hours', CASE n % 3 WHEN 0 THEN NULL WHEN 1 THEN $admin ELSE " + ann + " END, (ARRAY['Printer offline', "
      "'Cannot reach the file share', 'New starter laptop', 'Toner low on floor 2', 'VPN drops every hour'])[n % 5 + 1], "
      "(ARRAY[0, 2, 3, 4])[n % 4 + 1], n % 7, (ARRAY['Eve Fox', 'John Smith', 'Wayne Smithers'])[n % 3 + 1], "
      "(ARRAY['Northwind Traders', 'Acme Supplies', 'Acme Supplies'])[n % 3 + 1], 'caller' || n || '@example.org', 1, "
      "n % 2 FROM generate_series(1, 24) n");
  // Even-numbered messages point at the help call min(Id) + n. Messages with n below 3 get status
  // 0 and the rest status 1.
  sql("INSERT INTO qmMessages (OwnerId, FolderId, HelpcallId, DateSent, DateReceived, Sender, Recipients, Subject, "
      "Status, Priority, Organization) SELECT $admin, -1, CASE WHEN n % 2 = 0 THEN (SELECT min(Id) + n FROM qmHelpcalls) "
      "END, now() - n * interval '7 hours', now() - n * interval '7 hours', (ARRAY['eve.fox@example.org', "
      "'john.smith@example.org', 'wayne@example.org'])[n % 3 + 1], 'helpdesk@example.org', (ARRAY['Printer still "
      "offline', 'Thanks for the new laptop', 'Share permissions', 'Question about the VPN'])[n % 4 + 1], "
      "CASE WHEN n < 3 THEN 0 ELSE 1 END, 2, 'Acme Supplies' FROM generate_series(1, 8) n");
  // Three articles posted at different ages, so they sort apart by DatePosted.
  sql("INSERT INTO qmArticles (OwnerId, CategoryId, DatePosted, Subject, Question, Article) VALUES "
      "($admin, -1, now() - interval '2 days', 'How to clear a paper jam', 'The printer says paper jam.', 'Open tray 2.'), "
      "($admin, -1, now(), 'Connecting to the VPN from home', 'How do I connect?', 'Start the VPN client.'), "
      "($admin, -1, now() - interval '9 days', 'Resetting your password', 'I forgot my password.', 'Ask the desk.')");
}

}  // namespace vex::client::testing
