/*
 * Checks the three merge procedures, qm_MergeHelpcalls, qm_MergeOrganizations and
 * qm_MergeSoftware. Each is called with a connection, the Id to merge away and the target Id, and
 * returns a MergeResult whose returnValue and message the tests read. Each fixture class loads its
 * rows in SetUp through Exec, and the tests compare Query text, with columns joined by | and rows
 * by ;. The parameterised RefusedMergeTest loads a fixture itself and requires the same query to
 * read identically before and after a merge that does nothing or is refused. Two further tests
 * make a merge fail through an injected trigger, and run one inside a transaction the caller
 * opened.
 */
#include <gtest/gtest.h>

#include "server/schema/procedures.h"
#include "server/schema/tests/test_database.h"
#include "vex/data/errors.h"

namespace vex::schema::testing {
namespace {

// Help calls 10000 (of ann@example.org) and 10001 with a message each and links both ways; 10002
// is archived.
constexpr const char* kHelpcalls = R"(
INSERT INTO qmHelpcalls (Id, Subject, IsArchived, CustomerEmail) OVERRIDING SYSTEM VALUE
  VALUES (10000, 'First', 0, 'ann@example.org'), (10001, 'Second', 0, NULL), (10002, 'Old', 1, NULL);
INSERT INTO qmMessages (Id, HelpcallId) OVERRIDING SYSTEM VALUE VALUES (1, 10000), (2, 10001);
SELECT setval(pg_get_serial_sequence('qmMessages', 'id'), 2);
INSERT INTO qmReferences (ItemId, ItemType, RefId, RefType) VALUES
  (10000, 'qmHelpcalls', 7, 'qmTasks'), (7, 'qmTasks', 10000, 'qmHelpcalls');
)";

// Four columns: the help call Ids left, Id:HelpcallId per message, ItemId>RefId per link, and
// HelpcallId>MergedIntoId per merge record. With no merge yet, the last column is NULL.
constexpr const char* kHelpcallState =
    "SELECT (SELECT string_agg(Id::text, ',' ORDER BY Id) FROM qmHelpcalls),"
    " (SELECT string_agg(Id || ':' || HelpcallId, ',' ORDER BY Id) FROM qmMessages),"
    " (SELECT string_agg(ItemId || '>' || RefId, ',' ORDER BY Id) FROM qmReferences),"
    " (SELECT string_agg(HelpcallId || '>' || MergedIntoId, ',' ORDER BY HelpcallId) FROM qmHelpcallMerges)";

class MergeHelpcallsTest : public SchemaTest {
 protected:
  void SetUp() override { Exec(kHelpcalls); }
};

TEST_F(MergeHelpcallsTest, MovesMessagesAndLinksThenDeletesTheCall) {
  // Merges help call 10000 away into 10001.
  const MergeResult result = qm_MergeHelpcalls(db(), 10000, 10001);
  EXPECT_EQ(result.returnValue, 0);
  // Call 10000 is gone, its message 1 and both links now name 10001, and one merge record is
  // written. A new message 3 is also added on 10001. It gets Id 3 because the explicit Ids 1 and 2
  // in kHelpcalls do not advance the identity sequence, so the setval there puts it at 2.
  EXPECT_EQ(Query(kHelpcallState), "10001,10002|1:10001,2:10001,3:10001|10001>7,7>10001|10000>10001");
  // The added message's subject is built from the merged call's Id and subject.
  EXPECT_EQ(Query("SELECT Subject FROM qmMessages WHERE Id = 3"), "Merged help call 10000: First");
  // Merged on, the target takes the calls merged into it along, each with its customer.
  EXPECT_EQ(qm_MergeHelpcalls(db(), 10001, 10003).returnValue, 1);  // there is no 10003
  // With 10003 present, the same merge that just answered 1 now succeeds.
  Exec("INSERT INTO qmHelpcalls (Id, Subject) OVERRIDING SYSTEM VALUE VALUES (10003, 'Third')");
  EXPECT_EQ(qm_MergeHelpcalls(db(), 10001, 10003).returnValue, 0);
  // Both records now point at 10003, and each keeps the CustomerEmail it carried: ann's for 10000,
  // and none (shown as -) for 10001.
  EXPECT_EQ(Query("SELECT string_agg(HelpcallId || '>' || MergedIntoId || ' ' || coalesce(CustomerEmail, '-'), ','"
                  " ORDER BY HelpcallId) FROM qmHelpcallMerges"),
            "10000>10003 ann@example.org,10001>10003 -");
}

// Organisation 1 "Acme" (service provider, alias "ACME Corp") merges into 2 "Acme Inc"
// (publisher); 3 has no name; 4 is archived. Each kind of reference names organisation 1.
constexpr const char* kOrganizations = R"(
INSERT INTO qmOrganizations (Id, Description, IsServiceProvider, IsPublisher, IsArchived) OVERRIDING SYSTEM VALUE
  VALUES (1, 'Acme', 1, 0, 0), (2, 'Acme Inc', 0, 1, 0), (3, NULL, 0, 0, 0), (4, 'Gone', 0, 0, 1);
INSERT INTO qmAliases (AliasType, AliasDescription, ItemId) VALUES ('qmOrganizations', 'ACME Corp', 1);
INSERT INTO qmContacts (Id, FileAs, Organization) OVERRIDING SYSTEM VALUE VALUES (1, 'Ann', 'Acme');
INSERT INTO qmUserConfigs (ProfileId, SiteId) VALUES (1, 1);
INSERT INTO qmMachines (Id, LocationId, VendorId, CustomerId, CustomerType) OVERRIDING SYSTEM VALUE
  VALUES (1, 1, 1, 1, 'qmOrganizations');
INSERT INTO qmSoftware (Id, Product, PublisherId) OVERRIDING SYSTEM VALUE VALUES (1, 'Editor', 1);
INSERT INTO qmSoftwareAliases (Id, AliasType, Product, Version, Publisher, ItemId)
  VALUES (1, 'qmSoftware', 'Edit', '1', 'Acme', 1);
INSERT INTO qmSoftwareItems (SoftwareId, LocationId, VendorId) VALUES (1, 1, 1);
INSERT INTO qmHelpcalls (Id, CustomerId, CustomerType) OVERRIDING SYSTEM VALUE
  VALUES (10000, 1, 'qmOrganizations');
INSERT INTO qmHelpcallMerges (HelpcallId, MergedIntoId, CustomerId, CustomerType)
  VALUES (9999, 10000, 1, 'qmOrganizations');
INSERT INTO qmReferences (ItemId, ItemType, RefId, RefType) VALUES (1, 'qmOrganizations', 1, 'qmOrganizations');
)";

// One column per kind of reference to organisation 1 in kOrganizations, so every Id reads 1 before
// a merge. The last two columns are the name texts on the contact and the software alias.
constexpr const char* kReferencesToOrganizations =
    "SELECT (SELECT SiteId FROM qmUserConfigs),"
    " (SELECT LocationId || '/' || VendorId || '/' || CustomerId FROM qmMachines),"
    " (SELECT PublisherId FROM qmSoftware),"
    " (SELECT LocationId || '/' || VendorId FROM qmSoftwareItems),"
    " (SELECT CustomerId FROM qmHelpcalls) || '/' || (SELECT CustomerId FROM qmHelpcallMerges),"
    " (SELECT ItemId || '/' || RefId FROM qmReferences),"
    " (SELECT Organization FROM qmContacts), (SELECT Publisher FROM qmSoftwareAliases)";

class MergeOrganizationsTest : public SchemaTest {
 protected:
  void SetUp() override { Exec(kOrganizations); }
};

TEST_F(MergeOrganizationsTest, MovesEveryReferenceToTheTarget) {
  // Merging 1 into 2 answers 0.
  EXPECT_EQ(qm_MergeOrganizations(db(), 1, 2).returnValue, 0);
  // Every Id reference becomes 2, and both name texts take the target's description.
  EXPECT_EQ(Query(kReferencesToOrganizations), "2|2/2/2|2|2/2|2/2|2/2|Acme Inc|Acme Inc");
  // Only the source row is deleted; 3 and 4 stay.
  EXPECT_EQ(Query("SELECT string_agg(Id::text, ',' ORDER BY Id) FROM qmOrganizations"), "2,3,4");
}

TEST_F(MergeOrganizationsTest, TargetTakesRolesAndKeepsBothNamesAsAliases) {
  qm_MergeOrganizations(db(), 1, 2);
  // The target gains the source's service-provider flag and keeps its own publisher flag.
  EXPECT_EQ(Query("SELECT IsServiceProvider, IsPublisher FROM qmOrganizations WHERE Id = 2"), "1|1");
  // The source's name Acme becomes an alias of 2, and its existing alias moves along.
  EXPECT_EQ(Query("SELECT string_agg(AliasDescription || '>' || ItemId, ',' ORDER BY AliasDescription)"
                  " FROM qmAliases"),
            "Acme>2,ACME Corp>2");
}

TEST_F(MergeOrganizationsTest, IntoNamelessTargetStillMerges) {
  EXPECT_EQ(qm_MergeOrganizations(db(), 1, 3).returnValue, 0);
  // A target with no description still receives the merge.
  EXPECT_EQ(Query("SELECT string_agg(Id::text, ',' ORDER BY Id) FROM qmOrganizations"), "2,3,4");
  // References move to 3, but the contact's Organization text stays Acme, as the target has no
  // name to write.
  EXPECT_EQ(Query("SELECT (SELECT SiteId FROM qmUserConfigs), (SELECT Organization FROM qmContacts),"
                  " (SELECT string_agg(AliasDescription || '>' || ItemId, ',' ORDER BY AliasDescription)"
                  " FROM qmAliases)"),
            "3|Acme|Acme>3,ACME Corp>3");
}

TEST_F(MergeOrganizationsTest, FailureLeavesEverythingAsItWas) {
  // Any delete on qmOrganizations now raises, so the merge fails at its delete step.
  Exec("CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS"
       " $$ BEGIN RAISE EXCEPTION 'refused'; END $$;"
       " CREATE TRIGGER refuse BEFORE DELETE ON qmOrganizations FOR EACH ROW EXECUTE FUNCTION refuse()");
  // The failure reaches the caller as data::DatabaseError.
  EXPECT_THROW(qm_MergeOrganizations(db(), 1, 2), data::DatabaseError);
  // Every reference still names 1, so the updates made before the delete were undone with it.
  EXPECT_EQ(Query(kReferencesToOrganizations), "1|1/1/1|1|1/1|1/1|1/1|Acme|Acme");
  // The alias the merge would have added is gone as well.
  EXPECT_EQ(Query("SELECT count(*) FROM qmAliases"), "1");
}

// Product 1 (Editor 1.0 by Acme, alias "Edit") merges into product 2; 3 is archived and
// holds alias 9, which spells product 1's names in other case.
constexpr const char* kSoftware = R"(
INSERT INTO qmOrganizations (Id, Description) OVERRIDING SYSTEM VALUE VALUES (1, 'Acme');
INSERT INTO qmSoftware (Id, Product, Version, PublisherId, IsArchived) OVERRIDING SYSTEM VALUE
  VALUES (1, 'Editor', '1.0', 1, 0), (2, 'Editor Pro', '2.0', NULL, 0), (3, 'Old', NULL, NULL, 1);
INSERT INTO qmSoftwareAliases (Id, AliasType, Product, Version, Publisher, ItemId)
  VALUES (4, 'qmSoftware', 'Edit', '', '', 1), (9, 'qmSoftware', 'EDITOR', '1.0', 'ACME', 3);
INSERT INTO qmSoftwareItems (Id, SoftwareId, Type) OVERRIDING SYSTEM VALUE VALUES (1, 1, 0), (2, 1, 3);
INSERT INTO qmMachines (Id) OVERRIDING SYSTEM VALUE VALUES (1);
INSERT INTO qmMachinesSoftware (Id, MachineId, SoftwareId) OVERRIDING SYSTEM VALUE VALUES (1, 1, 1);
)";

// Four columns: product Ids, Id:Product:ItemId per alias, SoftwareId per item, and the
// installation's SoftwareId.
constexpr const char* kSoftwareState =
    "SELECT (SELECT string_agg(Id::text, ',' ORDER BY Id) FROM qmSoftware),"
    " (SELECT string_agg(Id || ':' || Product || ':' || ItemId, ',' ORDER BY Id) FROM qmSoftwareAliases),"
    " (SELECT string_agg(SoftwareId::text, ',' ORDER BY Id) FROM qmSoftwareItems),"
    " (SELECT SoftwareId FROM qmMachinesSoftware)";

class MergeSoftwareTest : public SchemaTest {
 protected:
  void SetUp() override { Exec(kSoftware); }
};

TEST_F(MergeSoftwareTest, OldNamesBecomeAliasAndEverythingMoves) {
  // Merges product 1 into 2.
  EXPECT_EQ(qm_MergeSoftware(db(), 1, 2).returnValue, 0);
  // Alias 5 records product 1's Product, Version and its publisher's description, and alias 4
  // moves to 2. Alias 9 on archived product 3, which spelt those names in other case, is no longer
  // listed.
  EXPECT_EQ(Query("SELECT Id, Product, Version, Publisher, ItemId FROM qmSoftwareAliases ORDER BY Id"),
            "4|Edit|||2;5|Editor|1.0|Acme|2");
  // Product 1 is gone, and both items and the installation now point at 2.
  EXPECT_EQ(Query(kSoftwareState), "2,3|4:Edit:2,5:Editor:2|2,2|2");
}

TEST_F(MergeSoftwareTest, InsideCallersTransactionLeavesItOpen) {
  // Opens a transaction before the merge.
  Exec("BEGIN");
  qm_MergeSoftware(db(), 1, 2);
  // Count 3 after the rollback shows the merge ran inside the caller's transaction without
  // committing it.
  Exec("ROLLBACK");
  EXPECT_EQ(Query("SELECT count(*) FROM qmSoftware"), "3");
}

// A merge into itself does nothing; one into a missing or archived target answers 1 with its
// message and changes nothing.
struct RefusedMerge {
  std::string name;
  const char* fixture;
  // Which of the three procedures the case calls; all share this signature.
  MergeResult (*merge)(data::Connection&, int, int);
  int aId;
  int aMergeId;
  // The expected message; when it is empty, the expected returnValue is 0 instead of 1.
  std::string message;  // empty: answered 0
  // The query read before and after the merge; the two results must match.
  const char* state;
};

// Lets gtest print a parameter by its name alone.
void PrintTo(const RefusedMerge& merge, std::ostream* out) { *out << merge.name; }

class RefusedMergeTest : public SchemaTest, public ::testing::WithParamInterface<RefusedMerge> {};

TEST_P(RefusedMergeTest, ChangesNothing) {
  const RefusedMerge& refused = GetParam();
  Exec(refused.fixture);
  // Taken after the fixture, so the comparison covers only what the merge might change.
  const std::string before = Query(refused.state);
  const MergeResult result = refused.merge(db(), refused.aId, refused.aMergeId);
  EXPECT_EQ(result.returnValue, refused.message.empty() ? 0 : 1);
  EXPECT_EQ(result.message, refused.message);
  EXPECT_EQ(Query(refused.state), before);
}

// A merge into itself, and one from the missing product 42, answer 0 with no message. Archived or
// absent targets answer 1 with their message. In every case the state query is unchanged.
INSTANTIATE_TEST_SUITE_P(
    Merges, RefusedMergeTest,
    ::testing::Values(
        RefusedMerge{"HelpcallIntoItself", kHelpcalls, qm_MergeHelpcalls, 10000, 10000, "", kHelpcallState},
        RefusedMerge{"HelpcallIntoArchived", kHelpcalls, qm_MergeHelpcalls, 10000, 10002,
                     "Unable to merge helpcalls - merge target does not exist.", kHelpcallState},
        RefusedMerge{"HelpcallIntoMissing", kHelpcalls, qm_MergeHelpcalls, 10000, 99,
                     "Unable to merge helpcalls - merge target does not exist.", kHelpcallState},
        RefusedMerge{"OrganizationIntoItself", kOrganizations, qm_MergeOrganizations, 1, 1, "",
                     kReferencesToOrganizations},
        RefusedMerge{"OrganizationIntoArchived", kOrganizations, qm_MergeOrganizations, 1, 4,
                     "Unable to merge organization - merge target does not exist.",
                     kReferencesToOrganizations},
        RefusedMerge{"ProductIntoItself", kSoftware, qm_MergeSoftware, 1, 1, "", kSoftwareState},
        RefusedMerge{"ProductIntoArchived", kSoftware, qm_MergeSoftware, 1, 3,
                     "Unable to merge product - merge target does not exist.", kSoftwareState},
        RefusedMerge{"MissingProduct", kSoftware, qm_MergeSoftware, 42, 2, "", kSoftwareState}),
    [](const ::testing::TestParamInfo<RefusedMerge>& info) { return info.param.name; });

}  // namespace
}  // namespace vex::schema::testing
