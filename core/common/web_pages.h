#pragma once
// Every web address the program opens lives here. The maker's three pages
// are set when the build is configured (defaults in CMakeLists.txt).
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/common/build_options.h"

namespace quillora::web {

// The maker's home page: the "Visit Us Online" entries and every promotional link.
inline constexpr std::string_view kHomePage = build::kHomePage;
// The product's download page: "Check for Software Update" and the update reminder.
inline constexpr std::string_view kDownloadPage = build::kDownloadPage;
// The product's online help page. The program ships its own copy of the guide
// and opens that one, so help works without a network.
inline constexpr std::string_view kOnlineHelpPage = build::kOnlineHelpPage;
// The search service behind the built-in browser: a plain form that takes the
// query in "q" and needs no account.
inline constexpr std::string_view kSearchFormAction = "https://duckduckgo.com/";
inline constexpr std::string_view kSearchHomePage = "https://duckduckgo.com/";
// The embedded search form's hidden "client" and "cof" fields: who sends the
// search, and the result page's colours and layout.
inline constexpr std::string_view kSearchClient = "quillora";
inline constexpr std::string_view kSearchLayout = "AH:center;BGC:FFFFFF;T:000000;LC:0000FF;VLC:663399;ALC:FF0000";

// True for the addresses the program may hand to the system's browser:
// http, https and "www." texts. Anything else (files, other schemes) is refused.
bool IsWebAddress(std::string_view address);

// What goes before an address to open it: "http://" for a "www." text, nothing
// for an address with its scheme.
std::string_view WebScheme(std::string_view address);

// A web address written in running text (the report): byte positions, `end`
// one past its last character.
struct AddressSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
};
// The next address in `text` at or after `from`: "http://", "https://" or
// "www." at the start of a word, followed by a letter or digit, up to the first
// space, quote or angle bracket; punctuation that closes the sentence is left
// out. UTF-8 text: addresses are ASCII, other characters end them.
std::optional<AddressSpan> FindWebAddress(std::string_view text, std::size_t from = 0);

}  // namespace quillora::web
