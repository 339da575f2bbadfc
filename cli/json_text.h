#pragma once
// Writing JSON text by hand: the batch path emits one object per record and
// building a DOM for each would cost more than the chart itself.
#include <string>
#include <string_view>

namespace quillora::cli {

// Appends `text` as a quoted JSON string. Bytes that are not well-formed
// UTF-8 become U+FFFD, so the output stays valid JSON whatever came in.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace quillora::cli
