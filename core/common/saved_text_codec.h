#pragma once
// The text codec of the saved-reading file, also used for the settings the
// program keeps in the same form. Program text is UTF-8; stored text is
// Windows-1252 bytes, each shifted by +85.
#include <string>
#include <string_view>

namespace quillora {

// Every stored byte is its code page 1252 code plus this.
inline constexpr int kSavedTextShift = 85;

// Windows-1252 bytes from UTF-8 text; characters the code page lacks, and
// malformed UTF-8, are left out. The five unassigned bytes map to and from
// the control characters of the same number, as Windows does.
std::string Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view bytes);

// The line codec: every code page 1252 code shifted by +85, codes that would
// pass 255 (input codes 171..255) left out. Takes UTF-8, returns the shifted
// bytes as they are stored.
std::string EncodeSavedText(std::string_view utf8);
// The reverse walk: -85, bytes below 85 left out. Returns UTF-8.
std::string DecodeSavedText(std::string_view encoded);

// True when EncodeSavedText would leave out any character of `utf8`.
bool SavedTextLosesCharacters(std::string_view utf8);

}  // namespace quillora
