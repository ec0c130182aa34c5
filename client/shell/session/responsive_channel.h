// The main thread's channel: a call made on the application's thread goes out on a worker thread
// while the caller's thread runs a local event loop, so windows keep painting and timers and
// queued calls still run; the user's clicks and keys meanwhile are not taken, but a window's close
// and the commands let run while calls wait are; after a short wait the busy indicator shows. A call still out when the application quits is abandoned: its worker ends on
// its own, keeping what it uses, and the caller gets CallAbandoned at once. Off the application's
// thread (or before there is an application) a call goes out directly.
//
// Each call takes an idle channel of its own, opening one when none is idle, so a call made while
// another waits (from a timer, say) never shares its connection.
//
// Work on a channel can also start now and be waited for later (Start): an answer the main
// thread needs a moment later goes out while it does something else meanwhile.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/rpc/channel.h"

class QObject;

namespace vex::client {

// The call was given up because the program is closing; nobody needs to be told.
class CallAbandoned : public std::runtime_error {
 public:
  CallAbandoned() : std::runtime_error("The program closed while a call to the server was under way") {}
};

using IdleChannels = std::vector<std::shared_ptr<rpc::Channel>>;

// Work running on a worker thread with a channel of its own, waited for once. Work never waited
// for is abandoned: its worker ends alone, keeping what it uses.
class ChannelWork {
 public:
  ChannelWork(ChannelWork&&) noexcept;
  ChannelWork& operator=(ChannelWork&&) = delete;
  ~ChannelWork();

  // Returns when the work has ended, the channel going back to the idle ones; on the
  // application's thread the windows keep painting meanwhile, as for every call. Raises what the
  // work raised, or CallAbandoned when the application quits first.
  void Wait();

 private:
  friend class ResponsiveChannel;
  struct State;
  ChannelWork(std::shared_ptr<State> state, std::shared_ptr<rpc::Channel> channel, std::weak_ptr<IdleChannels> idle);
  // To the idle channels, when the channel (not the work) still has them.
  void GiveBackChannel();

  std::shared_ptr<State> state_;
  std::shared_ptr<rpc::Channel> channel_;
  std::weak_ptr<IdleChannels> idle_;
};

class ResponsiveChannel final : public rpc::Channel {
 public:
  using Opener = std::function<std::unique_ptr<rpc::Channel>()>;
  explicit ResponsiveChannel(Opener open) : open_(std::move(open)) {}

  rpc::Bytes Dispatch(rpc::ByteView request) override;

  // Starts `work` with an idle channel of its own. Off the application's thread (or before there
  // is an application) the work runs at once and Wait only answers its end.
  ChannelWork Start(std::function<void(rpc::Channel&)> work);

 private:
  std::shared_ptr<rpc::Channel> Take();

  Opener open_;
  std::shared_ptr<IdleChannels> idle_ = std::make_shared<IdleChannels>();
};

// The command (an action ending the program, Exit) runs from its shortcut also while a call
// waits, as a window's close does.
void LetRunWhileCallsWait(QObject& command);

// What the screen shows while the main thread waits for calls: told true when a call has waited
// a moment and nothing showed yet, false when the last such call has ended. The windows set it.
void SetCallBusyIndicator(std::function<void(bool busy)> indicator);

}  // namespace vex::client
