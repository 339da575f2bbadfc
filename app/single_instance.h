#pragma once
// One copy of the program per user: the first copy holds a lock file in the
// user's runtime folder for as long as it runs.
#include <QLockFile>
#include <QString>

namespace quillora {

// "<runtime folder>/quillora.lock".
QString DefaultLockPath();

class SingleInstance {
 public:
  explicit SingleInstance(const QString& lockPath);
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when this copy holds the lock: no other copy was running, or the one
  // that held it has died (a lock left by a crashed copy is taken over).
  bool isFirst() const { return first_; }

 private:
  QLockFile lock_;
  bool first_ = false;
};

// The message a second copy shows before it ends.
inline constexpr char kAlreadyRunning[] = "Application is already running";

}  // namespace quillora
