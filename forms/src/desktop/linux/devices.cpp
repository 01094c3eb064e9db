// Input devices coming and going, heard from the kernel's device folder: a thread blocked in
// poll() costs nothing while nothing changes, where looking for pads on a timer would wake the
// program for ever.
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>
#include <thread>
#include <utility>

#include <SDL.h>

#include "desktop/desktop.h"

namespace forms::desktop {

namespace {

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) close(fd_);
    }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

constexpr std::uint32_t nodeChanges = IN_CREATE | IN_DELETE | IN_ATTRIB;

// The folder of input devices may come only with the first of them (a machine without any).
void watchInputFolder(int changes) {
    inotify_add_watch(changes, "/dev/input", nodeChanges);
}

class DeviceWatch {
  public:
    DeviceWatch(FileDescriptor changes, std::array<int, 2> stop, std::uint32_t eventType)
        : changes_(std::move(changes)),
          stopRead_(stop[0]),
          stopWrite_(stop[1]),
          thread_([this, eventType] { run(eventType); }) {}
    ~DeviceWatch() {
        const char byte = 0;
        // The pipe is ours and empty: the one byte always fits.
        [[maybe_unused]] const auto written = write(stopWrite_.get(), &byte, 1);
        thread_.join();
    }
    DeviceWatch(const DeviceWatch&) = delete;
    DeviceWatch& operator=(const DeviceWatch&) = delete;

  private:
    void run(std::uint32_t eventType) {
        std::array<pollfd, 2> fds{{{changes_.get(), POLLIN, 0}, {stopRead_.get(), POLLIN, 0}}};
        std::array<char, 4096> buffer{};
        for (;;) {
            // Only a signal ends the wait early; any other failure would fail for ever.
            if (poll(fds.data(), fds.size(), -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (fds[1].revents != 0) return;
            // Read them all: one wake-up for a burst (a pad makes several nodes at once).
            while (read(changes_.get(), buffer.data(), buffer.size()) > 0) {
            }
            watchInputFolder(changes_.get());
            SDL_Event e{};
            e.type = eventType;
            SDL_PushEvent(&e);
        }
    }

    FileDescriptor changes_;
    FileDescriptor stopRead_;
    FileDescriptor stopWrite_;
    std::thread thread_;
};

std::unique_ptr<DeviceWatch>& watch() {
    static std::unique_ptr<DeviceWatch> current;
    return current;
}

}  // namespace

// A device node made or removed, or its permissions set once the system has set it up. Adding
// the same folder again keeps its one watch.
bool watchInputDevices(std::uint32_t eventType) {
    if (watch()) return true;
    FileDescriptor changes(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (changes.get() < 0 || inotify_add_watch(changes.get(), "/dev", IN_CREATE) < 0) return false;
    watchInputFolder(changes.get());
    std::array<int, 2> stop{};
    if (pipe2(stop.data(), O_CLOEXEC) != 0) return false;
    watch() = std::make_unique<DeviceWatch>(std::move(changes), stop, eventType);
    return true;
}

void unwatchInputDevices() {
    watch().reset();
}

}  // namespace forms::desktop
