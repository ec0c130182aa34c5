// The binary dataset stream an operation answers. Columns that hold password digests or
// session numbers are dropped from every dataset on the way out, whatever its statement selects;
// only the one record whose password its reader needs (a network's enciphered audit password)
// keeps that column.
#pragma once

#include <memory>
#include <string_view>

#include "platform/rpc/complex_type.h"
#include "vex/data/stream.h"

namespace vex::service {

// Whether the column holds a password digest, a stored credential or a session number.
bool IsSecretColumn(std::string_view field);

class DatasetOutput {
 public:
  void Add(data::Dataset dataset);
  // Keeps the "Password" column, dropping the session numbers.
  void AddKeepingPassword(data::Dataset dataset);
  void Add(const data::Delta& delta);
  std::unique_ptr<rpc::Binary> Finish() &&;

 private:
  data::ByteStreamWriter writer_;
};

// A stream holding this one dataset.
std::unique_ptr<rpc::Binary> SingleDataset(data::Dataset dataset);

class ServiceContext;

// What of a client's stream an operation takes: its deltas, the datasets checked and passed over,
// or its datasets too (what a window sends back as it read it).
enum class StreamEntries : bool { kDeltas, kAll };

// The stream a client sent; an absent stream is empty. A stream that holds a value that is not
// text is refused naming its field, before any statement. A stream that took much memory has the
// call give it back when it ends.
data::DataStream ReadStream(ServiceContext& context, const rpc::Binary* binary,
                            StreamEntries entries = StreamEntries::kDeltas);

}  // namespace vex::service
