// The record reader's quick path against the general JSON parser on any
// bytes: wherever the quick path takes a line, the parser must take it too
// and read the very same values.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "cli/record_reader.h"

namespace {

bool Same(const quillora::cli::Value& a, const quillora::cli::Value& b, bool isId) {
  using quillora::cli::Kind;
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case Kind::Text: if (a.text != b.text) return false; break;
    case Kind::Signed: if (a.whole != b.whole) return false; break;
    case Kind::Unsigned: if (a.unsignedWhole != b.unsignedWhole) return false; break;
    case Kind::Boolean: if (a.flag != b.flag) return false; break;
    case Kind::Fractional: if (std::memcmp(&a.fraction, &b.fraction, sizeof a.fraction) != 0) return false; break;
    default: break;
  }
  return !isId || !a.given() || a.raw == b.raw;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillora::cli;
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  RecordValues quick;
  if (!RecordReader::ReadQuick(line, quick)) return 0;
  RecordValues general;
  RecordReader reader;
  if (!reader.ReadGeneral(line, general).empty()) __builtin_trap();
  for (std::size_t f = 0; f < kFieldCount; ++f)
    if (!Same(quick.values[f], general.values[f], static_cast<Field>(f) == Field::Id)) __builtin_trap();
  return 0;
}
