// One running copy of a program per user: the first start holds a lock file and listens
// on a local socket beside it; a later start finds the lock held and hands its request to
// the first copy through the socket (on the 16-bit platform it found the window by its
// title instead, which cannot be done across processes here).
#pragma once

#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

namespace platform::user {

class InstanceLock {
  public:
    // `name` tells programs apart (any bytes; it is hashed into the file names). The files
    // live in $XDG_RUNTIME_DIR when only this user can write there, else in
    // /tmp/bobinex-<uid> (made private to the user). A lock file that no running copy
    // holds (left empty, unreadable or naming a process that is gone) is taken over.
    explicit InstanceLock(const std::string& name);
    ~InstanceLock();  // releases the lock and removes the socket when held
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    enum class Result {
        kFirst,        // the lock is held from now on
        kRunning,      // another copy holds it
        kUnavailable,  // no lock can be had here (no private directory, a file error)
    };
    // Takes the lock when no other copy holds it; each request a later copy sends is then
    // handed to `onRequest` from the Qt event loop (the message loop).
    Result Acquire(std::function<void(const std::string& request)> onRequest);

    // From a later copy: delivers `request` (at most 4096 bytes) to the copy that holds the
    // lock, retrying for about a second while it has not started listening yet. false when
    // no copy answers.
    bool Notify(const std::string& request) const;

    const std::string& SocketPath() const { return socketPath_; }

  private:
    Result TakeLock();
    void TakeRequest();

    std::string lockPath_;
    std::string socketPath_;
    int lockFd_ = -1;  // the lock file, flock'ed while held
    std::unique_ptr<QSocketNotifier> notifier_;
    int listener_ = -1;
    std::function<void(const std::string&)> onRequest_;
};

}  // namespace platform::user
