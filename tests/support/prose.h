#pragma once
// Plain measures of prose shared by the text tests: sentences, words and the
// passives that name no doer. Rough by design; each test that relies on one
// also shows it on a few sentences of its own.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::prose {

inline std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

inline std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Sentences without their closing mark, so a last sentence matches the same
// words in the middle of another paragraph.
inline std::vector<std::string_view> Sentences(std::string_view text) {
  std::vector<std::string_view> out;
  text = Trim(text);
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool mark = text[i] == '.' || text[i] == '!' || text[i] == '?';
    if (mark && (i + 1 == text.size() || text[i + 1] == ' ')) {
      out.push_back(Trim(text.substr(start, i - start)));
      start = i + 1;
    }
  }
  if (start < text.size()) out.push_back(Trim(text.substr(start)));
  return out;
}

inline bool WordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '\'' || c == '-' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// Words as written, with inner apostrophes and hyphens ("Sun's", "self-doubt").
inline std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && !WordChar(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && WordChar(text[i])) ++i;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

namespace detail {

inline bool OneOf(std::string_view word, std::initializer_list<std::string_view> list) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

inline bool PastParticiple(std::string_view w) {
  // Compounds ("self-assured") and words for a state, a planet "exalted" in a
  // sign among them, describe the subject; nobody is doing anything to it.
  if (w.find('-') != std::string_view::npos) return false;
  if (OneOf(w, {"exalted", "sacred", "measured", "wholehearted", "inclined", "determined", "reserved", "devoted",
                "detached", "balanced", "committed", "married", "settled"}))
    return false;
  if (w.size() > 3 && w.ends_with("ed")) return !OneOf(w, {"need", "seed", "speed", "bed", "red", "shed"});
  return OneOf(w, {"made",   "kept",    "held",   "told",    "built",   "known",    "shown",   "seen",
                   "left",   "lost",    "won",    "caught",  "brought", "bought",   "sold",    "sent",
                   "spent",  "found",   "led",    "paid",    "felt",    "heard",    "hurt",    "put",
                   "set",    "shut",    "cut",    "laid",    "said",    "taught",   "thought", "drawn",
                   "worn",   "torn",    "grown",  "thrown",  "hidden",  "forgiven", "forgotten", "written",
                   "driven", "broken",  "spoken", "stolen",  "chosen",  "frozen",   "given",   "taken",
                   "done",   "meant",   "beaten", "bitten",  "fallen",  "forbidden", "proven",  "shaken"});
}

}  // namespace detail

// Passives with no doer: a form of "be" or "get", at most one adverb, then
// a past participle, and no "by" later in the sentence ("luck may be
// doubted", "a mood may be dramatized for notice").
inline int AgentlessPassives(std::string_view sentence) {
  std::vector<std::string> words;
  for (std::string_view w : Words(sentence)) words.push_back(Lower(w));
  int found = 0;
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    if (!detail::OneOf(words[i], {"am", "is", "are", "was", "were", "be", "been", "being", "get", "gets", "got",
                                  "gotten"}))
      continue;
    std::size_t p = i + 1;
    if ((words[p].ends_with("ly") || detail::OneOf(words[p], {"often", "also", "not", "never", "always", "still", "soon"})) &&
        p + 1 < words.size())
      ++p;
    if (!detail::PastParticiple(words[p])) continue;
    if (std::find(words.begin() + static_cast<std::ptrdiff_t>(p), words.end(), "by") != words.end()) continue;
    ++found;
  }
  return found;
}

}  // namespace quillora::prose
