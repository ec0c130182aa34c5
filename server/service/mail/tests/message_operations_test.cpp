// The client's mail windows: one message, folders and their messages, attachment files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/rpc/errors.h"
#include "server/service/mail/tests/mail_scene.h"
#include "server/service/tests/support/streams.h"

namespace vex::service::testing {
namespace {

using contract::TResultCode;

// Each test gets a fresh MailScene, so ids, folders and settings never carry over from one test to
// the next.
class MessageOperations : public ::testing::Test {
 protected:
  // The message folder may not exist yet, so it is created first; the file holds size bytes of
  // 'x'.
  void File(const std::string& name, std::size_t size) {
    std::filesystem::create_directories(scene_.MessageFolder());
    std::ofstream(scene_.MessageFolder() + name, std::ios::binary) << std::string(size, 'x');
  }
  // Adds an unread (Status 0) message to the inbox (FolderId -1) and returns its id as text
  // through RETURNING.
  std::string Unread() {
    return scene_.Sql("INSERT INTO qmMessages (FolderId, Status, Subject, Body, DateReceived) "
                      "VALUES (-1, 0, 'Hello', 'Body', LOCALTIMESTAMP) RETURNING Id");
  }
  MailScene scene_;
};

TEST_F(MessageOperations, OpeningAnUnreadMessageShowsItUnreadAndLeavesItRead) {
  const std::string id = Unread();
  TResultCode code{};
  // A token the service never issued is refused, yet the answer still carries an empty Messages
  // dataset.
  const data::DataStream refused = Decoded(scene_.Service().GetMessageEx("not a token", std::stoi(id), code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE);
  ASSERT_NE(refused.FindDataset("Messages"), nullptr);
  EXPECT_TRUE(refused.FindDataset("Messages")->rows.empty());
  EXPECT_EQ(scene_.Sql("SELECT Status FROM qmMessages WHERE Id = " + id), "0");
  const data::DataStream opened = Decoded(scene_.Service().GetMessageEx(scene_.Token(), std::stoi(id), code));
  ASSERT_EQ(code, TResultCode::VEX_RESULT_OK);
  const data::Dataset& messages = *opened.FindDataset("Messages");
  ASSERT_EQ(messages.rows.size(), 1u);
  // The returned row still shows Status 0 although the stored status ends as 1: the row is read
  // first and only then marked read.
  EXPECT_EQ(messages.rows[0][data::FieldIndex(messages.fields, "Status", "Messages")].AsInt32(), 0);
  EXPECT_NE(opened.FindDataset("Attachments"), nullptr);
  EXPECT_EQ(scene_.Sql("SELECT Status FROM qmMessages WHERE Id = " + id), "1");
}

// The message window saves a read mark, a move to a folder and a deletion in one delta.
TEST_F(MessageOperations, SavedMessageChangesMarkMoveAndDeleteMessages) {
  // kept gets an update and deleted gets a delete change, so one delta carries both kinds.
  const std::string kept = Unread(), deleted = Unread();
  ASSERT_EQ(scene_.Service().CreateFolder(scene_.Token(), "Vendors"), TResultCode::VEX_RESULT_OK);
  const std::int32_t folder = std::stoi(scene_.Sql("SELECT Id FROM qmFolders WHERE Description = 'Vendors'"));
  TResultCode code{};
  const auto row = [&](const std::string& id) {
    return *Decoded(scene_.Service().GetMessageEx(scene_.Token(), std::stoi(id), code)).FindDataset("Messages");
  };
  row(kept);  // opened before, and so read: the window marks it unread again
  data::Delta delta = UpdateOfFirstRow(row(kept), {{"Status", 0}, {"FolderId", folder}});
  const data::Dataset gone = row(deleted);
  // Change 2 deletes the row as it was read; its new row is empty but has as many fields as the
  // dataset.
  delta.changes.push_back({2, data::ChangeKind::kDelete, data::ChangeStatus::kPending, "", gone.rows.at(0),
                           data::Row(gone.fields.size())});
  // Each message's Status/FolderId/IsArchived in id order, so one string shows every change at
  // once.
  const std::string state = "SELECT string_agg(Status || '/' || FolderId || '/' || IsArchived, ',' ORDER BY Id) "
                            "FROM qmMessages";
  const std::string before = scene_.Sql(state);

  // An empty delta list is accepted and gives no deltas back.
  EXPECT_TRUE(Decoded(scene_.Service().UpdateMessagesEx(scene_.Token(), Encoded({}).get(), code)).Deltas().empty());
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  // A made-up token: nothing after it is read.
  EXPECT_TRUE(Decoded(scene_.Service().UpdateMessagesEx("not a token", Encoded({delta}).get(), code)).Deltas().empty());
  EXPECT_EQ(code, TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE);
  // A session that was replaced: each change comes back failed.
  const std::string replaced = scene_.Served().LogOn(kAdminName, kAdminPassword)->AuthenticationCode;
  // Logging the admin on again replaces the first session, so replaced is now a stale token.
  scene_.Served().LogOn(kAdminName, kAdminPassword);
  const data::DataStream refused = Decoded(scene_.Service().UpdateMessagesEx(replaced, Encoded({delta}).get(), code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE);
  ASSERT_NE(refused.FindDelta("Messages"), nullptr);
  EXPECT_EQ(refused.FindDelta("Messages")->changes.at(0).status, data::ChangeStatus::kFailed);
  // Besides each change coming back failed, nothing in the table changed.
  EXPECT_EQ(scene_.Sql(state), before);

  const data::DataStream saved = Decoded(scene_.Service().UpdateMessagesEx(scene_.Token(), Encoded({delta}).get(), code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  ASSERT_NE(saved.FindDelta("Messages"), nullptr);
  // Worked: kept, the lower id, becomes 0/folder/0 (unread, moved, live); deleted becomes 1/-1/1,
  // still in the inbox, read because row() opened it, and archived rather than removed.
  EXPECT_EQ(scene_.Sql(state), "0/" + std::to_string(folder) + "/0,1/-1/1");
}

// A message moved into a call deleted or merged away, by the message window's save or by its call
// box, is refused saying so and stays with its call; moved into a live call, it goes.
TEST_F(MessageOperations, AMessageMovedIntoACallThatIsGoneIsRefusedSayingSoAndStays) {
  // Each call inserts one help call and returns its id.
  const auto call = [&] { return scene_.Sql("INSERT INTO qmHelpcalls (Subject) VALUES ('Printer') RETURNING Id"); };
  const std::string home = call(), deleted = call(), merged = call(), remaining = call();
  // Of the four calls, home holds the message, deleted is deleted, merged is merged into
  // remaining, and remaining stays live.
  ASSERT_EQ(scene_.Service().EWFDeleteHelpcalls(scene_.Token(), deleted), TResultCode::VEX_RESULT_OK);
  contract::TIds ids;
  ids.AddItem(std::stoi(merged));
  ASSERT_EQ(scene_.Service().MergeHelpcalls(scene_.Token(), &ids, std::stoi(remaining)), TResultCode::VEX_RESULT_OK);
  const std::string message = Unread();
  scene_.Sql("UPDATE qmMessages SET HelpcallId = " + home + " WHERE Id = " + message + " RETURNING Id");
  const std::string filed = "SELECT HelpcallId FROM qmMessages WHERE Id = " + message;
  TResultCode code{};
  // save reads the message and saves a delta changing only HelpcallId; a refusal comes back as a
  // failure message while the code stays OK.
  const auto save = [&](const std::string& target) {
    const data::Dataset read =
        *Decoded(scene_.Service().GetMessageEx(scene_.Token(), std::stoi(message), code)).FindDataset("Messages");
    const data::DataStream answer = Decoded(scene_.Service().UpdateMessagesEx(
        scene_.Token(), Encoded({UpdateOfFirstRow(read, {{"HelpcallId", std::stoi(target)}})}).get(), code));
    EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
    return FailureMessages(answer);
  };
  // reassign returns the refusal text ReassignCallNumber raises, or an empty string when it raises
  // none.
  const auto reassign = [&](const std::string& target) {
    return RefusalOf(
        [&] { scene_.Service().ReassignCallNumber(scene_.Token(), std::stoi(message), std::stoi(target)); });
  };
  struct Case {
    std::string target, gone;
  };
  // For both gone calls, both paths give the same cause, and the message stays filed under home.
  for (const Case& c : {Case{deleted, "Help call " + deleted + " was deleted"},
                        Case{merged, "Help call " + merged + " was merged into help call " + remaining}}) {
    SCOPED_TRACE(c.gone);
    EXPECT_EQ(save(c.target), std::vector<std::string>{c.gone + ": the message was not moved"});
    EXPECT_EQ(reassign(c.target), c.gone + ": the message stays with its call");
    EXPECT_EQ(scene_.Sql(filed), home);
  }
  // A call that never was: the save is refused, the call box changes nothing.
  EXPECT_EQ(save("999999"), std::vector<std::string>{"There is no help call 999999: the message was not moved"});
  EXPECT_EQ(reassign("999999"), "");
  EXPECT_EQ(scene_.Sql(filed), home);

  // A live call takes the message; saving it back to home raises no failures and refiles it there.
  EXPECT_EQ(reassign(remaining), "");
  EXPECT_EQ(scene_.Sql(filed), remaining);
  EXPECT_EQ(save(home), std::vector<std::string>{});
  EXPECT_EQ(scene_.Sql(filed), home);
}

TEST_F(MessageOperations, FoldersKeepTheirNamesAsGivenAndCountPendingMessages) {
  ASSERT_EQ(scene_.Service().CreateFolder(scene_.Token(), "Vendors"), TResultCode::VEX_RESULT_OK);
  const std::string folder = scene_.Sql("SELECT Id FROM qmFolders WHERE Description = 'Vendors'");
  // A quote and a semicolon in the name are stored exactly as given.
  ASSERT_EQ(scene_.Service().RenameMessageFolder(scene_.Token(), std::stoi(folder), "O'Neil; --"), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(scene_.Sql("SELECT Description FROM qmFolders WHERE Id = " + folder), "O'Neil; --");
  Unread();
  std::int32_t total = 0;
  TResultCode code{};
  const data::DataStream folders = Decoded(scene_.Service().GetFolders(scene_.Token(), 1, 50, "", total, code));
  ASSERT_EQ(code, TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(total, 2);  // the inbox, which has a pending message, and the user folder
  const data::DataStream inbox =
      Decoded(scene_.Service().GetFolderMessagesDA(scene_.Token(), -1, 1, 50, "", nullptr, total, code));
  ASSERT_EQ(code, TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(total, 1);
  EXPECT_EQ(inbox.FindDataset("FolderMessages")->rows.size(), 1u);
}

// The folder tree's pending messages are the kept counts of the messages by folder and status:
// exact after reads, moves, deletions and archives, and read without counting the messages (a
// message whose kept move is taken back is not seen).
TEST_F(MessageOperations, FoldersCountPendingMessagesFromTheKeptCounts) {
  ASSERT_EQ(scene_.Service().CreateFolder(scene_.Token(), "Vendors"), TResultCode::VEX_RESULT_OK);
  const std::string folder = scene_.Sql("SELECT Id FROM qmFolders WHERE Description = 'Vendors'");
  const std::string read = Unread(), moved = Unread(), deleted = Unread();
  // Adds a read inbox message (Status 1), a Status 3 message in folder -2 and an unread message in
  // Vendors.
  scene_.Sql("INSERT INTO qmMessages (FolderId, Status) VALUES (-1, 1), (-2, 3), (" + folder + ", 0)");
  // Maps each folder id to its Pending value from GetFolders; the reported total must equal the
  // number of folder rows.
  const auto pending = [&] {
    std::int32_t total = 0;
    TResultCode code{};
    const data::DataStream answer = Decoded(scene_.Service().GetFolders(scene_.Token(), 1, 50, "", total, code));
    EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
    const data::Dataset& folders = *answer.FindDataset("Folders");
    std::map<std::int32_t, std::int32_t> by_folder;
    for (const data::Row& row : folders.rows) {
      by_folder[row[data::FieldIndex(folders.fields, "Id", "Folders")].AsInt32()] =
          row[data::FieldIndex(folders.fields, "Pending", "Folders")].AsInt32();
    }
    EXPECT_EQ(total, static_cast<std::int32_t>(by_folder.size()));
    return by_folder;
  };
  // Counts directly: pending means Status 0 or 3 and not archived, over live folders plus any
  // negative folder id holding such a message; the "id:count,..." text is parsed into a map.
  const auto counted = [&] {
    std::map<std::int32_t, std::int32_t> by_folder;
    const std::string listed = scene_.Sql(
        "SELECT string_agg(f.Id || ':' || (SELECT count(*) FROM qmMessages m WHERE m.FolderId = f.Id "
        "AND m.Status IN (0, 3) AND m.IsArchived = 0), ',') FROM (SELECT Id FROM qmFolders WHERE IsArchived = 0 "
        "UNION SELECT FolderId FROM qmMessages WHERE FolderId < 0 AND Status IN (0, 3) AND IsArchived = 0) f");
    std::istringstream items(listed);
    for (std::string item; std::getline(items, item, ',');)
      by_folder[std::stoi(item.substr(0, item.find(':')))] = std::stoi(item.substr(item.find(':') + 1));
    return by_folder;
  };
  EXPECT_EQ(pending(), counted());
  // Worked: the inbox has three Status 0 messages from Unread; the Status 1 message is not
  // pending, so the count is 3.
  EXPECT_EQ(pending().at(-1), 3);

  TResultCode code{};
  const auto row = [&](const std::string& id) {
    return *Decoded(scene_.Service().GetMessageEx(scene_.Token(), std::stoi(id), code)).FindDataset("Messages");
  };
  // Opening a message marks it read, which must lower the inbox count.
  row(read);
  EXPECT_EQ(pending(), counted()) << "a message read";
  scene_.Service().UpdateMessagesEx(
      scene_.Token(), Encoded({UpdateOfFirstRow(row(moved), {{"FolderId", std::stoi(folder)}})}).get(), code);
  EXPECT_EQ(pending(), counted()) << "a message moved";
  const data::Dataset gone = row(deleted);
  // A delta holding only a delete change (change 1) for the opened message.
  data::Delta removal{gone.name, gone.fields, {}};
  removal.changes.push_back(
      {1, data::ChangeKind::kDelete, data::ChangeStatus::kPending, "", gone.rows.at(0), data::Row(gone.fields.size())});
  scene_.Service().UpdateMessagesEx(scene_.Token(), Encoded({removal}).get(), code);
  EXPECT_EQ(pending(), counted()) << "a message deleted";
  // Archiving the folder and deleting rows go straight to the tables, outside the service, yet the
  // counts must still agree.
  scene_.Sql("UPDATE qmFolders SET IsArchived = 1 WHERE Id = " + folder);
  EXPECT_EQ(pending(), counted()) << "the folder archived";
  scene_.Sql("DELETE FROM qmMessages WHERE FolderId = -2");
  EXPECT_EQ(pending(), counted()) << "the sent folder's message gone";

  const auto before = pending();
  // PostgreSQL's UPDATE has no LIMIT, so ctid picks a single kept-count row. One statement adds an
  // unread inbox message and takes one from the kept inbox/Status 0 count, so the stored counts
  // are as before.
  scene_.Sql(
      "WITH unseen AS (INSERT INTO qmMessages (FolderId, Status) VALUES (-1, 0) RETURNING Id) "
      "UPDATE qmKeptCounts SET Rows = Rows - 1 WHERE ctid = (SELECT ctid FROM qmKeptCounts "
      "WHERE TableName = 'qmmessages' AND Key1 = -1 AND Key2 = 0 LIMIT 1)");
  // The new message is missed, which shows that GetFolders reads qmKeptCounts rather than counting
  // messages.
  EXPECT_EQ(pending(), before) << "the kept counts, not the messages counted";
}

// name labels the instance; chunk is the index asked for and chunk_size the bytes expected back.
struct ChunkRow {
  const char* name;
  std::size_t file_size;
  std::int32_t chunk;
  std::size_t chunk_size;
};

class Chunks : public MessageOperations, public ::testing::WithParamInterface<ChunkRow> {};

// Chunk n covers bytes n*65536 up to the next 64 KiB boundary; worked: a 65537-byte file's chunk 1
// holds 1 byte, and any chunk at or past the end is empty but OK.
TEST_P(Chunks, CoverTheFileIn64KiBPieces) {
  File("1_0_data.bin", GetParam().file_size);
  std::unique_ptr<rpc::Binary> chunk;
  ASSERT_EQ(scene_.Service().GetAttachmentChunk(scene_.Token(), "1_0_data.bin", GetParam().chunk, chunk),
            TResultCode::VEX_RESULT_OK);
  ASSERT_NE(chunk, nullptr);
  EXPECT_EQ(chunk->data.size(), GetParam().chunk_size);
  EXPECT_EQ(scene_.Service().GetAttachmentChunk("bad token", "1_0_data.bin", GetParam().chunk, chunk),
            TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE);
}

// Each row's name becomes its instance name.
INSTANTIATE_TEST_SUITE_P(Files, Chunks,
                         ::testing::Values(ChunkRow{"ExactFirst", 65536, 0, 65536}, ChunkRow{"ExactPastEnd", 65536, 1, 0},
                                           ChunkRow{"ShortLast", 65537, 1, 1}, ChunkRow{"FarPastEnd", 10, 40000, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only a regular file is read; every other name is refused alike by the three operations, but a
// missing file's size is 0, which the download takes for a file that is gone. A chunk before the
// first is refused too.
TEST_F(MessageOperations, AttachmentsAreReadOnlyFromRegularFiles) {
  constexpr TResultCode kOk = TResultCode::VEX_RESULT_OK;
  constexpr TResultCode kRefused = TResultCode::VEX_RESULT_ERROR;
  enum Stored { kNothing, kFile, kFolder };
  const struct {
    const char* name;
    Stored stored;
    TResultCode whole, chunk, size;  // a file holds 3 bytes
  } rows[] = {
      {"1_0_ok.txt", kFile, kOk, kOk, kOk},
      {"1_0_folder", kFolder, kRefused, kRefused, kRefused},
      {"1_0_gone.txt", kNothing, kRefused, kRefused, kOk},
      {"..", kNothing, kRefused, kRefused, kRefused},
      {".", kNothing, kRefused, kRefused, kRefused},
      {"../settings.ini", kNothing, kRefused, kRefused, kRefused},
      {"..\\settings.ini", kNothing, kRefused, kRefused, kRefused},
      {"/etc/passwd", kNothing, kRefused, kRefused, kRefused},
      {"a\nb", kNothing, kRefused, kRefused, kRefused},
  };
  // Each row stores its file or folder first, then checks all three operations against the
  // expected codes.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.stored == kFile) File(row.name, 3);
    if (row.stored == kFolder) std::filesystem::create_directories(scene_.MessageFolder() + row.name);
    // Refused names still expect size 0: size starts at -1, so the check shows that a refusal also
    // writes 0.
    const std::size_t bytes = row.stored == kFile ? 3 : 0;
    std::unique_ptr<rpc::Binary> whole, chunk;
    std::int64_t size = -1;
    EXPECT_EQ(scene_.Service().GetAttachment(scene_.Token(), row.name, whole), row.whole);
    // whole is read only on success, since a refused call need not fill it.
    if (row.whole == kOk) {
      EXPECT_EQ(whole->data.size(), bytes);
    }
    EXPECT_EQ(scene_.Service().GetAttachmentChunk(scene_.Token(), row.name, 0, chunk), row.chunk);
    if (row.chunk == kOk) {
      EXPECT_EQ(chunk->data.size(), bytes);
    }
    EXPECT_EQ(scene_.Service().GetAttachmentSize(scene_.Token(), row.name, size), row.size);
    EXPECT_EQ(size, static_cast<std::int64_t>(bytes));
  }
  std::unique_ptr<rpc::Binary> chunk;
  // Chunk -1 comes before the first chunk and is refused even for a file that exists.
  EXPECT_EQ(scene_.Service().GetAttachmentChunk(scene_.Token(), "1_0_ok.txt", -1, chunk), kRefused);
}

}  // namespace
}  // namespace vex::service::testing
