#pragma once
// The month names, as the input window's month list shows them and the
// reading and the companion write them.
#include <array>
#include <string_view>

namespace quillora {

inline constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// "January".."December" for month 1..12; empty for any other number.
constexpr std::string_view MonthName(int month) {
  return month >= 1 && month <= 12 ? kMonthNames[static_cast<std::size_t>(month - 1)] : std::string_view();
}

}  // namespace quillora
