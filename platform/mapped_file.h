#pragma once
// A file mapped read-only into memory: its bytes without a copy, shared with
// every other program that maps it, read from disk only where touched.
#include <cstddef>
#include <string>
#include <string_view>

namespace quillora::platform {

class MappedFile {
 public:
  // Maps the regular file at `path`; on failure bytes() is empty and error()
  // says why ("No such file or directory", "not a regular file").
  explicit MappedFile(const std::string& path);
  ~MappedFile();
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  bool isOpen() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  std::string_view bytes() const { return {static_cast<const char*>(data_), size_}; }

 private:
  void release();

  void* data_ = nullptr;
  std::size_t size_ = 0;
  std::string error_;
};

}  // namespace quillora::platform
