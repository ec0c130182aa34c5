// Two network namespaces made for one test, joined by a veth link: the pinger side and a target.
// Traffic between them never leaves the two namespaces.
#pragma once

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vex::sysinfo {

// Runs a shell command of the test's own making, its output dropped; true when it succeeded.
bool RunQuietly(const std::string& command);

class TestNetwork {
public:
  static constexpr const char* kTargetAddress = "169.254.77.2";

  // A target that ignores ICMP echo requests. Null when namespaces cannot be made here (not
  // root, no iproute2); whyNot says why.
  static std::unique_ptr<TestNetwork> Create(std::string& whyNot);
  // A target that answers for each of `answering` (dotted addresses it takes as its own), reached
  // from the pinger side through a route for `routedRange` ("a.b.c.d/n"), so that every other
  // address of the range gets no answer.
  static std::unique_ptr<TestNetwork> CreateWithHosts(const std::vector<std::string>& answering,
                                                      const std::string& routedRange, std::string& whyNot);
  ~TestNetwork();

  // The pinger side lets every group use ICMP datagram sockets; the target side keeps the
  // kernel's default, which lets no group.
  const std::string& PingerSide() const { return pinger_; }
  const std::string& TargetSide() const { return target_; }

  // Runs `action` on a thread that has entered the namespace; the caller's thread stays put.
  template <class Action>
  static auto RunIn(const std::string& name, Action action) -> decltype(action()) {
    std::packaged_task<decltype(action())()> task([&] {
      Enter(name);
      return action();
    });
    auto result = task.get_future();
    std::thread(std::move(task)).join();
    return result.get();
  }

private:
  TestNetwork(std::string pinger, std::string target) : pinger_(std::move(pinger)), target_(std::move(target)) {}
  // The two namespaces, linked, with `extra` commands run after the link is up.
  static std::unique_ptr<TestNetwork> Link(const std::vector<std::string>& extra, std::string& whyNot);
  static void Enter(const std::string& name);

  std::string pinger_;
  std::string target_;
};

}  // namespace vex::sysinfo
