// Test support: a mount namespace of one thread's own, for a file mounted over another as a
// container gets its settings.ini. Only root may make one; a test without it is skipped.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace vex::testing {

// Runs `work` on a new thread in a mount namespace of its own, whose mounts nobody outside sees;
// the threads it starts share the namespace, which ends with the last of them. Answers why no
// namespace could be made (`work` then did not run), or the empty text.
std::string InMountNamespaceOfItsOwn(const std::function<void()>& work);

// Within such a namespace: mounts `from` over `onto` (a file over a file). Answers why it could
// not, or the empty text.
std::string MountFileOver(const std::string& from, const std::string& onto);

// Within such a namespace: mounts over `folder` an empty one in memory that holds `bytes` at most.
// Answers why it could not, or the empty text.
std::string MountSmallFolderOver(const std::string& folder, std::size_t bytes);

}  // namespace vex::testing
