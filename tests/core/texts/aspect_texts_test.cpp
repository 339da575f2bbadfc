// Checks the aspect paragraphs: one for every pair of chart points and every
// family, each short and about its own pair, and the table read as one
// author's work, since a chart shows a reader many of them at once: no way of
// opening a sentence, of bringing in the pair or of closing used by more than
// a quarter of a family, few passives without a doer, and no phrase repeated
// between two paragraphs about the same point.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/texts/aspect_texts.h"
#include "core/texts/texts.h"
#include "support/prose.h"

namespace quillora {
namespace {

using texts::AspectFamily;
using texts::AspectParagraph;

constexpr std::array<std::string_view, 11> kPoints = {"Sun",     "Moon",   "Mercury", "Venus",
                                                      "Mars",    "Jupiter", "Saturn",  "Uranus",
                                                      "Neptune", "Pluto",  "Ascendant"};
constexpr int kAscendant = 10;

struct Family {
  AspectFamily family;
  std::string_view key;
};
constexpr Family kFamilies[] = {{AspectFamily::Conjunction, "conjunction"},
                                {AspectFamily::Harmonious, "harmonious"},
                                {AspectFamily::Tense, "tense"}};

std::string KeyOf(int a, int b, const Family& f) {
  return std::string(kPoints[static_cast<std::size_t>(a)]) + " " + std::string(kPoints[static_cast<std::size_t>(b)]) +
         " " + std::string(f.key);
}

struct AspectText {
  int a, b;
  const Family* family;
  std::string_view text;
};

std::vector<AspectText> AllAspectTexts() {
  std::vector<AspectText> out;
  for (int a = 0; a < 11; ++a)
    for (int b = a + 1; b < 11; ++b)
      for (const Family& f : kFamilies) out.push_back({a, b, &f, AspectParagraph(a, b, f.family)});
  return out;
}

template <class List>
bool OneOf(std::string_view word, const List& list) {
  return std::find(std::begin(list), std::end(list), word) != std::end(list);
}
bool OneOf(std::string_view word, std::initializer_list<std::string_view> list) { return OneOf<>(word, list); }

std::string_view WithoutPossessive(std::string_view w) {
  if (w.ends_with("'s")) w.remove_suffix(2);
  return w;
}

// A word that names a body or the ascendant ("Pluto's" included).
bool NamesAPoint(std::string_view word) {
  word = WithoutPossessive(word);
  return std::find(kPoints.begin(), kPoints.end() - 1, word) != kPoints.end() - 1 || word == "ascendant" ||
         word == "Ascendant";
}

bool Names(std::string_view text, int point) {
  for (std::string_view w : prose::Words(text)) {
    w = WithoutPossessive(w);
    if (point == kAscendant ? OneOf(prose::Lower(w), {"ascendant", "rising"}) : w == kPoints[static_cast<std::size_t>(point)])
      return true;
  }
  return false;
}

TEST(AspectTexts, EveryPairAndFamilyHasItsOwnParagraph) {
  std::set<std::string_view> distinct;
  for (int a = 0; a < 11; ++a) {
    for (int b = 0; b < 11; ++b) {
      for (const Family& f : kFamilies) {
        SCOPED_TRACE(std::to_string(a) + " " + std::to_string(b) + " " + std::string(f.key));
        const std::string_view text = AspectParagraph(a, b, f.family);
        if (a == b) {
          EXPECT_EQ(text, "");
          continue;
        }
        EXPECT_NE(text, "");
        EXPECT_EQ(text, AspectParagraph(b, a, f.family));
        // The lookup by chart index finds the record of the written key.
        EXPECT_EQ(text, texts::Lookup("aspects", KeyOf(std::min(a, b), std::max(a, b), f)));
        distinct.insert(text);
      }
    }
  }
  EXPECT_EQ(distinct.size(), 55u * 3u);
  const auto inTable = std::count_if(texts::AllEntries().begin(), texts::AllEntries().end(),
                                     [](const texts::Entry& e) { return e.table == "aspects"; });
  EXPECT_EQ(inTable, 55 * 3);
}

TEST(AspectTexts, OutsideTheChartThereIsNoParagraph) {
  struct Case {
    int a, b;
    AspectFamily family;
  };
  constexpr Case kCases[] = {{-1, 0, AspectFamily::Conjunction},
                             {0, 11, AspectFamily::Tense},
                             {11, 10, AspectFamily::Harmonious},
                             {-5, -3, AspectFamily::Tense},
                             {0, 1, static_cast<AspectFamily>(3)}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b) + " " + std::to_string(static_cast<int>(c.family)));
    EXPECT_EQ(AspectParagraph(c.a, c.b, c.family), "");
  }
}

TEST(AspectTexts, ShortParagraphsAboutTheirOwnPair) {
  for (const AspectText& t : AllAspectTexts()) {
    SCOPED_TRACE(KeyOf(t.a, t.b, *t.family));
    const std::size_t words = prose::Words(t.text).size();
    EXPECT_GE(words, 40u);
    EXPECT_LE(words, 90u);
    const std::size_t sentences = prose::Sentences(t.text).size();
    EXPECT_GE(sentences, 2u);
    EXPECT_LE(sentences, 4u);
    EXPECT_TRUE(Names(t.text, t.a));
    EXPECT_TRUE(Names(t.text, t.b));
    EXPECT_EQ(t.text.find_first_of("\t\r\n"), std::string_view::npos);
    EXPECT_EQ(t.text.find("  "), std::string_view::npos);
    EXPECT_TRUE(t.text.ends_with('.')) << t.text;
  }
}

// --- How the paragraphs are built -------------------------------------------

constexpr std::string_view kJoiners[] = {
    "when", "whenever", "where", "if", "once", "as", "because", "while", "since", "though", "although", "until"};

// How a first sentence brings in the pair: "Saturn steadies your Moon, ...",
// "With Mars rising, ...", "When Neptune joins Venus, ...", "You ..., since
// Uranus ...", "... with Saturn beside Venus", "... the mark of Mars beside
// Neptune", or not until a later sentence.
std::string HowThePairEnters(std::string_view sentence) {
  const std::vector<std::string_view> words = prose::Words(sentence);
  std::size_t at = 0;
  while (at < words.size() && !NamesAPoint(words[at])) ++at;
  if (at == words.size()) return "named in a later sentence";
  const std::string first = prose::Lower(words[0]);
  if (first == "with" || first == "without") return "opening with-phrase";
  if (OneOf(first, kJoiners)) return "opening clause";
  if (at == 0 || (at == 1 && OneOf(first, {"the", "your"}))) return "pair as subject";
  const std::string before = prose::Lower(words[at - 1]);
  if (before == "with" || (at >= 2 && OneOf(before, {"the", "your"}) && prose::Lower(words[at - 2]) == "with"))
    return "closing with-phrase";
  for (std::size_t i = 0; i < at; ++i)
    if (const std::string w = prose::Lower(words[i]); w != "as" && OneOf(w, kJoiners)) return "closing clause";
  const std::string_view prefix = sentence.substr(0, static_cast<std::size_t>(words[at].data() - sentence.data()));
  if (prefix.find(", for ") != std::string_view::npos || prefix.find(", as ") != std::string_view::npos)
    return "closing clause";
  return "inside the sentence";
}

// The first two words of a sentence, with the points masked: "P steadies",
// "You may", "With P".
std::string Opening(std::string_view sentence) {
  const std::vector<std::string_view> words = prose::Words(sentence);
  std::string out;
  for (std::size_t i = 0; i < words.size() && i < 2; ++i)
    out += (i ? " " : "") + (NamesAPoint(words[i]) ? std::string("P") : std::string(words[i]));
  return out;
}

constexpr std::string_view kImperatives[] = {
    "Keep", "Let",   "Give", "Ask",  "Write", "Check", "Trust", "Remember", "Learn", "Take",  "Find",
    "Choose", "Seek", "Aim", "Make", "Say",   "Guard", "Beware", "Avoid",   "Allow", "Use",   "Treat",
    "Put",  "Name",  "Speak", "Stop", "Start", "Leave", "Rest",  "Listen",   "Try",   "Temper", "Remind"};

// A closing that gives advice or names a lesson: "Keep your imagination for
// art ...", "; in love, ask plainly ...", "... you learn to hold them".
bool ClosesOnAdvice(std::string_view last) {
  std::string_view clause = last;
  for (std::size_t cut; (cut = clause.find_first_of(";:")) != std::string_view::npos;) {
    const std::vector<std::string_view> head = prose::Words(clause.substr(0, cut));
    if (!head.empty() && OneOf(head.front(), kImperatives)) return true;
    clause.remove_prefix(cut + 1);
  }
  std::vector<std::string_view> words = prose::Words(clause);
  if (!words.empty() && OneOf(words.front(), kImperatives)) return true;
  words = prose::Words(last);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string w = prose::Lower(words[i]);
    if (OneOf(w, {"learn", "learns", "lesson", "lessons"})) return true;
    // "in love, ask plainly": an imperative after a leading phrase.
    if (i > 0 && words[i - 1].data()[words[i - 1].size()] == ',' && OneOf(w, {"ask", "keep", "let", "choose", "trust"}))
      return true;
  }
  return false;
}

// A closing that lists lines of work: "Research, psychology and any work
// with crisis suit you." A list is "A, B and C": a comma, one or two words,
// then "and" or "or".
bool ClosesOnCareers(std::string_view last) {
  bool list = false, work = false;
  for (std::size_t comma = last.find(", "); comma != std::string_view::npos; comma = last.find(", ", comma + 1)) {
    const std::vector<std::string_view> after = prose::Words(last.substr(comma + 2));
    for (std::size_t i = 1; i < after.size() && i <= 2; ++i) list |= after[i] == "and" || after[i] == "or";
  }
  for (std::string_view w : prose::Words(last))
    work |= OneOf(prose::Lower(w), {"career", "careers", "profession", "professions", "vocation", "vocations", "suit",
                                    "suits", "fields"});
  return list && work;
}

TEST(AspectTexts, PlanDetectorsTellThePlansApart) {
  struct Case {
    std::string_view sentence;
    std::string_view enters;
    std::string_view opening;
  };
  constexpr Case kCases[] = {
      {"Saturn steadies your Moon, so your emotions keep their shape", "pair as subject", "P steadies"},
      {"Pluto's grip on your Moon stirs jealousy", "pair as subject", "P grip"},
      {"With Mars rising, you meet the world head-first", "opening with-phrase", "With P"},
      {"When Neptune joins Venus, love takes on the colors of a dream", "opening clause", "When P"},
      {"Moves rarely upset you for long, because Uranus keeps your Moon open", "closing clause", "Moves rarely"},
      {"Patience and timing are your allies, for Saturn works with your Sun", "closing clause", "Patience and"},
      {"You choose slowly in love and stay long, with Saturn beside Venus", "closing with-phrase", "You choose"},
      {"A poet's mind is the gift of Neptune beside your Mercury", "inside the sentence", "A poet's"},
      {"Your mind digs", "named in a later sentence", "Your mind"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.sentence));
    EXPECT_EQ(HowThePairEnters(c.sentence), c.enters);
    EXPECT_EQ(Opening(c.sentence), c.opening);
  }
  EXPECT_TRUE(ClosesOnAdvice("Keep your imagination for art, where it shines"));
  EXPECT_TRUE(ClosesOnAdvice("Your artistic gifts are real; in love, ask plainly what the other person wants"));
  EXPECT_TRUE(ClosesOnAdvice("Either way, conflict shows you where your boundaries are, and you learn to hold them"));
  EXPECT_FALSE(ClosesOnAdvice("People either follow your lead or get out of your way"));
  EXPECT_TRUE(ClosesOnCareers("Research, investigation and psychology suit you"));
  EXPECT_TRUE(ClosesOnCareers("Mathematics, law, engineering and any patient discipline suit you"));
  EXPECT_FALSE(ClosesOnCareers("A life with room for sudden trips suits you better than any fixed schedule"));
  EXPECT_FALSE(ClosesOnCareers("Your face suits middle age better than youth, and the years treat you kindly"));
}

// A reader meets several paragraphs of one family in a chart, so no way of
// building them may serve more than a quarter of it.
TEST(AspectTexts, NoPlanServesMoreThanAQuarterOfAFamily) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(std::string(f.key));
    std::map<std::string, int> enters, openings;
    int paragraphs = 0, advice = 0, careers = 0;
    for (const AspectText& t : AllAspectTexts()) {
      if (t.family != &f) continue;
      ++paragraphs;
      const std::vector<std::string_view> sentences = prose::Sentences(t.text);
      ASSERT_FALSE(sentences.empty());
      ++enters[HowThePairEnters(sentences.front())];
      std::set<std::string> used;
      for (std::string_view s : sentences) used.insert(Opening(s));
      for (const std::string& o : used) ++openings[o];
      advice += ClosesOnAdvice(sentences.back());
      if (ClosesOnCareers(sentences.back())) {
        ++careers;
        ADD_FAILURE() << KeyOf(t.a, t.b, f) << " ends on a list of careers: " << sentences.back();
      }
    }
    const auto widest = [](const std::map<std::string, int>& counts) {
      return *std::max_element(counts.begin(), counts.end(),
                               [](const auto& x, const auto& y) { return x.second < y.second; });
    };
    const auto [enter, enterCount] = widest(enters);
    const auto [opening, openingCount] = widest(openings);
    EXPECT_LE(enterCount * 4, paragraphs) << "pair brought in by " << enter;
    EXPECT_LE(openingCount * 4, paragraphs) << "sentences opening \"" << opening << "\"";
    EXPECT_LE(advice * 4, paragraphs) << "paragraphs closing on advice";
    EXPECT_EQ(careers, 0);
    std::cout << f.key << ": " << paragraphs << " paragraphs; pair brought in most often " << enter << " ("
              << enterCount << "), commonest opening \"" << opening << "\" (" << openingCount
              << "), closing on advice " << advice << "\n";
  }
}

TEST(AspectTexts, FewPassivesWithoutADoerAndNoStockPhrases) {
  // The detector, on the shapes it must and must not count.
  EXPECT_EQ(prose::AgentlessPassives("a mood may be dramatized for notice"), 1);
  EXPECT_EQ(prose::AgentlessPassives("luck may be doubted, and help is often given"), 2);
  EXPECT_EQ(prose::AgentlessPassives("the house was built by a neighbor"), 0);
  EXPECT_EQ(prose::AgentlessPassives("who you are when Venus joins your Sun"), 0);
  EXPECT_EQ(prose::AgentlessPassives("the door is open and you are ready"), 0);

  int passives = 0, paragraphs = 0;
  for (const AspectText& t : AllAspectTexts()) {
    ++paragraphs;
    for (std::string_view s : prose::Sentences(t.text)) passives += prose::AgentlessPassives(s);
    const std::string lower = prose::Lower(t.text);
    for (std::string_view tic : {"comes easily", "come easily", "came easily", "comes naturally", "come naturally",
                                 "came naturally", "is the risk"})
      EXPECT_EQ(lower.find(tic), std::string::npos) << KeyOf(t.a, t.b, *t.family) << " has \"" << tic << "\"";
  }
  // One in twenty paragraphs at most: the active voice names who acts.
  EXPECT_LE(passives * 20, paragraphs) << passives << " passives without a doer";
  std::cout << "passives without a doer: " << passives << " in " << paragraphs << " paragraphs\n";
}

// Four words in a row, the points masked, holding at least two words of more
// than three letters that are not the names of aspects.
std::set<std::string> Phrases(std::string_view text) {
  std::vector<std::string> words;
  for (std::string_view w : prose::Words(text)) words.push_back(NamesAPoint(w) ? "P" : prose::Lower(w));
  std::set<std::string> out;
  for (std::size_t i = 0; i + 4 <= words.size(); ++i) {
    int content = 0;
    bool aspectName = false;
    for (std::size_t j = i; j < i + 4; ++j) {
      const std::string& w = words[j];
      aspectName |= OneOf(w, {"square", "squares", "squaring", "opposes", "opposing", "opposition", "opposite",
                              "sextile", "trine", "conjunction"});
      content += w.size() > 3 && !OneOf(w, {"your", "with", "that", "than", "from", "into", "when", "what", "they",
                                             "their", "them", "this", "more", "most", "each", "other"});
    }
    if (content >= 2 && !aspectName)
      out.insert(words[i] + " " + words[i + 1] + " " + words[i + 2] + " " + words[i + 3]);
  }
  return out;
}

TEST(AspectTexts, ParagraphsAboutOnePointShareNoPhrase) {
  const std::vector<AspectText> all = AllAspectTexts();
  std::vector<std::set<std::string>> phrases;
  for (const AspectText& t : all) phrases.push_back(Phrases(t.text));
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      const bool sharePoint =
          all[i].a == all[j].a || all[i].a == all[j].b || all[i].b == all[j].a || all[i].b == all[j].b;
      if (!sharePoint) continue;
      for (const std::string& p : phrases[i])
        EXPECT_EQ(phrases[j].count(p), 0u) << "\"" << p << "\" in " << KeyOf(all[i].a, all[i].b, *all[i].family)
                                           << " and " << KeyOf(all[j].a, all[j].b, *all[j].family);
    }
  }
}

}  // namespace
}  // namespace quillora
