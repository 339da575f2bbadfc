#pragma once
// Threads kept for a whole run, which join the calling thread in each job:
// starting threads for every batch of lines would cost more than small
// batches save.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quillora::cli {

class ThreadCrew {
 public:
  explicit ThreadCrew(std::size_t helpers);
  ~ThreadCrew();
  ThreadCrew(const ThreadCrew&) = delete;
  ThreadCrew& operator=(const ThreadCrew&) = delete;

  // The helpers start `job`, which must outlive Finish(); the caller runs it
  // too, then waits in Finish until every helper is done with it.
  void Start(const std::function<void()>& job);
  void Finish();

 private:
  void Serve();

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> threads_;
  const std::function<void()>* job_ = nullptr;
  std::size_t round_ = 0;
  std::size_t busy_ = 0;
  bool quit_ = false;
};

}  // namespace quillora::cli
