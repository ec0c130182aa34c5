// Server side of an event sink: a writer builds one event message and stores it in the event
// repository, which queues it for the registered client sessions.
#pragma once

#include <set>
#include <string>

#include "platform/rpc/binary_message.h"

namespace vex::rpc {

class EventRepository {
 public:
  virtual ~EventRepository() = default;
  // Takes the event message. Every registered session gets it, except: when `session_list`
  // (comma-separated) is not empty, a session named in it is skipped if `exclude_list` is
  // on and a session not named in it is skipped if it is off; the sender's own session is
  // skipped if `exclude_sender` is on.
  virtual void StoreEvent(const ClientId& sender, Bytes event_message, bool exclude_sender,
                          bool exclude_list, std::string_view session_list) = 0;
};

class EventWriterBase {
 public:
  // The writer uses its own copy of `message`; `repository` must outlive the writer.
  EventWriterBase(EventRepository& repository, const BinaryMessage& message);
  virtual ~EventWriterBase() = default;

  // Sorted, duplicates ignored.
  std::set<std::string>& SessionList() { return sessions_; }
  bool ExcludeSender() const { return exclude_sender_; }
  void SetExcludeSender(bool on) { exclude_sender_ = on; }
  bool ExcludeSessionList() const { return exclude_list_; }
  void SetExcludeSessionList(bool on) { exclude_list_ = on; }

 protected:
  ValueWriter& BeginEvent(std::string_view sink_name, std::string_view event_name);
  void Store(const ClientId& sender);

 private:
  EventRepository& repository_;
  BinaryMessage message_;
  bool exclude_sender_ = true;
  bool exclude_list_ = false;
  std::set<std::string> sessions_;
};

}  // namespace vex::rpc
