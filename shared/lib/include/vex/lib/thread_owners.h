// Interfaces through which worker threads (event polling, mail check, attachment download, ping,
// network scan and machine audit) report to the object that owns them. Operations noted "Main
// thread" are called through the owner's main thread; the others run on the worker and must
// bear concurrent callers.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "vexlib/types.h"

namespace vex {
class VexServerThread;  // the worker-thread base
}

namespace vex::lib {

class IVexThreadManager {
public:
  virtual ~IVexThreadManager() = default;
  // Once at the end of the thread's run, also when its work raised; a pool starts the next one.
  virtual void ThreadFinished(VexServerThread& thread) = 0;
};

class IVexServerImplementor : public IVexThreadManager {
public:
  // The server string from which the thread chooses its channel; empty for owners whose threads
  // never call the server. Main thread.
  virtual std::string GetServerURL() = 0;
};

class IPingImplementor : public IVexServerImplementor {
public:
  // An address that answered; called on the ping thread itself.
  virtual void HostReachable(const std::string& host) = 0;
};

class IVexEventImplementor : public IVexServerImplementor {
public:
  // An event poll raised; polling goes on. Main thread.
  virtual void EventError(const std::exception& error) = 0;
};

class IVexServerEventImplementor : public IVexEventImplementor {
public:
  // New messages arrived in the help-desk inbox. Main thread.
  virtual void NewMessages(int newMessageCount) = 0;
};

class IVexMonitorEventImplementor : public IVexEventImplementor {
public:
  // A monitor service reported a scan or audit event. Main thread.
  virtual void MonitorEventReceived(int monitorId, const contract::TMonitorEvent& event) = 0;
};

class IVexMailCheckImplementor : public IVexServerImplementor {
public:
  // The session token for the thread's calls. Main thread.
  virtual std::string GetAuthenticationCode() = 0;
  // The mail check has ended; the owner re-reads its counters.
  virtual void MailCheckDone() = 0;
};

class IVexDownloadImplementor : public IVexServerImplementor {
public:
  // The session token for the thread's calls. Main thread.
  virtual std::string GetAuthenticationCode() = 0;
  // Progress of the file with that index. Main thread.
  virtual void UpdateProgress(int fileIndex, std::int64_t fileSize, std::int64_t bytesReceived) = 0;
  // The local file exists: true keeps it and skips the download. Main thread.
  virtual bool ConfirmOverwrite(const std::string& fileName) = 0;
  // The server no longer holds the file. Main thread.
  virtual void FileMissing(const std::string& filePath) = 0;
};

class IVexAuditImplementor : public IVexServerImplementor {
public:
  // The user whose session token the audit sends with its calls; null for the audit agent, whose
  // threads never call the server. Main thread.
  virtual const contract::TCustomUser* GetUser() = 0;
  // One scan or audit event, from the worker itself; the caller keeps the event.
  virtual void LogEvent(const contract::TMonitorEvent& event) = 0;
};

class IVexScanImplementor : public IVexAuditImplementor {
public:
  // The names of the network's machines audited over the network, by hand, or by snapshot file.
  virtual void GetNetworkedMachines(int networkId, std::vector<std::string>& machines) = 0;
  virtual void GetManualMachines(int networkId, std::vector<std::string>& machines) = 0;
  virtual void GetSnapshotMachines(int networkId, std::vector<std::string>& machines) = 0;
  // The scan's counters of machines. Main thread.
  virtual void UpdateProgress(int total, int newMachines, int scanned, int audited) = 0;
};

}  // namespace vex::lib
