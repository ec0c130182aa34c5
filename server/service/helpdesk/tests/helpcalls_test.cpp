// Help calls through the real stack: the help-call window's save in one transaction, claiming
// by two technicians at once, closing, reopening, moving a message, merging, and the paged list.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "server/schema/tests/test_database.h"
#include "server/service/helpdesk/tests/helpdesk_scene.h"
#include "server/service/tests/support/streams.h"
#include "vex/lib/date_time.h"

namespace vex::service::testing {
namespace {

using contract::TActivityFilter;
using contract::TCallStatus;
using contract::TModuleCode;
using contract::TOwnerFilter;
using contract::TResultCode;

// A new call as the window fills it.
FieldValues NewCall(std::int32_t client_id, const std::string& subject, int status) {
  return {{"Id", client_id},        {"Subject", subject},  {"Status", status},
          {"Priority", 3},          {"ResponseRequired", true}, {"PreferedResponseMethod", 0},
          {"DateOpened", lib::DateTime{46000.5}}};
}

class Helpcalls : public ::testing::Test {
 protected:
  // The window's three deltas: a new call (client id -1) with a reference from it to `other`
  // and one to it from `other`, and the removal of a message row from `other`'s activity.
  std::vector<data::Delta> WindowDeltas(std::int32_t other, std::int32_t message, int status) {
    data::Delta calls = scene_.EmptyDelta("Helpcalls");
    AddInsert(calls, NewCall(-1, "Printer jams", status));
    data::Delta references = scene_.EmptyDelta("References");
    AddInsert(references, {{"Id", -1}, {"ItemId", -1}, {"ItemType", "qmHelpcalls"}, {"RefId", other}, {"RefType", "qmHelpcalls"}});
    AddInsert(references, {{"Id", -2}, {"ItemId", other}, {"ItemType", "qmHelpcalls"}, {"RefId", -1}, {"RefType", "qmHelpcalls"}});
    data::Delta activity = scene_.EmptyDelta("HelpcallActivity");
    AddDelete(activity, {{"ItemId", other}, {"ActionType", 1}, {"RefId", message}});
    return {calls, references, activity};
  }

  // The call as the window of that session reads it.
  data::Dataset ReadCall(const std::string& token, std::int32_t call) {
    TResultCode code{};
    return DatasetIn(service_.GetHelpcallEx(token, call, code), "Helpcalls");
  }

  // The window's save of the call it read, changed in the fields and adding the references: the
  // messages of the changes that failed.
  std::vector<std::string> SaveCall(const std::string& token, const data::Dataset& read, const FieldValues& changes,
                                    const std::vector<FieldValues>& references = {}) {
    data::Delta added = scene_.EmptyDelta("References");
    for (const FieldValues& reference : references) AddInsert(added, reference);
    TResultCode code{};
    const data::DataStream answer = Decoded(service_.UpdateHelpcallsEx(
        token, Encoded({UpdateOfFirstRow(read, changes), added, scene_.EmptyDelta("HelpcallActivity")}).get(), code));
    EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
    return FailureMessages(answer);
  }

  HelpDeskScene scene_;
  contract::IVexService& service_ = scene_.Service();
};

using Failures = std::vector<std::string>;

constexpr char kCallChanged[] =
    "This help call was changed by another user since you opened it: reopen it and enter your changes again";

TEST_F(Helpcalls, TheWindowSavesACallWithItsReferencesAndActivityInOneCall) {
  const std::int32_t other = scene_.AddCall("Older call");
  scene_.AddMessage(other, "Question");  // a call whose last message goes is archived with it
  const std::int32_t message = scene_.AddMessage(other, "Note to self");
  TResultCode code{};
  const data::DataStream processed =
      Decoded(service_.UpdateHelpcallsEx(scene_.Token(), Encoded(WindowDeltas(other, message, 1)).get(), code));
  ASSERT_EQ(code, TResultCode::VEX_RESULT_OK);
  const data::Delta* calls = processed.FindDelta("Helpcalls");
  ASSERT_NE(calls, nullptr);
  ASSERT_EQ(calls->changes.size(), 1u);  // the insert comes back with the id the database gave it
  const std::int32_t id = calls->changes[0].new_values[data::FieldIndex(calls->fields, "Id", "")].AsInt32();
  EXPECT_GE(id, 10000);
  ASSERT_NE(processed.FindDelta("References"), nullptr);
  ASSERT_NE(processed.FindDelta("HelpcallActivity"), nullptr);

  EXPECT_EQ(scene_.Value("SELECT count(*) FROM qmReferences WHERE (ItemId = " + std::to_string(id) +
                         " AND RefId = " + std::to_string(other) + ") OR (ItemId = " + std::to_string(other) +
                         " AND RefId = " + std::to_string(id) + ")"),
            "2");
  EXPECT_EQ(scene_.Value("SELECT IsArchived FROM qmMessages WHERE Id = " + std::to_string(message)), "1");
  // The window reads the call back with its reference; saved closed, the call was stamped.
  const data::DataStream window = Decoded(service_.GetHelpcallEx(scene_.Token(), id, code));
  ASSERT_EQ(window.FindDataset("Helpcalls")->rows.size(), 1u);
  EXPECT_FALSE(Cell(*window.FindDataset("Helpcalls"), 0, "DateClosed").IsNull());
  EXPECT_EQ(Column(*window.FindDataset("References"), "RefId"), std::vector<std::string>{std::to_string(other)});
  // Saved again while closed, it keeps its date.
  scene_.Value("UPDATE qmHelpcalls SET DateClosed = '2020-01-01' WHERE Id = " + std::to_string(id));
  const data::Dataset again = DatasetIn(service_.GetHelpcallDA(scene_.Token(), id, code), "Helpcalls");
  service_.UpdateHelpCallSummary(scene_.Token(), Encoded({UpdateOfFirstRow(again, {{"Subject", "Printer jams daily"}})}).get(), code);
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(scene_.Value("SELECT DateClosed FROM qmHelpcalls WHERE Id = " + std::to_string(id)), "2020-01-01 00:00:00");
}

TEST_F(Helpcalls, AnUpdateThatFailsOrIsRefusedStoresNothing) {
  const std::int32_t other = scene_.AddCall("Older call");
  const std::int32_t message = scene_.AddMessage(other, "Note");
  const std::string calls = "SELECT count(*) FROM qmHelpcalls";
  // A bad token: every change comes back refused.
  TResultCode code{};
  const data::DataStream refused =
      Decoded(service_.UpdateHelpcallsEx("expired", Encoded(WindowDeltas(other, message, 0)).get(), code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE);
  for (const data::Delta& delta : refused.Deltas()) {
    for (const data::Change& change : delta.changes) EXPECT_EQ(change.status, data::ChangeStatus::kFailed) << delta.name;
  }
  // A stream without the activity delta is refused as a whole.
  std::vector<data::Delta> deltas = WindowDeltas(other, message, 0);
  deltas.pop_back();
  EXPECT_ANY_THROW(service_.UpdateHelpcallsEx(scene_.Token(), Encoded(deltas).get(), code));
  // A reference the database refuses undoes the call saved before it.
  scene_.Refuse("qmReferences");
  EXPECT_ANY_THROW(service_.UpdateHelpcallsEx(scene_.Token(), Encoded(WindowDeltas(other, message, 0)).get(), code));
  EXPECT_EQ(scene_.Value(calls), "1");
  EXPECT_EQ(scene_.Value("SELECT IsArchived FROM qmMessages WHERE Id = " + std::to_string(message)), "0");
}

// An activity row deletes only a message or task of its own call, and a task only for a user
// who may change it.
TEST_F(Helpcalls, DeletingAnActivityRowArchivesOnlyItsCallsItemsWithTheRightsOnThem) {
  const std::int32_t call = scene_.AddCall("Printer");
  const std::int32_t other = scene_.AddCall("Scanner");
  const std::int32_t own_message = scene_.AddMessage(call, "On this call");
  const std::int32_t foreign_message = scene_.AddMessage(other, "On another call");
  const auto task = [&](const std::string& description, std::int32_t referenced_by) {
    const std::int32_t id = scene_.Number("INSERT INTO qmTasks (OwnerId, Description, IsPublic) VALUES (" +
                                          std::to_string(scene_.AdminId()) + ", '" + description + "', 0) RETURNING Id");
    scene_.Value("INSERT INTO qmReferences (ItemId, ItemType, RefId, RefType) VALUES (" + std::to_string(referenced_by) +
                 ", 'qmHelpcalls', " + std::to_string(id) + ", 'qmTasks') RETURNING Id");
    return id;
  };
  const std::int32_t own_task = task("Order toner", call);
  const std::int32_t foreign_task = task("Clean glass", other);
  const auto clerk = scene_.Served().AddUser("Clerk", {TModuleCode::modHelpDesk});
  const auto remove = [&](const std::string& token, int action, std::int32_t item) {
    data::Delta activity = scene_.EmptyDelta("HelpcallActivity");
    AddDelete(activity, {{"ItemId", call}, {"ActionType", action}, {"RefId", item}});
    TResultCode code{};
    const data::DataStream answer = Decoded(service_.UpdateHelpcallsEx(
        token, Encoded({scene_.EmptyDelta("Helpcalls"), scene_.EmptyDelta("References"), activity}).get(), code));
    // An applied delete leaves the answer; a refused one comes back failed.
    return answer.FindDelta("HelpcallActivity")->changes.empty();
  };
  const auto archived = [&](const char* table, std::int32_t id) {
    return scene_.Value(std::string("SELECT IsArchived FROM ") + table + " WHERE Id = " + std::to_string(id)) == "1";
  };

  EXPECT_FALSE(remove(scene_.Token(), 1, foreign_message));
  EXPECT_FALSE(remove(scene_.Token(), 2, foreign_task));
  EXPECT_FALSE(remove(clerk->AuthenticationCode, 2, own_task));
  EXPECT_FALSE(archived("qmMessages", foreign_message));
  EXPECT_FALSE(archived("qmTasks", foreign_task));
  EXPECT_FALSE(archived("qmTasks", own_task));

  EXPECT_TRUE(remove(clerk->AuthenticationCode, 1, own_message));
  EXPECT_TRUE(remove(scene_.Token(), 2, own_task));
  EXPECT_TRUE(archived("qmMessages", own_message));
  EXPECT_TRUE(archived("qmTasks", own_task));
}

TEST_F(Helpcalls, TwoTechniciansClaimingTheSameCallsAtOnceLeaveEachCallWithOneOfThem) {
  std::vector<std::int32_t> ids;
  std::string list;
  for (int i = 0; i < 20; ++i) {
    ids.push_back(scene_.AddCall("Call " + std::to_string(i)));
    list += (list.empty() ? "" : ", ") + std::to_string(ids.back());
  }
  const auto ann = scene_.Served().AddUser("Ann", {TModuleCode::modHelpDesk});
  const auto bob = scene_.Served().AddUser("Bob", {TModuleCode::modHelpDesk});
  std::vector<std::thread> claims;
  for (const std::string& token : {ann->AuthenticationCode, bob->AuthenticationCode}) {
    claims.emplace_back([&, token] {
      ServiceClient client(scene_.Served().Host().Url());
      EXPECT_EQ(client->ClaimHelpCalls(token, list), TResultCode::VEX_RESULT_OK);
    });
  }
  for (std::thread& claim : claims) claim.join();
  const std::string both = std::to_string(ann->Id) + ", " + std::to_string(bob->Id);
  EXPECT_EQ(scene_.Value("SELECT count(*) FROM qmHelpcalls WHERE Status = 2 AND AssignedToId IN (" + both + ")"), "20");
  // A claim of calls held already changes no assignee; an item that is not an id changes nothing.
  const std::string before = scene_.Value("SELECT string_agg(AssignedToId::text, ',' ORDER BY Id) FROM qmHelpcalls");
  EXPECT_EQ(service_.ClaimHelpCalls(scene_.Token(), list), TResultCode::VEX_RESULT_OK);
  const std::int32_t fresh = scene_.AddCall("Fresh");
  EXPECT_ANY_THROW(service_.ClaimHelpCalls(scene_.Token(), std::to_string(fresh) + ", 1; DROP TABLE qmHelpcalls"));
  EXPECT_EQ(scene_.Value("SELECT string_agg(AssignedToId::text, ',' ORDER BY Id) FROM qmHelpcalls WHERE Id <> " +
                         std::to_string(fresh)),
            before);
  EXPECT_EQ(scene_.Value("SELECT Status FROM qmHelpcalls WHERE Id = " + std::to_string(fresh)), "0");
}

TEST_F(Helpcalls, CloseReopenMoveAMessageAndMerge) {
  const std::int32_t call = scene_.AddCall("Broken screen");
  const std::int32_t other = scene_.AddCall("Screen flickers");
  const std::int32_t target = scene_.AddCall("Screen problems");
  const std::int32_t message = scene_.AddMessage(call, "Re: Broken screen");
  scene_.Value("INSERT INTO qmReferences (ItemId, ItemType, RefId, RefType) VALUES (" + std::to_string(other) +
               ", 'qmHelpcalls', 7, 'qmMachines')");
  const std::string id = std::to_string(call);
  TResultCode code{};

  EXPECT_EQ(service_.CloseHelpcall(scene_.Token(), call), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(service_.GetHelpcallStatus(scene_.Token(), call, code), TCallStatus::hcsClosed);
  EXPECT_EQ(scene_.Value("SELECT DateClosed = date_trunc('minute', DateClosed) FROM qmHelpcalls WHERE Id = " + id), "t");
  // Reopened from the list: awaiting the help desk.
  const data::Dataset row = DatasetIn(service_.GetHelpcallDA(scene_.Token(), call, code), "Helpcalls");
  service_.UpdateHelpCallSummary(scene_.Token(), Encoded({UpdateOfFirstRow(row, {{"Status", 3}})}).get(), code);
  EXPECT_EQ(service_.GetHelpcallStatus(scene_.Token(), call, code), TCallStatus::hcsAwaitingHelpdeskResponse);
  service_.GetHelpcallStatus(scene_.Token(), 99, code);
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ERROR);

  EXPECT_EQ(service_.ReassignCallNumber(scene_.Token(), message, 99), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(scene_.Value("SELECT HelpcallId FROM qmMessages WHERE Id = " + std::to_string(message)), id);
  EXPECT_EQ(service_.ReassignCallNumber(scene_.Token(), message, other), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(scene_.Value("SELECT HelpcallId FROM qmMessages WHERE Id = " + std::to_string(message)), std::to_string(other));

  // A merge into an archived call is refused as a whole; a merge into a live one moves
  // messages and references and removes the merged calls, skipping the target itself.
  const std::int32_t archived = scene_.AddCall("Gone");
  scene_.Value("UPDATE qmHelpcalls SET IsArchived = 1 WHERE Id = " + std::to_string(archived));
  contract::TIds ids;
  for (std::int32_t each : {call, other, target}) ids.AddItem(each);
  EXPECT_ANY_THROW(service_.MergeHelpcalls(scene_.Token(), &ids, archived));
  EXPECT_EQ(scene_.Value("SELECT count(*) FROM qmHelpcalls WHERE IsArchived = 0"), "3");
  EXPECT_EQ(service_.MergeHelpcalls(scene_.Token(), &ids, target), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(scene_.Value("SELECT string_agg(Id::text, ',') FROM qmHelpcalls WHERE IsArchived = 0"), std::to_string(target));
  EXPECT_EQ(scene_.Value("SELECT HelpcallId FROM qmMessages WHERE Id = " + std::to_string(message)), std::to_string(target));
  EXPECT_EQ(scene_.Value("SELECT ItemId FROM qmReferences WHERE RefType = 'qmMachines'"), std::to_string(target));
}

// Two technicians with one call open: each save writes only what its technician changed, and a
// field the other changed since it was read refuses the save, which then writes nothing. A call of
// an address-book customer shows the customer's own name, so that one is never compared.
TEST_F(Helpcalls, TwoTechniciansSavingOneCallKeepEachOthersChangesOrAreToldTheCallChanged) {
  const std::int32_t customer =
      scene_.Number("INSERT INTO qmContacts (FileAs, IsCustomer) VALUES ('Dora Eck', 1) RETURNING Id");
  const std::int32_t call = scene_.AddCall("Printer jams");
  const std::string id = std::to_string(call);
  scene_.Value("UPDATE qmHelpcalls SET CustomerId = " + std::to_string(customer) +
               ", CustomerType = 'qmContacts', CustomerName = 'D. Eck', Priority = 3 WHERE Id = " + id);
  const auto tech = scene_.Served().AddUser("Tech", {TModuleCode::modHelpDesk});
  const data::Dataset by_admin = ReadCall(scene_.Token(), call);
  const data::Dataset by_tech = ReadCall(tech->AuthenticationCode, call);
  const std::string stored = "SELECT Subject || '|' || Priority || '|' || CustomerName FROM qmHelpcalls WHERE Id = " + id;

  EXPECT_EQ(SaveCall(scene_.Token(), by_admin, {{"Subject", "Printer jams daily"}}), Failures{});
  EXPECT_EQ(SaveCall(tech->AuthenticationCode, by_tech, {{"Priority", 1}, {"CustomerName", "Dora Eck-Lind"}}),
            Failures{});
  EXPECT_EQ(scene_.Value(stored), "Printer jams daily|1|Dora Eck-Lind");

  EXPECT_EQ(SaveCall(tech->AuthenticationCode, by_tech, {{"Subject", "Paper jam"}, {"Details", "Tray 2"}}),
            Failures{kCallChanged});
  EXPECT_EQ(scene_.Value(stored), "Printer jams daily|1|Dora Eck-Lind");
  EXPECT_EQ(scene_.Value("SELECT Details IS NULL FROM qmHelpcalls WHERE Id = " + id), "t");
}

// A call deleted (archived) or merged away while a technician had it open takes nothing of his
// save, and neither does a reference he adds to it; each failed change says why.
TEST_F(Helpcalls, ASaveIntoACallDeletedOrMergedMeanwhileIsRefusedSayingSo) {
  const std::int32_t other = scene_.AddCall("Other call");
  const std::int32_t target = scene_.AddCall("Merged into");
  struct Case {
    std::string name;
    std::function<void(std::int32_t)> remove;
    Failures failures;
  };
  const Case cases[] = {
      {"deleted",
       [&](std::int32_t call) {
         ASSERT_EQ(service_.EWFDeleteHelpcalls(scene_.Token(), std::to_string(call)), TResultCode::VEX_RESULT_OK);
       },
       {"This help call was deleted by another user since you opened it: your changes were not saved",
        "The help call this reference names was deleted by another user: the reference was not saved"}},
      {"merged",
       [&](std::int32_t call) {
         contract::TIds ids;
         ids.AddItem(call);
         ASSERT_EQ(service_.MergeHelpcalls(scene_.Token(), &ids, target), TResultCode::VEX_RESULT_OK);
       },
       {"This help call no longer exists: another user merged or removed it since you opened it, and your changes "
        "were not saved",
        "The help call this reference names was merged into help call " + std::to_string(target) +
            ": the reference was not saved"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int32_t call = scene_.AddCall("Printer jams");
    const data::Dataset read = ReadCall(scene_.Token(), call);
    c.remove(call);
    EXPECT_EQ(SaveCall(scene_.Token(), read, {{"Subject", "Late edit"}},
                       {{{"Id", -1}, {"ItemId", call}, {"ItemType", "qmHelpcalls"}, {"RefId", other}, {"RefType", "qmHelpcalls"}}}),
              c.failures);
    EXPECT_EQ(scene_.Value("SELECT count(*) FROM qmHelpcalls WHERE Subject = 'Late edit'"), "0");
    EXPECT_EQ(scene_.Value("SELECT count(*) FROM qmReferences WHERE ItemId = " + std::to_string(call) +
                           " OR RefId = " + std::to_string(call)),
              "0");
  }
}

// A merge and a new reference to the call it merges away, at the same moment, take the call in
// turns. The test holds the call's row so that both wait for it, arriving in the order the round
// chooses: a reference that comes first is stored and moved to the call that remains; one that
// comes second is refused saying where the call went. None is left on the removed call, and none
// is answered OK and lost.
TEST_F(Helpcalls, AReferenceMadeAsItsCallIsMergedAwayEndsOnTheCallThatRemainsOrIsRefused) {
  const std::string task = scene_.Value("INSERT INTO qmTasks (OwnerId, Description) VALUES (" +
                                        std::to_string(scene_.AdminId()) + ", 'Order toner') RETURNING Id");
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    const bool merge_first = round % 2 == 0;
    const std::string merged = scene_.Value("INSERT INTO qmHelpcalls (Subject) VALUES ('Toner (doublon)') RETURNING Id");
    const std::string target = scene_.Value("INSERT INTO qmHelpcalls (Subject) VALUES ('Toner') RETURNING Id");
    const ServiceCall merge = [&](contract::IVexService& client) {
      contract::TIds ids;
      ids.AddItem(std::stoi(merged));
      EXPECT_EQ(client.MergeHelpcalls(scene_.Token(), &ids, std::stoi(target)), TResultCode::VEX_RESULT_OK);
    };
    const ServiceCall reference = [&](contract::IVexService& client) {
      EXPECT_EQ(client.CreateTaskReference(scene_.Token(), std::stoi(task), std::stoi(merged), "qmHelpcalls", true),
                TResultCode::VEX_RESULT_OK);
    };
    CallsAtOneRow race(scene_, std::stoi(merged));
    race.Send(merge_first ? merge : reference);
    race.Send(merge_first ? reference : merge);
    const std::vector<std::string> answers = race.Answers();
    const std::string& merge_refusal = answers[merge_first ? 0 : 1];
    const std::string& reference_refusal = answers[merge_first ? 1 : 0];

    EXPECT_EQ(merge_refusal, "");
    EXPECT_EQ(scene_.Value("SELECT count(*) FROM qmHelpcalls WHERE Id = " + merged), "0");
    EXPECT_EQ(scene_.Value("SELECT count(*) FROM qmReferences WHERE " + merged + " IN (ItemId, RefId)"), "0");
    const std::string stored =
        scene_.Value("SELECT count(*) FROM qmReferences WHERE (ItemId = " + task + " AND RefId = " + target +
                     ") OR (ItemId = " + target + " AND RefId = " + task + ")");
    if (merge_first) {
      EXPECT_EQ(reference_refusal, "The help call this reference names was merged into help call " + target +
                                       ": the reference was not saved");
      EXPECT_EQ(stored, "0");
    } else {
      EXPECT_EQ(reference_refusal, "");
      EXPECT_EQ(stored, "2");
    }
    scene_.Value("DELETE FROM qmReferences");
  }
}

// A call merged already, by another user from a list read before, or one never there, cannot be
// merged (again): the merge is refused naming where the call went, leaves no second record of it,
// and undoes the merges of its list. Two merges of one call at once: the second is refused alike.
TEST_F(Helpcalls, AMergeOfACallMergedAwayOrNeverThereIsRefusedNamingWhereItWent) {
  const std::int32_t merged = scene_.AddCall("Printer jams (doublon)");
  const std::int32_t first = scene_.AddCall("Printer jams");
  const std::int32_t second = scene_.AddCall("Printer problems");
  const std::int32_t other = scene_.AddCall("Printer noise");
  const auto merge = [&](contract::IVexService& client, std::vector<std::int32_t> calls, std::int32_t target) {
    contract::TIds ids;
    for (const std::int32_t call : calls) ids.AddItem(call);
    EXPECT_EQ(client.MergeHelpcalls(scene_.Token(), &ids, target), TResultCode::VEX_RESULT_OK);
  };
  merge(service_, {merged}, first);
  const std::string records = "SELECT string_agg(HelpcallId || '>' || MergedIntoId, ',' ORDER BY HelpcallId) "
                              "FROM qmHelpcallMerges";
  const std::string kept = scene_.Value(records);
  const std::string name = std::to_string(merged);
  EXPECT_EQ(RefusalOf([&] { merge(service_, {other, merged}, second); }),
            "Help call " + name + " was merged into help call " + std::to_string(first));
  EXPECT_EQ(RefusalOf([&] { merge(service_, {999999}, second); }), "There is no help call 999999");
  EXPECT_EQ(scene_.Value(records), kept);
  EXPECT_EQ(scene_.Value("SELECT count(*) FROM qmHelpcalls WHERE Id = " + std::to_string(other)), "1");
  EXPECT_EQ(scene_.Value("SELECT count(*) FROM qmMessages WHERE HelpcallId = " + std::to_string(second)), "0");

  CallsAtOneRow race(scene_, other);
  race.Send([&](contract::IVexService& client) { merge(client, {other}, first); });
  race.Send([&](contract::IVexService& client) { merge(client, {other}, second); });
  EXPECT_EQ(race.Answers(), (std::vector<std::string>{
                                "", "Help call " + std::to_string(other) + " was merged into help call " +
                                        std::to_string(first)}));
  EXPECT_EQ(scene_.Value("SELECT MergedIntoId FROM qmHelpcallMerges WHERE HelpcallId = " + std::to_string(other)),
            std::to_string(first));
}

// A list that names a call twice merges it once, and the rest of the list as usual: each call
// merged leaves one record and one note on the call that remains.
TEST_F(Helpcalls, ACallNamedTwiceInAMergeIsMergedOnce) {
  for (const std::vector<int>& order : {std::vector<int>{0, 0}, std::vector<int>{0, 1, 0}}) {
    SCOPED_TRACE(order.size() == 2 ? "[y, y]" : "[y, z, y]");
    const std::int32_t target = scene_.AddCall("Printer jams");
    const std::vector<std::int32_t> calls = {scene_.AddCall("Printer jams (doublon)"),
                                             scene_.AddCall("Printer jams (again)")};
    contract::TIds ids;
    for (const int which : order) ids.AddItem(calls[which]);
    EXPECT_EQ(service_.MergeHelpcalls(scene_.Token(), &ids, target), TResultCode::VEX_RESULT_OK);
    const std::string to = std::to_string(target);
    const std::string first = std::to_string(calls[0]);
    const std::string second = std::to_string(calls[1]);
    const bool both = order.size() == 3;
    EXPECT_EQ(scene_.Value("SELECT string_agg(HelpcallId || '>' || MergedIntoId, ',' ORDER BY HelpcallId) "
                           "FROM qmHelpcallMerges WHERE MergedIntoId = " +
                           to),
              first + ">" + to + (both ? "," + second + ">" + to : ""));
    EXPECT_EQ(scene_.Value("SELECT count(*) FROM qmHelpcalls WHERE Id IN (" + first + ", " + second + ")"),
              both ? "0" : "1");
    EXPECT_EQ(scene_.Value("SELECT string_agg(Subject, ',' ORDER BY Id) FROM qmMessages WHERE HelpcallId = " + to),
              "Merged help call " + first + ": Printer jams (doublon)" +
                  (both ? ",Merged help call " + second + ": Printer jams (again)" : ""));
  }
}

// A merged call's own subject and details stay on the call that remains, as a note in its
// activity that names the call; the customer's history on the portal does not show it.
TEST_F(Helpcalls, AMergeKeepsTheMergedCallsSubjectAndDetailsAsANoteOnTheCallThatRemains) {
  const std::int32_t target = scene_.AddCall("Printer jams", 0, 0, "dora@example.org");
  const std::int32_t merged = scene_.AddCall("Printer jams (doublon)", 0, 0, "dora@example.org");
  scene_.Value("UPDATE qmHelpcalls SET Details = 'Tray 2 jams on A3.' || chr(10) || 'Since Monday.' WHERE Id = " +
               std::to_string(merged) + " RETURNING 1");
  contract::TIds ids;
  ids.AddItem(merged);
  ASSERT_EQ(service_.MergeHelpcalls(scene_.Token(), &ids, target), TResultCode::VEX_RESULT_OK);

  TResultCode code{};
  const data::Dataset activity =
      DatasetIn(service_.GetHelpcallActivityDA(scene_.Token(), target, code), "HelpcallActivity");
  const std::string name = std::to_string(merged);
  ASSERT_EQ(activity.rows.size(), 1u);
  EXPECT_EQ(Cell(activity, 0, "Summary").AsString(), "Merged help call " + name + ": Printer jams (doublon)");
  const std::int32_t note = Cell(activity, 0, "RefId").AsInt32();
  const data::Dataset message = DatasetIn(service_.GetMessageEx(scene_.Token(), note, code), "Messages");
  EXPECT_EQ(Cell(message, 0, "Body").AsString(),
            "Help call " + name +
                " was merged into this call.\r\n\r\nSubject: Printer jams (doublon)\r\n\r\n"
                "Details:\r\nTray 2 jams on A3.\nSince Monday.");
  EXPECT_EQ(scene_.Value("SELECT coalesce(FolderId::text, 'none') || '|' || Status FROM qmMessages WHERE Id = " +
                         std::to_string(note)),
            "none|1");
  const data::DataStream history = Decoded(service_.GetSupportHistory(target, "dora@example.org", code));
  ASSERT_EQ(code, TResultCode::VEX_RESULT_OK);
  EXPECT_TRUE(history.FindDataset("HelpcallActivity")->rows.empty());
}

// One UpdateData of thousands of calls read from the list, some of which another technician
// changed meanwhile: those he changed in another field take this save too, those whose priority
// he changed refuse it, each with its message, and the rest are saved.
TEST_F(Helpcalls, ALargeUpdateDataKeepsWhatAnotherSaveChangedMeanwhile) {
  constexpr int kCalls = 3000;
  scene_.Value("INSERT INTO qmHelpcalls (Subject, Status, Priority) SELECT 'Call ' || n, 0, 3 "
               "FROM generate_series(1, " + std::to_string(kCalls) + ") n");
  std::int32_t total = 0;
  TResultCode code{};
  const data::Dataset read = DatasetIn(service_.GetHelpCallsSummary(scene_.Token(), 1, kCalls, "Id", TOwnerFilter::oftAll,
                                                                    TActivityFilter::aftAll, nullptr, total, code),
                                       "Helpcalls");
  ASSERT_EQ(read.rows.size(), std::size_t{kCalls});
  scene_.Value("UPDATE qmHelpcalls SET Subject = Subject || ' (edited)' WHERE Id % 10 = 0");
  scene_.Value("UPDATE qmHelpcalls SET Priority = 2 WHERE Id % 7 = 0");

  data::Delta calls{read.name, read.fields, {}};
  const std::size_t priority = data::FieldIndex(read.fields, "Priority", read.name);
  for (const data::Row& row : read.rows) {
    data::Row raised = row;
    raised[priority] = 1;
    calls.changes.push_back({static_cast<std::int32_t>(calls.changes.size()) + 1, data::ChangeKind::kUpdate,
                             data::ChangeStatus::kPending, "", row, raised});
  }
  const data::DataStream answer = Decoded(service_.UpdateData(scene_.Token(), Encoded({calls}).get(), code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  const data::Delta* processed = answer.FindDelta("Helpcalls");
  ASSERT_NE(processed, nullptr);
  const std::string refused = scene_.Value("SELECT count(*) FROM qmHelpcalls WHERE Id % 7 = 0");
  EXPECT_EQ(std::to_string(processed->changes.size()), refused);
  for (const data::Change& change : processed->changes) EXPECT_EQ(change.message, kCallChanged);
  EXPECT_EQ(scene_.Value("SELECT string_agg(DISTINCT Priority || ':' || (Id % 7 = 0), ',' ORDER BY Priority || ':' || "
                         "(Id % 7 = 0)) FROM qmHelpcalls"),
            "1:false,2:true");
  EXPECT_EQ(scene_.Value("SELECT count(*) FROM qmHelpcalls WHERE Subject LIKE '% (edited)'"),
            scene_.Value("SELECT count(*) FROM qmHelpcalls WHERE Id % 10 = 0"));
}

TEST_F(Helpcalls, TheListIsPagedAndFilteredByOwnerActivityAndTheClientsFilter) {
  const std::int32_t me = scene_.AdminId();
  const auto ann = scene_.Served().AddUser("Ann", {TModuleCode::modHelpDesk});
  for (int i = 0; i < 12; ++i) scene_.AddCall("Mine " + std::to_string(100 + i), i % 3 == 0 ? 1 : 2, me);
  for (int i = 0; i < 5; ++i) scene_.AddCall("Anns " + std::to_string(i), 2, ann->Id);
  for (int i = 0; i < 7; ++i) scene_.AddCall("Nobodys " + std::to_string(i));
  struct Case {
    TOwnerFilter owner;
    TActivityFilter activity;
    std::int32_t total;
  };
  for (const Case& c : {Case{TOwnerFilter::oftAll, TActivityFilter::aftAll, 24},
                        Case{TOwnerFilter::oftAll, TActivityFilter::aftOpen, 20},
                        Case{TOwnerFilter::oftPersonal, TActivityFilter::aftActive, 8},
                        Case{TOwnerFilter::oftPersonal, TActivityFilter::aftAll, 12},
                        Case{TOwnerFilter::oftGroup, TActivityFilter::aftAll, 7}}) {
    std::int32_t total = -1;
    TResultCode code{};
    Decoded(service_.GetHelpCallsSummary(scene_.Token(), 1, 5, "", c.owner, c.activity, nullptr, total, code));
    EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
    EXPECT_EQ(total, c.total) << int(c.owner) << "/" << int(c.activity);
  }
  std::int32_t total = -1;
  TResultCode code{};
  const auto filter = LikeFilter("Subject", "Mine%");
  const data::DataStream page = Decoded(service_.GetHelpCallsSummary(
      scene_.Token(), 2, 3, "Subject DESC", TOwnerFilter::oftPersonal, TActivityFilter::aftOpen, filter.get(), total, code));
  EXPECT_EQ(total, 8);
  EXPECT_EQ(Column(*page.FindDataset("Helpcalls"), "Subject"),
            (std::vector<std::string>{"\"Mine 107\"", "\"Mine 105\"", "\"Mine 104\""}));
  EXPECT_EQ(Column(*page.FindDataset("Helpcalls"), "AssignedTo"), (std::vector<std::string>(3, "\"Admin\"")));
  // Without the help-desk right: no rows, no total.
  const auto clerk = scene_.Served().AddUser("Clerk", {TModuleCode::modCalendar});
  const data::DataStream none = Decoded(service_.GetHelpCallsSummary(
      clerk->AuthenticationCode, 1, 5, "", TOwnerFilter::oftAll, TActivityFilter::aftAll, nullptr, total, code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);
  EXPECT_EQ(total, 0);
  EXPECT_TRUE(none.FindDataset("Helpcalls")->rows.empty());
}

// A save of many rows (a change at a time in one transaction) leaves every total of the list as
// the list's rows count them: the kept total without a filter, the counted one with a filter
// that every call passes.
TEST_F(Helpcalls, ASaveOfManyRowsLeavesTheListsTotalsExact) {
  const std::string me = std::to_string(scene_.AdminId());
  scene_.Value(
      "INSERT INTO qmHelpcalls (Subject, Status, AssignedToId) SELECT 'Call ' || n, n % 4, "
      "CASE WHEN n % 2 = 0 THEN " +
      me + " END FROM generate_series(1, 400) n");
  std::int32_t total = -1;
  TResultCode code{};
  const data::Dataset rows = *Decoded(service_.GetHelpCallsSummary(scene_.Token(), 1, 400, "", TOwnerFilter::oftAll,
                                                                   TActivityFilter::aftAll, nullptr, total, code))
                                  .FindDataset("Helpcalls");
  ASSERT_EQ(rows.rows.size(), 400u);
  data::Delta delta{rows.name, rows.fields, {}};
  const std::size_t status = data::FieldIndex(rows.fields, "Status", rows.name);
  const std::size_t assignee = data::FieldIndex(rows.fields, "AssignedToId", rows.name);
  for (std::size_t i = 0; i < rows.rows.size(); ++i) {
    data::Change change;
    change.id = static_cast<std::int32_t>(i) + 1;
    change.kind = i % 5 == 4 ? data::ChangeKind::kDelete : data::ChangeKind::kUpdate;
    change.old_values = rows.rows[i];
    change.new_values = rows.rows[i];
    if (i % 5 < 2) change.new_values[status] = data::Value((rows.rows[i][status].AsInt32() + 1) % 4);
    if (i % 5 == 1 || i % 5 == 2)
      change.new_values[assignee] = rows.rows[i][assignee].IsNull() ? data::Value(scene_.AdminId()) : data::Value();
    if (i % 5 == 3) change.new_values[data::FieldIndex(rows.fields, "Subject", rows.name)] = data::Value("Edited");
    delta.changes.push_back(std::move(change));
  }
  const data::DataStream saved = Decoded(service_.UpdateData(scene_.Token(), Encoded({delta}).get(), code));
  ASSERT_EQ(code, TResultCode::VEX_RESULT_OK);
  for (const data::Change& change : saved.FindDelta("Helpcalls")->changes)
    ASSERT_EQ(change.status, data::ChangeStatus::kApplied) << change.message;
  const auto everyone = LikeFilter("Subject", "%");
  for (const TOwnerFilter owner : {TOwnerFilter::oftAll, TOwnerFilter::oftPersonal, TOwnerFilter::oftGroup}) {
    for (const TActivityFilter activity :
         {TActivityFilter::aftAll, TActivityFilter::aftActive, TActivityFilter::aftOpen}) {
      std::int32_t kept = -1, counted = -2;
      service_.GetHelpCallsSummary(scene_.Token(), 1, 5, "", owner, activity, nullptr, kept, code);
      service_.GetHelpCallsSummary(scene_.Token(), 1, 5, "", owner, activity, everyone.get(), counted, code);
      EXPECT_EQ(kept, counted) << int(owner) << "/" << int(activity);
    }
  }
  EXPECT_EQ(scene_.Value("SELECT count(*) FROM qmHelpcalls WHERE IsArchived = 0"), "320");
}

// However long a call's details, a page of the list carries a preview of them, and the call's
// own read the whole text.
TEST_F(Helpcalls, AListPageCarriesAPreviewOfLongDetailsAndTheCallsOwnReadTheWhole) {
  const std::int32_t call = scene_.AddCall("Long story");
  const std::string details = "\u00e9" + std::string(std::size_t{3} << 20, 'd');
  scene_.Value("UPDATE qmHelpcalls SET Details = '\u00e9' || repeat('d', 3 << 20) WHERE Id = " + std::to_string(call) +
               " RETURNING Id");
  std::int32_t total = -1;
  TResultCode code{};
  const auto page = service_.GetHelpCallsSummary(scene_.Token(), 1, 10, "Details", TOwnerFilter::oftAll,
                                                 TActivityFilter::aftAll, nullptr, total, code);
  EXPECT_LT(page->data.size(), std::size_t{64} << 10);
  const data::Dataset listed = *Decoded(page).FindDataset("Helpcalls");
  ASSERT_EQ(listed.rows.size(), 1u);
  EXPECT_EQ(listed.rows[0][data::FieldIndex(listed.fields, "Details", "")].AsString(),
            details.substr(0, 1001)) << "1000 characters, the first of two bytes";
  const data::Dataset record = *Decoded(service_.GetHelpcallEx(scene_.Token(), call, code)).FindDataset("Helpcalls");
  EXPECT_EQ(record.rows[0][data::FieldIndex(record.fields, "Details", "")].AsString(), details);
}

}  // namespace
}  // namespace vex::service::testing
