#include "platform/settings/tests/system_call_filter.h"

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <future>
#include <thread>
#include <vector>

namespace vex::testing {
namespace {

// Has the calling thread's calls of `numbers` end in `action`: the seccomp call's answer (the
// listener's descriptor with SECCOMP_FILTER_FLAG_NEW_LISTENER), -1 with errno set when the kernel
// does not let it.
int FilterCalls(std::initializer_list<long> numbers, std::uint32_t action, unsigned flags) {
  std::vector<sock_filter> program{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
  auto to_action = static_cast<std::uint8_t>(numbers.size());  // the jump past the rest and ALLOW
  for (const long number : numbers)
    program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(number), to_action--, 0));
  program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  program.push_back(BPF_STMT(BPF_RET | BPF_K, action));
  sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
  if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return -1;
  return static_cast<int>(::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, flags, &filter));
}

}  // namespace

bool DieAtSystemCall(long number) { return FilterCalls({number}, SECCOMP_RET_KILL_PROCESS, 0) == 0; }

std::string AnsweringSystemCalls(std::initializer_list<long> numbers, const std::function<void()>& work,
                                 const std::function<int(long number)>& answer) {
  const int done = ::eventfd(0, EFD_CLOEXEC);
  if (done < 0) return std::strerror(errno);
  std::promise<int> listening;
  std::thread worker([&] {
    const int listener = FilterCalls(numbers, SECCOMP_RET_USER_NOTIF, SECCOMP_FILTER_FLAG_NEW_LISTENER);
    listening.set_value(listener >= 0 ? listener : -errno);
    if (listener < 0) return;
    work();
    const std::uint64_t one = 1;
    (void)!::write(done, &one, sizeof one);
  });
  const int listener = listening.get_future().get();
  // The worker waits in a filtered call until it is answered, so once it is done no call is left.
  for (pollfd ready[] = {{listener, POLLIN, 0}, {done, POLLIN, 0}}; listener >= 0;) {
    if (::poll(ready, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (ready[1].revents != 0 || ready[0].revents != POLLIN) break;
    seccomp_notif call{};
    if (::ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, &call) != 0) continue;  // a call given up meanwhile
    seccomp_notif_resp reply{};
    reply.id = call.id;
    reply.error = -answer(call.data.nr);
    reply.flags = reply.error == 0 ? SECCOMP_USER_NOTIF_FLAG_CONTINUE : 0;
    ::ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, &reply);
  }
  if (listener >= 0) ::close(listener);  // a call still waiting fails rather than hang the worker
  worker.join();
  ::close(done);
  return listener < 0 ? std::strerror(-listener) : std::string();
}

}  // namespace vex::testing
