/*
 * Serves the client's mail windows: each method first checks the caller's access to the help desk
 * module with CheckAccess, then works on the context's database or on the message file folder.
 * Reads go back as datasets or pages opened from the schema, and GetMessageEx also moves the
 * message it shows from Status 0 to 1. Message changes run in one transaction, and folder names
 * are checked against their column before they are written. The attachment methods open a file by
 * name under MessageFileFolder and read it whole, in 65536-byte chunks or only its size, so a
 * client can ask the size and then fetch the chunks one by one.
 */
#include "server/service/mail/message_area.h"

#include <algorithm>

#include "server/service/core/data_readers.h"
#include "server/service/core/delta_writers.h"
#include "server/service/core/module_sets.h"
#include "server/service/helpdesk/helpcall_reads.h"
#include "server/service/mail/attachment_file.h"
#include "server/service/mail/message_files.h"
#include "vex/data/transaction.h"

namespace vex::service {

using contract::TResultCode;
using Binary = MessageArea::Binary;
using Code = MessageArea::Code;
using modules::kHelpDesk;

namespace {

// The bytes of one chunk, kept 64-bit so that chunk offsets are multiplied without overflow.
constexpr std::int64_t kChunkSize = 65536;

}  // namespace

Binary MessageArea::GetMessageEx(const std::string& t, std::int32_t id, Code& r) {
  ServiceContext& context = Context();
  r = context.last_result = CheckAccess(context, t, kHelpDesk);
  // When access fails, both datasets are opened with -1 in place of the requested id, so the reply
  // still carries them while the given id is not read.
  const std::int32_t shown = context.LastResultOK() ? id : -1;
  const data::Schema& schema = context.Environment().Schema();
  // The user's view of the message travels as "Messages", the name the client's table reads.
  data::Dataset message = schema.OpenDataset(context.Db(), "Message", {{"Id", shown}, {"UserId", context.user_id}});
  message.name = "Messages";
  DatasetOutput output;
  output.Add(std::move(message));
  output.Add(schema.OpenDataset(context.Db(), "Attachments", {{"AItemId", shown}, {"AItemType", "qmMessages"}}));
  // Only a message still at Status 0 changes, so reading it again leaves its status alone; nothing
  // is written when access failed.
  if (context.LastResultOK()) context.Db().Execute("UPDATE qmMessages SET Status = 1 WHERE Id = $1 AND Status = 0", {id});
  return std::move(output).Finish();
}

// Attachment rows are the server's own: their delta goes back as it came.
Binary MessageArea::UpdateMessagesEx(const std::string& t, const rpc::Binary* d, Code& r) {
  ServiceContext& context = Context();
  context.last_result = CheckAccess(context, t, kHelpDesk);
  const data::DataStream stream = ReadStream(context, d);
  // Only the "bizMessages" delta of the stream is applied, inside one transaction.
  std::vector<data::Delta> deltas = data::RunInTransaction(
      context.Db(), [&](data::Connection&) { return ProcessNamedDeltas(context, stream, {"bizMessages"}); });
  if (const data::Delta* attachments = stream.FindDelta("Attachments")) deltas.push_back(*attachments);
  // Read after the deltas are processed, so a result that processing set is what the caller gets.
  r = context.last_result;
  return DeltasToBinary(deltas);
}

Code MessageArea::CreateFolder(const std::string& t, const std::string& name) {
  ServiceContext& context = Context();
  const TResultCode result = CheckAccess(context, t, kHelpDesk);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  // The name is refused if it is longer than the Description column of the Folders dataset, before
  // any insert.
  data::RefuseTooLong(context.Environment().Schema().GetDataset("Folders"), {{"Description", name}});
  // The new folder belongs to the calling user.
  context.Db().Execute("INSERT INTO qmFolders (OwnerId, Description) VALUES ($1, $2)", {context.user_id, name});
  return result;
}

Code MessageArea::RenameMessageFolder(const std::string& t, std::int32_t id, const std::string& name) {
  ServiceContext& context = Context();
  const TResultCode result = CheckAccess(context, t, kHelpDesk);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  // The same length check as on creation.
  data::RefuseTooLong(context.Environment().Schema().GetDataset("Folders"), {{"Description", name}});
  context.Db().Execute("UPDATE qmFolders SET Description = $1 WHERE Id = $2", {name, id});
  return result;
}

Binary MessageArea::GetFolders(const std::string& t, std::int32_t page, std::int32_t size, const std::string& order,
                               std::int32_t& total, Code& r) {
  ServiceContext& context = Context();
  r = context.last_result = CheckAccess(context, t, kHelpDesk);
  // The pending counts are read from the kept counts of the messages, counted first if they must be.
  if (context.LastResultOK()) KeptCountsHeld(context, "qmMessages");
  return FilteredPage(context, "Folders", {}, {}, {page, size, order, nullptr}, total);
}

Binary MessageArea::GetFolderMessagesDA(const std::string& t, std::int32_t folder, std::int32_t page, std::int32_t size,
                                        const std::string& order, const contract::TqmFilterCriteriaList* filters,
                                        std::int32_t& total, Code& r) {
  ServiceContext& context = Context();
  context.last_result = CheckAccess(context, t, kHelpDesk);
  r = context.last_result;
  // The caller's time offset is read only after access passed; otherwise 0 is used.
  const data::NamedValues params = {{"aFolderId", folder},
                                    {"aTimeOffset", context.LastResultOK() ? CallerTimeOffset(context) : 0}};
  const std::string statement = FilteredStatement(context, "FolderMessages", {}, filters);
  // The kept counts are limited to the messages of the requested folder.
  const KeptSelection kept{"qmMessages", "Z.FolderId = :aFolderId"};
  return SingleDataset(
      OpenPagedDataset(context, statement, params, "FolderMessages", {page, size, order, filters, &kept}, total));
}

Code MessageArea::GetAttachment(const std::string& t, const std::string& name, std::unique_ptr<rpc::Binary>& file) {
  ServiceContext& context = Context();
  const TResultCode result = CheckAccess(context, t, kHelpDesk);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  const AttachmentFile stored(MessageFileFolder(context), name);
  // A file that cannot be opened is an error, and the out parameter is left untouched.
  if (!stored.IsOpen()) return TResultCode::VEX_RESULT_ERROR;
  file = std::make_unique<rpc::Binary>();
  file->data = stored.Read(0, stored.Size());
  return result;
}

// Chunk k holds the bytes from k * 65536 on; offsets are 64-bit, so files past 2 GiB read whole.
Code MessageArea::GetAttachmentChunk(const std::string& t, const std::string& name, std::int32_t number,
                                     std::unique_ptr<rpc::Binary>& chunk) {
  ServiceContext& context = Context();
  const TResultCode result = CheckAccess(context, t, kHelpDesk);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  const AttachmentFile stored(MessageFileFolder(context), name);
  // Negative chunk numbers are refused as errors.
  if (!stored.IsOpen() || number < 0) return TResultCode::VEX_RESULT_ERROR;
  chunk = std::make_unique<rpc::Binary>();
  // Computed in 64 bits: chunk 40000 starts at 2,621,440,000, beyond the 32-bit range.
  const std::int64_t offset = static_cast<std::int64_t>(number) * kChunkSize;
  // For a 100000-byte file, chunk 1 reads 34464 bytes from offset 65536; chunk 2 starts at 131072,
  // past the end, and comes back empty with an OK result.
  if (offset < stored.Size()) chunk->data = stored.Read(offset, std::min(kChunkSize, stored.Size() - offset));
  return result;
}

// A missing file is 0 bytes: the download tells the user it is gone and goes on with the next.
Code MessageArea::GetAttachmentSize(const std::string& t, const std::string& name, std::int64_t& size) {
  // Cleared first, so any early return reports 0 bytes.
  size = 0;
  ServiceContext& context = Context();
  const TResultCode result = CheckAccess(context, t, kHelpDesk);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  const AttachmentFile stored(MessageFileFolder(context), name);
  // Only a file that is neither open nor missing is an error; a missing one answers OK with its
  // size.
  if (!stored.IsOpen() && !stored.Missing()) return TResultCode::VEX_RESULT_ERROR;
  size = stored.Size();
  return result;
}

}  // namespace vex::service
