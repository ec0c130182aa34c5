/*
 * Wraps the byte stream writer so that datasets lose their password and session columns before
 * they are encoded, and decodes what a client sends. Each Dataset overload filters through
 * DropSecretColumns, while deltas pass as given. Finish moves the writer's bytes into a new
 * Binary, so the output is spent afterwards. ReadStream asks the context to trim memory when
 * either the raw request or its decoded contents reach 4 MiB (4 << 20 = 4194304 bytes).
 */
#include "server/service/core/dataset_output.h"

#include <array>
#include <string_view>

#include "server/service/core/service_context.h"
#include "vex/data/names.h"

namespace vex::service {
namespace {

// Password must stay first, because IsSecret exempts index 0 by position.
constexpr std::array<std::string_view, 6> kSecretColumns = {"Password",    "WebSession",     "WinSession",
                                                            "SOAPSession", "MonitorSession", "SessionId"};

// A client stream, or what it decoded into, this large leaves freed memory worth giving back.
constexpr std::size_t kLargeRequestBytes = 4u << 20;

bool IsSecret(std::string_view field, bool keep_password) {
  if (keep_password && data::EqualsIgnoringCase(field, kSecretColumns[0])) return false;
  return IsSecretColumn(field);
}

void DropSecretColumns(data::Dataset& dataset, bool keep_password) {
  // Walks the columns from the last down, so an erase never shifts a column not yet visited. Each
  // row loses the cell at the same index, so every row must hold one cell per field.
  for (std::size_t column = dataset.fields.size(); column-- > 0;) {
    if (!IsSecret(dataset.fields[column].name, keep_password)) continue;
    dataset.fields.erase(dataset.fields.begin() + static_cast<std::ptrdiff_t>(column));
    for (data::Row& row : dataset.rows) row.erase(row.begin() + static_cast<std::ptrdiff_t>(column));
  }
}

}  // namespace

bool IsSecretColumn(std::string_view field) {
  for (std::string_view secret : kSecretColumns) {
    if (data::EqualsIgnoringCase(field, secret)) return true;
  }
  return false;
}

void DatasetOutput::Add(data::Dataset dataset) {
  DropSecretColumns(dataset, false);
  writer_.Add(dataset);
}

void DatasetOutput::AddKeepingPassword(data::Dataset dataset) {
  DropSecretColumns(dataset, true);
  writer_.Add(dataset);
}

void DatasetOutput::Add(const data::Delta& delta) { writer_.Add(delta); }

std::unique_ptr<rpc::Binary> DatasetOutput::Finish() && {
  auto binary = std::make_unique<rpc::Binary>();
  binary->data = std::move(writer_).Finish();
  return binary;
}

std::unique_ptr<rpc::Binary> SingleDataset(data::Dataset dataset) {
  DatasetOutput output;
  output.Add(std::move(dataset));
  return std::move(output).Finish();
}

data::DataStream ReadStream(ServiceContext& context, const rpc::Binary* binary, StreamEntries entries) {
  if (binary == nullptr) return {};
  // Both sizes are checked, because a small stream may decode into much more memory.
  if (binary->data.size() >= kLargeRequestBytes) context.TrimMemoryAfterCall();
  data::DataStream stream = data::DataStream::Decode(
      std::string_view(reinterpret_cast<const char*>(binary->data.data()), binary->data.size()),
      data::StreamLimits{.deltas_only = entries == StreamEntries::kDeltas, .texts_only = true});
  if (stream.DecodedBytes() >= kLargeRequestBytes) context.TrimMemoryAfterCall();
  return stream;
}

}  // namespace vex::service
