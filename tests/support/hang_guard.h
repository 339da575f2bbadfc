#pragma once
// For tests of code that used to block for good: a hang fails the test
// program at once instead of holding the whole suite until its time-out.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>

namespace quillora::testing {

// Ends the test program with a failure when `work` has not finished within
// ten seconds: the blocked thread still holds the test's objects, so nothing
// after it could run safely.
template <typename T>
void EndIfStillRunning(std::future<T>& work, const char* what) {
  if (work.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return;
  ADD_FAILURE() << what;
  std::fflush(stdout);
  std::_Exit(1);
}

}  // namespace quillora::testing
