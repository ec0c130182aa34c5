/*
 * Merges software products into one picked with SelectProduct. All given ids go to the server's
 * MergeSoftware call in one TIds list. Only when that call succeeds does the software speaker
 * reload the lists, under a busy status.
 */
#include "client/inventory/machines/software_merge.h"

#include "client/inventory/machines/pickers.h"
#include "client/shell/windows/busy_action.h"

namespace vex::client {

bool MergeSoftware(Desk& desk, const std::vector<std::int32_t>& ids) {
  const std::optional<std::int32_t> target = SelectProduct(desk);
  // Cancelling the picker returns false without calling the server.
  if (!target) return false;
  contract::TIds merged;
  for (const std::int32_t id : ids) merged.AddItem(id);
  const bool done = RunShowingErrors(desk.prompts, [&] {
    return desk.check(desk.access.Service().MergeSoftware(desk.access.Token(), &merged, *target));
  });
  if (done)
    WithBusyStatus(desk.prompts, Text("SoftwareMerge", "Getting software products"),
                   [&] { desk.lists.Speaker("spkSoftware").Speak(); });
  return done;
}

}  // namespace vex::client
