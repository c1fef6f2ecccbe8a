// The per-user instance lock: an flock(2) on the lock file, which the system releases when
// its holder ends however it ends, so a file left behind (empty, unreadable, naming a dead
// process) never stops a later start; a Unix socket watched by a QSocketNotifier for the
// requests.
#include "platform/win/user/instance_lock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/win/user/qtbridge.h"

namespace platform::user {
namespace {

constexpr std::size_t kLongestRequest = 4096;
constexpr int kReadTimeoutMs = 500;

// A directory only this user can write into; empty when none can be had.
std::string PrivateDirectory() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info;
    // Another user who can write there could plant the socket or the lock.
    if (runtime && runtime[0] == '/' && ::stat(runtime, &info) == 0 && S_ISDIR(info.st_mode) &&
        info.st_uid == ::getuid() && (info.st_mode & 022) == 0) {
        return runtime;
    }
    const std::string dir = "/tmp/bobinex-" + std::to_string(::getuid());
    ::mkdir(dir.c_str(), 0700);
    // Refuse a directory someone else made or opened to others: its socket could be a trap.
    if (::lstat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() ||
        (info.st_mode & 077) != 0) {
        return "";
    }
    return dir;
}

// FNV-1a: a short, stable file name for any program name.
std::string HashName(const std::string& name) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const unsigned char c : name) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

bool SocketAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

InstanceLock::InstanceLock(const std::string& name) {
    const std::string dir = PrivateDirectory();
    if (!dir.empty()) {
        const std::string base = dir + "/bobinex-" + HashName(name);
        lockPath_ = base + ".lock";
        socketPath_ = base + ".sock";
    }
}

InstanceLock::~InstanceLock() {
    notifier_.reset();
    if (listener_ >= 0) {
        ::close(listener_);
        ::unlink(socketPath_.c_str());
    }
    if (lockFd_ >= 0) {
        ::unlink(lockPath_.c_str());  // still held: no later copy can be holding that file
        ::close(lockFd_);
    }
}

InstanceLock::Result InstanceLock::TakeLock() {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int fd = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            // An unreadable file or a link in the lock's place: the directory is this user's
            // own, and so is the name.
            const int error = errno;
            if (error == EACCES && ::chmod(lockPath_.c_str(), 0600) == 0) {
                continue;
            }
            if (error != EACCES && error != ELOOP) {
                return Result::kUnavailable;
            }
            ::unlink(lockPath_.c_str());
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            ::close(fd);
            return held ? Result::kRunning : Result::kUnavailable;
        }
        // The holder before may have removed the file between our open and our lock: the
        // lock counts only on the file the name still gives.
        struct stat locked {};
        struct stat named {};
        if (::fstat(fd, &locked) != 0 || ::lstat(lockPath_.c_str(), &named) != 0 ||
            locked.st_dev != named.st_dev || locked.st_ino != named.st_ino) {
            ::close(fd);
            continue;
        }
        const std::string pid = std::to_string(::getpid()) + "\n";  // for a person who looks
        if (::ftruncate(fd, 0) != 0 || ::write(fd, pid.data(), pid.size()) < 0) {
            // The lock holds all the same.
        }
        lockFd_ = fd;
        return Result::kFirst;
    }
    return Result::kUnavailable;
}

InstanceLock::Result InstanceLock::Acquire(std::function<void(const std::string&)> onRequest) {
    sockaddr_un address;
    if (lockPath_.empty() || !SocketAddress(socketPath_, address)) {
        return Result::kUnavailable;
    }
    EnsureApplication();
    const Result taken = TakeLock();
    if (taken != Result::kFirst) {
        return taken;
    }
    // The lock is ours, so a socket left by a copy that died can go.
    ::unlink(socketPath_.c_str());
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 4) != 0) {
        // Still the first copy: later ones just cannot reach it.
        if (listener_ >= 0) {
            ::close(listener_);
        }
        listener_ = -1;
        return Result::kFirst;
    }
    onRequest_ = std::move(onRequest);
    notifier_ = std::make_unique<QSocketNotifier>(listener_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { TakeRequest(); });
    return Result::kFirst;
}

void InstanceLock::TakeRequest() {
    const int peer = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer < 0) {
        return;
    }
    // Only this user's own processes may ask.
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        credentials.uid != ::getuid()) {
        ::close(peer);
        return;
    }
    std::string request;
    char buffer[512];
    pollfd wait{peer, POLLIN, 0};
    while (request.size() < kLongestRequest && ::poll(&wait, 1, kReadTimeoutMs) > 0) {
        const ssize_t got = ::read(peer, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        request.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(peer);
    if (request.size() > kLongestRequest) {
        request.resize(kLongestRequest);
    }
    if (onRequest_) {
        onRequest_(request);
    }
}

bool InstanceLock::Notify(const std::string& request) const {
    sockaddr_un address;
    if (socketPath_.empty() || !SocketAddress(socketPath_, address) || request.size() > kLongestRequest) {
        return false;
    }
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int peer = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (peer < 0) {
            return false;
        }
        if (::connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            const bool sent =
                ::write(peer, request.data(), request.size()) == static_cast<ssize_t>(request.size());
            ::close(peer);
            return sent;
        }
        ::close(peer);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

}  // namespace platform::user
