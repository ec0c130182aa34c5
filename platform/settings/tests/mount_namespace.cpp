/*
 * Runs test work on a throwaway thread in a mount namespace of its own, and mounts files or
 * size-limited tmpfs folders there; each function answers strerror's text on failure, the empty
 * string on success.
 */
#include "platform/settings/tests/mount_namespace.h"

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace vex::testing {

std::string InMountNamespaceOfItsOwn(const std::function<void()>& work) {
  std::string refused;
  std::thread([&] {
    // Making / recursively private keeps the test's mounts from propagating back to the caller's
    // namespace.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      refused = std::strerror(errno);
      return;
    }
    work();
  }).join();
  return refused;
}

std::string MountFileOver(const std::string& from, const std::string& onto) {
  return ::mount(from.c_str(), onto.c_str(), nullptr, MS_BIND, nullptr) == 0 ? std::string() : std::strerror(errno);
}

std::string MountSmallFolderOver(const std::string& folder, std::size_t bytes) {
  const std::string options = "size=" + std::to_string(bytes);
  return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0 ? std::string() : std::strerror(errno);
}

}  // namespace vex::testing
