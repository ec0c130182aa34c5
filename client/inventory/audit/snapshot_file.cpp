/*
 * Encodes a machine audit as its class name followed by the audit struct, and decodes that back,
 * refusing any stream that does not name an audit. WriteSnapshot writes the bytes to a side file
 * and renames it over the target. ReadSnapshot checks the file's size against the reader's limit
 * before reading the file whole and parsing it.
 */
#include "client/inventory/audit/snapshot_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/rpc/binary_reader.h"
#include "platform/rpc/binary_writer.h"
#include "platform/rpc/errors.h"
#include "vexlib/registry.h"

namespace vex::audit {
namespace {

// Reads errno when called, so it has to be built before any later call that could change errno.
std::runtime_error FileError(const char* action, const std::string& path) {
  return std::runtime_error(std::string("Cannot ") + action + " file \"" + path + "\": " + std::strerror(errno));
}

}  // namespace

rpc::Bytes SnapshotBytes(const contract::TMachineAudit& audit) {
  rpc::Bytes bytes;
  rpc::BinaryWriter writer(bytes);
  writer.WriteString("ClassName", audit.Type().name);
  writer.WriteStruct("Object", &audit);
  return bytes;
}

std::unique_ptr<contract::TMachineAudit> ParseSnapshot(rpc::ByteView bytes, const rpc::ReaderOptions& options) {
  rpc::BinaryReader reader(bytes, contract::Registry(), options);
  // Only an audit is a snapshot, whatever else the contract registers.
  reader.ClassOf(reader.ReadString("ClassName"), contract::TMachineAudit::kType);
  std::unique_ptr<contract::TMachineAudit> audit = rpc::ReadStructOf<contract::TMachineAudit>(reader, "Object");
  if (!audit) throw rpc::StreamError("The snapshot holds no machine audit");
  return audit;
}

void WriteSnapshot(const std::string& path, const contract::TMachineAudit& audit) {
  const rpc::Bytes bytes = SnapshotBytes(audit);
  // The side file sits next to the target, so the rename stays within one directory.
  const std::string partial = path + ".partial";
  {
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr) throw FileError("create", path);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose runs even when fwrite fell short, so the handle is closed on both paths, and either
    // failure removes the side file.
    if (std::fclose(file) != 0 || !written) {
      // Built before remove, which could overwrite errno with its own result.
      const std::runtime_error error = FileError("write", path);
      std::remove(partial.c_str());
      throw error;
    }
  }
  // If the rename fails, the target keeps its earlier contents and only the side file is removed.
  if (std::rename(partial.c_str(), path.c_str()) != 0) {
    const std::runtime_error error = FileError("replace", path);
    std::remove(partial.c_str());
    throw error;
  }
}

std::unique_ptr<contract::TMachineAudit> ReadSnapshot(const std::string& path, const rpc::ReaderOptions& options) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw FileError("open", path);
  std::error_code size_error;
  const auto size = std::filesystem::file_size(path, size_error);
  if (size_error) throw std::runtime_error("Cannot read file \"" + path + "\": " + size_error.message());
  // Checked before allocating, so an oversized file never gets a buffer of its size.
  if (size > options.max_message_size)
    throw std::runtime_error("Snapshot file \"" + path + "\" is larger than " +
                             std::to_string(options.max_message_size) + " bytes");
  rpc::Bytes bytes(size);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
    throw FileError("read", path);
  return ParseSnapshot(bytes, options);
}

}  // namespace vex::audit
