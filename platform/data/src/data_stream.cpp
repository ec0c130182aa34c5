/*
 * Looks up datasets and deltas among a DataStream's variant entries by name, ignoring case, and
 * pulls out all deltas in stream order.
 */
#include "vex/data/stream.h"

#include <utility>

#include "vex/data/names.h"

namespace vex::data {

namespace {

// Returns the first entry of type T whose name matches, so a later entry with the same name is
// never found; entries of other types are skipped.
template <typename T>
const T* FindEntry(const std::vector<StreamEntry>& entries, std::string_view name) {
  for (const StreamEntry& entry : entries) {
    if (auto* e = std::get_if<T>(&entry); e != nullptr && EqualsIgnoringCase(e->name, name)) return e;
  }
  return nullptr;
}

}  // namespace

const Dataset* DataStream::FindDataset(std::string_view name) const {
  return FindEntry<Dataset>(entries_, name);
}

// Reuses the const lookup and casts the result back, which holds because this object is non-const.
Dataset* DataStream::FindDataset(std::string_view name) {
  return const_cast<Dataset*>(std::as_const(*this).FindDataset(name));
}

const Delta* DataStream::FindDelta(std::string_view name) const {
  return FindEntry<Delta>(entries_, name);
}

std::vector<Delta> DataStream::Deltas() const& {
  std::vector<Delta> deltas;
  for (const StreamEntry& entry : entries_) {
    if (auto* d = std::get_if<Delta>(&entry)) deltas.push_back(*d);
  }
  return deltas;
}

// On an rvalue stream the deltas are moved out instead of copied, leaving the stream's delta
// entries moved-from.
std::vector<Delta> DataStream::Deltas() && {
  std::vector<Delta> deltas;
  for (StreamEntry& entry : entries_) {
    if (auto* d = std::get_if<Delta>(&entry)) deltas.push_back(std::move(*d));
  }
  return deltas;
}

}  // namespace vex::data
