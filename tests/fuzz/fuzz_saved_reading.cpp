// The saved-reading reader on any bytes: splitting, decoding, the strict
// check and filling the form; and the codec's round trip on any text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/report/saved_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillora;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const SavedLines lines = ParseSavedReading(bytes);
  const bool wellFormed = IsWellFormedSavedReading(bytes);
  // Seventeen lines need at least sixteen line ends.
  if (wellFormed && std::count(bytes.begin(), bytes.end(), '\n') < kSavedLineCount - 1) __builtin_trap();

  InputForm form;
  form.name = "UNCHANGED";
  const InputForm before = form;
  if (ApplySavedReading(lines, form)) {
    // What was read fits the window's lists and boxes.
    if (form.month < 1 || form.month > 12 || form.lonDeg.size() > 3 || form.lonMin.size() > 2 ||
        form.latDeg.size() > 2 || form.latMin.size() > 2 || form.name.size() > 3 * kSavedTextMaxLength)
      __builtin_trap();
  } else if (form.name != before.name || form.lonDeg != before.lonDeg || form.month != before.month) {
    __builtin_trap();
  }

  // Text the file can hold survives encoding and decoding; the rest is left out.
  const std::string text(bytes);
  const std::string encoded = EncodeSavedText(text);
  if (encoded.find_first_of("\r\n") != std::string::npos) __builtin_trap();
  if (!SavedTextLosesCharacters(text) && DecodeSavedText(encoded) != text) __builtin_trap();
  DecodeSavedText(bytes);
  return 0;
}
