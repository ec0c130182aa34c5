// The snapshot file (".vxs"): one machine audit, written where it was audited and read by the
// client's machine wizard. It is the contract's stream encoding (platform/rpc/binary_writer.h):
//
//   String  the class name "TMachineAudit" (4-byte length, then the bytes)
//   struct  the audit: presence byte 1, the class name again, then its fields in stream order
//           (all fields, inherited ones included, sorted by name ignoring case); the operating
//           system and the seven device and software arrays are always present
//
// An empty audit is 235 bytes.
#pragma once

#include <memory>
#include <string>

#include "platform/rpc/bytes.h"
#include "platform/rpc/reader_options.h"
#include "vexlib/types.h"

namespace vex::audit {

rpc::Bytes SnapshotBytes(const contract::TMachineAudit& audit);

// Raises rpc::StreamError with the serializer's texts: Unknown class "X" for a first name that the
// contract does not register, a wrong or unknown class, an absent audit, a length or count that
// the bytes cannot hold, a value cut short by the end.
std::unique_ptr<contract::TMachineAudit> ParseSnapshot(rpc::ByteView bytes, const rpc::ReaderOptions& options = {});

// Replaces the file at `path` only once the whole snapshot is written, so a failed write leaves
// an earlier snapshot as it was. Raises std::runtime_error naming the file and the cause.
void WriteSnapshot(const std::string& path, const contract::TMachineAudit& audit);

// Raises std::runtime_error when the file cannot be read or is larger than the reader allows,
// and ParseSnapshot's errors.
std::unique_ptr<contract::TMachineAudit> ReadSnapshot(const std::string& path, const rpc::ReaderOptions& options = {});

}  // namespace vex::audit
