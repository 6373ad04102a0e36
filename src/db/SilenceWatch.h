#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tovak::db {

// Watches the waits of one server connection from a thread of its own: a wait for the
// server's answer that lasts past its bound shuts the connection's socket, so that the
// blocked call returns and the command can say so. A server process that stopped, or a
// network that drops everything, answers nothing; the operating system's keepalives take
// longer, and a stopped process's machine still acknowledges what is sent.
class SilenceWatch {
 public:
  SilenceWatch();
  ~SilenceWatch();
  SilenceWatch(const SilenceWatch&) = delete;
  SilenceWatch& operator=(const SilenceWatch&) = delete;

  void arm(int socket, int boundMs);
  void disarm();
  // The socket was shut since the last reset.
  bool cut() const { return cut_.load(); }
  void reset() { cut_.store(false); }

 private:
  void watch();
  std::mutex lock_;
  std::condition_variable changed_;
  bool armed_ = false;
  bool stop_ = false;
  int socket_ = -1;
  std::chrono::steady_clock::time_point deadline_;
  std::atomic<bool> cut_{false};
  std::thread thread_;
};

}  // namespace tovak::db
