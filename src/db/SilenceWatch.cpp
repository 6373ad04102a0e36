#include "db/SilenceWatch.h"

#include <sys/socket.h>

namespace tovak::db {

SilenceWatch::SilenceWatch() : thread_([this] { watch(); }) {}

SilenceWatch::~SilenceWatch() {
  {
    const std::lock_guard<std::mutex> hold(lock_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void SilenceWatch::arm(int socket, int boundMs) {
  {
    const std::lock_guard<std::mutex> hold(lock_);
    armed_ = socket >= 0 && boundMs > 0;
    socket_ = socket;
    deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
  }
  changed_.notify_all();
}

void SilenceWatch::disarm() {
  {
    const std::lock_guard<std::mutex> hold(lock_);
    armed_ = false;
  }
  changed_.notify_all();
}

void SilenceWatch::watch() {
  std::unique_lock<std::mutex> hold(lock_);
  while (!stop_) {
    if (!armed_) {
      changed_.wait(hold);
      continue;
    }
    const auto deadline = deadline_;
    if (changed_.wait_until(hold, deadline) == std::cv_status::timeout && armed_ && !stop_ && deadline_ == deadline) {
      // Marked before the shutdown: the blocked read returns at once, and the loss it finds
      // must already read as a silent server, not as one that ended the connection.
      cut_.store(true);
      ::shutdown(socket_, SHUT_RDWR);
      armed_ = false;
    }
  }
}

}  // namespace tovak::db
