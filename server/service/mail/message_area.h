// What the client's mail windows read and change: one message with its attachment rows,
// message deletions, folders and their messages, and attachment files whole or in chunks.
#pragma once

#include "server/service/core/service_state.h"
#include "vexlib/server.h"

namespace vex::service {

// The mail windows' part of the service; ServiceState supplies the Context() that each method
// works in.
class MessageArea : public virtual contract::VexServiceBase, protected virtual ServiceState {
 public:
  using Binary = std::unique_ptr<rpc::Binary>;
  using Code = contract::TResultCode;

  // Returns the message as "Messages" with its "Attachments" rows; the access result comes back
  // through aResultCode.
  Binary GetMessageEx(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  // Returns the applied deltas together with the Attachments delta that was sent.
  Binary UpdateMessagesEx(const std::string& aAuthenticationCode, const rpc::Binary* aDelta, Code& aResultCode) override;
  Code CreateFolder(const std::string& aAuthenticationCode, const std::string& AFolderName) override;
  Code RenameMessageFolder(const std::string& aAuthenticationCode, std::int32_t aFolderId,
                           const std::string& aFolderName) override;
  // Returns one page of folders and sets aTotalRecords to the full count.
  Binary GetFolders(const std::string& aAuthenticationCode, std::int32_t aPageNumber, std::int32_t aPageSize,
                    const std::string& aOrderBy, std::int32_t& aTotalRecords, Code& aResultCode) override;
  Binary GetFolderMessagesDA(const std::string& aAuthenticationCode, std::int32_t AFolderId, std::int32_t aPageNumber,
                             std::int32_t aPageSize, const std::string& aOrderBy,
                             const contract::TqmFilterCriteriaList* aFilters, std::int32_t& aTotalRecords,
                             Code& aResultCode) override;
  Code GetAttachment(const std::string& aAuthenticationCode, const std::string& AFilePath,
                     std::unique_ptr<rpc::Binary>& AFile) override;
  // Chunk numbers start at 0, 65536 bytes each; a chunk past the end comes back empty.
  Code GetAttachmentChunk(const std::string& aAuthenticationCode, const std::string& aFilePath,
                          std::int32_t aChunkNumber, std::unique_ptr<rpc::Binary>& aChunk) override;
  // Sets aSize to 0 for a file that is missing.
  Code GetAttachmentSize(const std::string& aAuthenticationCode, const std::string& AFilePath,
                         std::int64_t& aSize) override;
};

}  // namespace vex::service
