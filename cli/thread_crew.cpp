/*
 * Runs one job on helper threads and the caller together, round by round. Each helper waits on
 * wake_ for round_ to change, runs the job outside the lock, then counts busy_ down; the last one
 * to finish signals done_. mutex_ guards every shared field. Each Start must be followed by Finish
 * before the next Start.
 */
#include "cli/thread_crew.h"

namespace quillora::cli {

ThreadCrew::ThreadCrew(std::size_t helpers) {
  for (std::size_t i = 0; i < helpers; ++i) threads_.emplace_back([this] { Serve(); });
}

ThreadCrew::~ThreadCrew() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void ThreadCrew::Start(const std::function<void()>& job) {
  // With no helpers nothing would wait, and Finish returns at once because busy_ stays zero.
  if (threads_.empty()) return;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    job_ = &job;
    busy_ = threads_.size();
    ++round_;
  }
  wake_.notify_all();
}

void ThreadCrew::Finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return busy_ == 0; });
}

void ThreadCrew::Serve() {
  // A round counter per helper rather than a flag, so each helper runs each round once.
  std::size_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return quit_ || round_ != seen; });
    if (quit_) return;
    seen = round_;
    const std::function<void()>* job = job_;
    lock.unlock();
    (*job)();
    lock.lock();
    if (--busy_ == 0) done_.notify_one();
  }
}

}  // namespace quillora::cli
