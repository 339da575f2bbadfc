// Checks the content of the interpretation tables: every paragraph keeps its
// fixed opening words and length, no sentence is used in two paragraphs, the
// spelling is American throughout, and two filler habits stay rare.
#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/texts/texts.h"
#include "support/prose.h"

namespace quillora {
namespace {

using prose::Lower;
using prose::Sentences;

// Each record's fixed opening and its length in code points. A keyword phrase
// is given whole. Length 0 marks the planet descriptions, which may run from
// 400 to 700 code points.
struct Given {
  // Table name, matched against texts::Entry::table and passed to texts::Lookup; its values are
  // "keywords", "midheaven", "houses", "planets" and "planet_in_sign".
  std::string_view table;
  std::string_view key;
  // Compared byte for byte as a prefix of the record's text, and SpellingIsAmerican skips exactly
  // this many bytes before it searches.
  std::string_view opening;
  // Counted by texts::CodePointCount rather than in bytes, so a character such as the "é" in house
  // 5 counts once toward the 686.
  std::size_t length;
};

// clang-format off
constexpr Given kGiven[] = {
    {"keywords", "Aries", "Pioneer, Assertive, Energetic", 29},
    {"keywords", "Taurus", "Determined, Stable, Sensual", 27},
    {"keywords", "Gemini", "Curious, Intelligent, Congenial", 31},
    {"keywords", "Cancer", "Protective, Cautious, Intuitive", 31},
    {"keywords", "Leo", "Generous, Enthusiastic, Social", 30},
    {"keywords", "Virgo", "Modest, Critical, Methodical", 28},
    {"keywords", "Libra", "Pleasant, Sociable, Diplomatic", 30},
    {"keywords", "Scorpio", "Secretive, Possessive, Investigative", 36},
    {"keywords", "Sagittarius", "Adventurous, Extrovert, Philosophical", 37},
    {"keywords", "Capricorn", "Serious, Ambitious, Disciplined", 31},
    {"keywords", "Aquarius", "Intelligent, Innovative, Individualistic", 40},
    {"keywords", "Pisces", "Sensitive, Compassionate, Introspective", 39},
    {"midheaven", "Aries", "Aries Midheaven people are well known for their firm determination and pioneering attitude.", 768},
    {"midheaven", "Taurus", "The spirit of persistence comes easily to them.", 656},
    {"midheaven", "Gemini", "Guided by a highly disciplined and rational mind, Gemini midheaven people are capable of performing multiple tasks at a time.", 657},
    {"midheaven", "Cancer", "The need to communicate with immediate surrounding, people and nature is very strong among these people.", 760},
    {"midheaven", "Leo", "Leo Midheaven people always lay stress on doing something extraordinary, something they can boast of throughout their life.", 744},
    {"midheaven", "Virgo", "Those with Virgo Midheaven are into minute details.", 713},
    {"midheaven", "Libra", "The yearning for striking a fine balance between pleasure and duties, mortal world and the eternity forms the key feature of these people.", 696},
    {"midheaven", "Scorpio", "Convinced and determined about what and how to get from life, Scorpions do not shrink from giving the extra effort to cover all the distance between the desire and the goal.", 689},
    {"midheaven", "Sagittarius", "Thoughtful, clever and witty, these people are good at seeing the bigger picture.", 735},
    {"midheaven", "Capricorn", "Often tagged as perfectionists, Capricorn Midheaven people have an insatiable urge for power, authority and status.", 730},
    {"midheaven", "Aquarius", "Aquarius Midheaven people love freedom above all.", 711},
    {"midheaven", "Pisces", "Reputed for their calm and cool temperament, Pisces Midheaven people are unlikely to jump into any conclusion in haste.", 720},
    {"houses", "1", "Much can be determined about someone's personality from this house.", 656},
    {"houses", "2", "This house is traditionally known as the house of material possessions and wealth.", 714},
    {"houses", "3", "This house corresponds to your power of communication.", 649},
    {"houses", "4", "This house is also known as 'Matristhan' in India or the house referring to your mother.", 730},
    {"houses", "5", "This house signifies the place of love affairs, how you will relate to your fiancé and romantic attachments in your life.", 686},
    {"houses", "6", "This house indicates the skills we possess and the kind of work compatible with those abilities.", 711},
    {"houses", "7", "This house is commonly believed to define our conjugal life, the king of persons we are inclined to choose as a marriage partner and woes or happiness regarding your relationship with your spouse.", 660},
    {"houses", "8", "This house corresponds to the sexual nature of a person.", 627},
    {"houses", "9", "This house of your natal chart defines the values you follow throughout your life, philosophic understanding of this world as well as your religious orientation.", 623},
    {"houses", "10", "This house of tells about your career and your orientation regarding work and employment.", 606},
    {"houses", "11", "This house is traditionally known as the house of income.", 660},
    {"houses", "12", "In Indian Astrology, this house is known as the 'Vyaysthana' or the house of expenses.", 588},
    {"planets", "Sun", "He can be good or evil depending upon the planets in configuration with him.", 0},
    {"planets", "Moon", "The moon is the planet most connected to our feelings and emotions", 0},
    {"planets", "Mercury", "Mercury governs the way that you communicate with those around you.", 0},
    {"planets", "Venus", "Venus is the planet that is about how people express socially, romantically and artistically.", 0},
    {"planets", "Mars", "This is where your assertiveness and power will lie.", 0},
    {"planets", "Jupiter", "Where the house placement of Jupiter is where you are likely to think optimistically", 0},
    {"planets", "Saturn", "This is where people are likely to encounter heavy obstacles.", 0},
    {"planets", "Uranus", "This planet shows which areas of our life need to have freedom and seclusion.", 0},
    {"planets", "Neptune", "Neptune is very mystical and dreamlike; it is where the spiritual and psychic side will be portrayed.", 0},
    {"planets", "Pluto", "Pluto is a very powerful planet yet power struggles may occur", 0},
    {"planet_in_sign", "Sun Aries", "You will be highly active, straight-forward", 334},
    {"planet_in_sign", "Sun Taurus", "You are practical, consistent in your", 401},
    {"planet_in_sign", "Sun Gemini", "You are intelligent, witty, quick to", 362},
    {"planet_in_sign", "Sun Cancer", "You are genuinely sympathetic and capable", 391},
    {"planet_in_sign", "Sun Leo", "Majestic, gregarious and extravagant, you have", 368},
    {"planet_in_sign", "Sun Virgo", "Discipline, practicality, orderliness and perfection are", 416},
    {"planet_in_sign", "Sun Libra", "You are even-tempered, sociable, balanced and", 370},
    {"planet_in_sign", "Sun Scorpio", "Under the controlled and cool surface", 373},
    {"planet_in_sign", "Sun Sagittarius", "You are spontaneous, bold, charming and", 386},
    {"planet_in_sign", "Sun Capricorn", "You are ambitious, pragmatic, business minded", 362},
    {"planet_in_sign", "Sun Aquarius", "You are intellectual, quirky, innovative, original", 365},
    {"planet_in_sign", "Sun Pisces", "You are introspective, tolerant, highly compassionate", 456},
    {"planet_in_sign", "Moon Aries", "You are an adventurous person by", 297},
    {"planet_in_sign", "Moon Taurus", "You will be inclined to gain", 373},
    {"planet_in_sign", "Moon Gemini", "The influence of moon in Gemini", 378},
    {"planet_in_sign", "Moon Cancer", "You will be a very sensitive", 337},
    {"planet_in_sign", "Moon Leo", "Radiating exuberance and liveliness, you are", 395},
    {"planet_in_sign", "Moon Virgo", "Reserved, dignified and well-mannered, you fit", 430},
    {"planet_in_sign", "Moon Libra", "The moon in Libra makes you", 393},
    {"planet_in_sign", "Moon Scorpio", "You are intensely passionate, mysterious by", 359},
    {"planet_in_sign", "Moon Sagittarius", "You are self-assured, optimistic about achieving", 361},
    {"planet_in_sign", "Moon Capricorn", "The influence of moon in this", 352},
    {"planet_in_sign", "Moon Aquarius", "Unconventional or eccentric ideas, sheer imaginative", 399},
    {"planet_in_sign", "Moon Pisces", "The moon is Pisces infuses a", 385},
    {"planet_in_sign", "Mercury Aries", "The influence of mercury in this", 379},
    {"planet_in_sign", "Mercury Taurus", "You possess exceptional power of concentration", 376},
    {"planet_in_sign", "Mercury Gemini", "This is one of the finest", 384},
    {"planet_in_sign", "Mercury Cancer", "You depend more on sensory perception", 456},
    {"planet_in_sign", "Mercury Leo", "Mercury gives firm resolution and excellent", 387},
    {"planet_in_sign", "Mercury Virgo", "You take great care about details", 376},
    {"planet_in_sign", "Mercury Libra", "You love harmony and nurture fairness", 340},
    {"planet_in_sign", "Mercury Scorpio", "You are excellent in the matters", 316},
    {"planet_in_sign", "Mercury Sagittarius", "You are blessed with versatility, a", 418},
    {"planet_in_sign", "Mercury Capricorn", "You are down-to-earth, practical, organized and", 352},
    {"planet_in_sign", "Mercury Aquarius", "You can judge characters excellently in", 388},
    {"planet_in_sign", "Mercury Pisces", "You have a fertile imagination, great", 379},
    {"planet_in_sign", "Venus Aries", "You tend to relate with your", 374},
    {"planet_in_sign", "Venus Taurus", "Love is a very serious business", 418},
    {"planet_in_sign", "Venus Gemini", "The way towards love passes through", 457},
    {"planet_in_sign", "Venus Cancer", "You are genuinely sympathetic, sensitive and", 368},
    {"planet_in_sign", "Venus Leo", "People are easily drawn to you", 462},
    {"planet_in_sign", "Venus Virgo", "Smothering passion and a deep need", 426},
    {"planet_in_sign", "Venus Libra", "Placed in its own natural sign", 361},
    {"planet_in_sign", "Venus Scorpio", "You will have strong sexual drive", 372},
    {"planet_in_sign", "Venus Sagittarius", "You are blessed with good humor", 438},
    {"planet_in_sign", "Venus Capricorn", "Your dignified and reserved appearance can", 459},
    {"planet_in_sign", "Venus Aquarius", "You can be quite rebellious in", 389},
    {"planet_in_sign", "Venus Pisces", "You are very soft-hearted, compassionate and", 384},
    {"planet_in_sign", "Mars Aries", "You will be an exceptionally energetic", 418},
    {"planet_in_sign", "Mars Taurus", "You can make up by sheer", 370},
    {"planet_in_sign", "Mars Gemini", "You are a good conversationalist and", 360},
    {"planet_in_sign", "Mars Cancer", "You cherish high aspirations and work", 401},
    {"planet_in_sign", "Mars Leo", "Magnanimous, gregarious and self-assured, you are", 406},
    {"planet_in_sign", "Mars Virgo", "You are very meticulous about details", 446},
    {"planet_in_sign", "Mars Libra", "You never let your passion or", 404},
    {"planet_in_sign", "Mars Scorpio", "Mars is very powerful in this", 403},
    {"planet_in_sign", "Mars Sagittarius", "You are very idealistic in your", 382},
    {"planet_in_sign", "Mars Capricorn", "You are career-minded and focus all", 379},
    {"planet_in_sign", "Mars Aquarius", "You are endowed with good leadership", 392},
    {"planet_in_sign", "Mars Pisces", "The martial energies are channeled through", 431},
    {"planet_in_sign", "Jupiter Aries", "You can excel in the fields", 402},
    {"planet_in_sign", "Jupiter Taurus", "When it comes to investing money", 421},
    {"planet_in_sign", "Jupiter Gemini", "Jupiter placed in Gemini bestows a", 420},
    {"planet_in_sign", "Jupiter Cancer", "The benefic influence of Jupiter on", 362},
    {"planet_in_sign", "Jupiter Leo", "This is a favorable placement for", 465},
    {"planet_in_sign", "Jupiter Virgo", "This placement of Jupiter gives mixed", 449},
    {"planet_in_sign", "Jupiter Libra", "The placement of Jupiter in the", 395},
    {"planet_in_sign", "Jupiter Scorpio", "You are adept in dealing with", 440},
    {"planet_in_sign", "Jupiter Sagittarius", "This is one of the best", 433},
    {"planet_in_sign", "Jupiter Capricorn", "You will always be busy in", 428},
    {"planet_in_sign", "Jupiter Aquarius", "Jupiter is in Aquarius makes you", 361},
    {"planet_in_sign", "Jupiter Pisces", "You are a philanthropic person with", 409},
    {"planet_in_sign", "Saturn Aries", "The placement of Saturn in this", 401},
    {"planet_in_sign", "Saturn Taurus", "Orderliness and a disciplined way of", 300},
    {"planet_in_sign", "Saturn Gemini", "You are able to maintain composure", 334},
    {"planet_in_sign", "Saturn Cancer", "You are emotional but tend to", 333},
    {"planet_in_sign", "Saturn Leo", "You are bossy, extremely ambitious to", 351},
    {"planet_in_sign", "Saturn Virgo", "Saturn placed in this sign makes", 421},
    {"planet_in_sign", "Saturn Libra", "Your cooperative attitude will be admired", 392},
    {"planet_in_sign", "Saturn Scorpio", "Mars, the lord of this sign", 429},
    {"planet_in_sign", "Saturn Sagittarius", "You will always earn in a", 391},
    {"planet_in_sign", "Saturn Capricorn", "Positioned in its own natural sign", 331},
    {"planet_in_sign", "Saturn Aquarius", "The most remarkable feature on your", 392},
    {"planet_in_sign", "Saturn Pisces", "You are too quick to see", 359},
};
// clang-format on

std::string Label(const Given& g) { return std::string(g.table) + " [" + std::string(g.key) + "]"; }

// Counts every (table, key) pair in AllEntries, then requires each given key to count exactly 1: a
// missing record shows 0 and a duplicated one shows 2.
TEST(TextsContent, EveryKeyAppearsExactlyOnce) {
  std::map<std::pair<std::string, std::string>, int> seen;
  // Table and key are copied into std::string so the map key compares by content.
  for (const texts::Entry& e : texts::AllEntries()) ++seen[{std::string(e.table), std::string(e.key)}];
  for (const Given& g : kGiven) {
    SCOPED_TRACE(Label(g));
    // operator[] inserts a zero count for a key that no record has. The check fails on that 0, and
    // the key also becomes part of seen.
    EXPECT_EQ((seen[{std::string(g.table), std::string(g.key)}]), 1);
  }
  // Nothing beyond the given keys and the 165 aspect paragraphs, whose keys
  // aspect_texts_test.cpp checks: a stray record would never be read.
  constexpr std::size_t kAspectParagraphs = 165;
  // kGiven holds 12 keywords, 12 midheavens, 12 houses, 10 planets and 84 planet-in-sign records,
  // so 130 + 165 = 295. Keys inserted by the loop above also count here, so a missing record does
  // not shrink seen.size().
  EXPECT_EQ(seen.size(), std::size(kGiven) + kAspectParagraphs);
  // The raw entry count catches what the distinct count cannot: two records sharing a key give 296
  // entries but only 295 distinct pairs.
  EXPECT_EQ(texts::AllEntries().size(), std::size(kGiven) + kAspectParagraphs);
}

TEST(TextsContent, OpeningsAndLengthsAreExact) {
  for (const Given& g : kGiven) {
    SCOPED_TRACE(Label(g));
    // Looked up through the public accessor, the same path the report takes, rather than read from
    // AllEntries.
    const std::string_view text = texts::Lookup(g.table, g.key);
    // substr(0, n) clamps n to the text's size, so a text shorter than its opening gives a shorter
    // string and fails the comparison instead of throwing.
    EXPECT_EQ(text.substr(0, g.opening.size()), g.opening);
    const std::size_t n = texts::CodePointCount(text);
    // Length 0 selects the range check used for the ten planet descriptions; every other record
    // must match its count exactly.
    if (g.length != 0) {
      EXPECT_EQ(n, g.length);
    } else {
      EXPECT_GE(n, 400u);
      EXPECT_LE(n, 700u);
    }
    // One paragraph each: a line break or tab would show up in the report.
    EXPECT_EQ(text.find_first_of("\t\r\n"), std::string_view::npos);
    // A doubled space is rejected anywhere. A single trailing space passes, which the house test
    // below relies on.
    EXPECT_EQ(text.find("  "), std::string_view::npos);
  }
}

// The trailing ". " of houses 1, 9 and 11 is pinned as exactly as the other houses' final period,
// so neither form can change unnoticed.
TEST(TextsContent, OnlyHousesOneNineAndElevenEndWithASpace) {
  for (int house = 1; house <= 12; ++house) {
    SCOPED_TRACE(house);
    const std::string_view text = texts::HouseDescription(house);
    // ASSERT ends the test before substr(size() - 2) or back() can run on a text of fewer than two
    // bytes.
    ASSERT_GE(text.size(), 2u);
    if (house == 1 || house == 9 || house == 11)
      EXPECT_EQ(text.substr(text.size() - 2), ". ");
    else
      EXPECT_EQ(text.back(), '.');
  }
}

// The tables are written in American spelling, the spelling of the fixed
// openings ("color", "humor", "favor", "behavior", "analyze"). Each entry is a
// British form that must not appear in any record, matched in lower case
// inside words, so "colour" also catches "colours" and "coloured".
struct BritishForm {
  // Searched for as a plain substring of the lower-cased text, so it also matches inside longer
  // words.
  std::string_view british;
  // Used only in the failure message and in the self-check that it does not contain the British
  // form.
  std::string_view american;
};

// Several entries are stems, so one entry covers many words: "travell" matches "travelled" and
// "travelling", "counsell" matches "counsellor", and "isation" matches any such noun. The 43 forms
// are checked against all 295 records.
constexpr BritishForm kBritishForms[] = {
    {"colour", "color"},         {"humour", "humor"},         {"favour", "favor"},
    {"behaviour", "behavior"},   {"honour", "honor"},         {"labour", "labor"},
    {"neighbour", "neighbor"},   {"rumour", "rumor"},         {"harbour", "harbor"},
    {"fulfilment", "fulfillment"}, {"counsell", "counsel"},   {"travell", "travel"},
    {"jeweller", "jewel"},       {"judgement", "judgment"},   {"centre", "center"},
    {"theatre", "theater"},      {"metre", "meter"},          {"defence", "defense"},
    {"offence", "offense"},      {"licence", "license"},      {"programme", "program"},
    {"analyse", "analyze"},      {"realise", "realize"},      {"recognise", "recognize"},
    {"organise", "organize"},    {"idealise", "idealize"},    {"sympathise", "sympathize"},
    {"criticise", "criticize"},  {"emphasise", "emphasize"},  {"specialise", "specialize"},
    {"apologise", "apologize"},  {"dramatise", "dramatize"},  {"isation", "ization"},
    {"practise", "practice"},    {"skilful", "skillful"},     {"wilful", "willful"},
    {"mould", "mold"},           {"grey", "gray"},            {"whilst", "while"},
    {"amongst", "among"},        {"learnt", "learned"},       {"catalogue", "catalog"},
    {"towards", "toward"},
};

// The fixed opening of a record, or nothing when the record has none.
std::string_view GivenOpening(const texts::Entry& e) {
  // A linear search of the 130 given records, run once for each entry.
  for (const Given& g : kGiven)
    if (g.table == e.table && g.key == e.key) return g.opening;
  // Aspect records have no given opening, so the empty view makes the spelling check cover their
  // whole text.
  return {};
}

TEST(TextsContent, SpellingIsAmerican) {
  for (const texts::Entry& e : texts::AllEntries()) {
    // A fixed opening stays as given, "The way towards love" included.
    const std::string text = Lower(e.text.substr(GivenOpening(e).size()));
    // Any British form found anywhere in the rest of the text fails, and the message names the
    // record and the American spelling to use.
    for (const BritishForm& f : kBritishForms)
      EXPECT_EQ(text.find(f.british), std::string::npos)
          << e.table << " [" << e.key << "] has \"" << f.british << "\"; write \"" << f.american << "\"";
  }
}

TEST(TextsContent, BritishFormsAreFoundInsideWords) {
  // Guards the check above against a list or a lower-casing that never matches.
  const std::string sample = Lower("Planets here Colour the whole character; hopes are Realised.");
  EXPECT_NE(sample.find("colour"), std::string::npos);
  EXPECT_NE(sample.find("realise"), std::string::npos);
  // Each of the 43 forms is checked against its own replacement, for example "counsel" does not
  // contain "counsell".
  for (const BritishForm& f : kBritishForms) {
    SCOPED_TRACE(std::string(f.british));
    // An American form never contains the British one it replaces, or the
    // check would reject the correct spelling.
    EXPECT_EQ(std::string(f.american).find(f.british), std::string::npos);
  }
}

TEST(TextsContent, NoSentenceIsSharedBetweenParagraphs) {
  // Compared against size(), so the threshold is 25 bytes, not 25 code points.
  constexpr std::size_t kShortestChecked = 25;  // shorter fragments may coincide
  // Maps each sentence to the label of the first paragraph that held it; the string_view keys
  // compare by content.
  std::map<std::string_view, std::string> firstSeenIn;
  std::size_t paragraphs = 0, checked = 0;
  for (const texts::Entry& e : texts::AllEntries()) {
    // Keyword records are comma-separated phrases, so splitting them into sentences means nothing.
    if (e.table == "keywords") continue;  // phrases, not paragraphs
    ++paragraphs;
    const std::string where = std::string(e.table) + " [" + std::string(e.key) + "]";
    for (std::string_view s : Sentences(e.text)) {
      // Short pieces are still split off but are neither counted nor compared.
      if (s.size() < kShortestChecked) continue;
      ++checked;
      // emplace never overwrites. When the sentence is already present, fresh is false and it
      // points at the first owner, so the message names both paragraphs. A sentence repeated
      // inside one paragraph fails as well and names that paragraph twice.
      const auto [it, fresh] = firstSeenIn.emplace(s, where);
      EXPECT_TRUE(fresh) << "\"" << s << "\" is in " << it->second << " and " << where;
    }
  }
  // Guards the splitter: complete paragraphs hold several sentences each.
  EXPECT_GT(checked, paragraphs);
}

// Two filler habits that are easy to slip into: the passive with no one doing
// it ("luck may be doubted") and "comes easily". A few are fine, and the fixed
// openings hold some; a table full of them reads as padding.
constexpr std::size_t kMostAgentlessPassives = 14;
// Both limits apply to the total over the four paragraph tables, not to each record.
constexpr std::size_t kMostComesEasily = 14;

// Counts adjacent word pairs in which a form of "come" is followed by "easily" or "naturally",
// comparing both words in lower case.
std::size_t ComesEasily(std::string_view text) {
  const std::vector<std::string_view> words = prose::Words(text);
  std::size_t n = 0;
  // Written as i + 1 < size so an empty word list runs no iterations rather than underflowing
  // size() - 1.
  for (std::size_t i = 0; i + 1 < words.size(); ++i)
    if (prose::detail::OneOf(prose::Lower(words[i]), {"come", "comes", "came", "coming"}) &&
        prose::detail::OneOf(prose::Lower(words[i + 1]), {"easily", "naturally"}))
      ++n;
  // "Courage comes easily; patience came naturally to her." gives 2, one for each matching pair.
  return n;
}

// Splits into sentences first and sums the per-sentence counts from prose::AgentlessPassives.
std::size_t AgentlessPassives(std::string_view text) {
  std::size_t n = 0;
  // The cast converts whatever integer type the prose helper returns before it is added to the
  // size_t total.
  for (std::string_view s : Sentences(text)) n += static_cast<std::size_t>(prose::AgentlessPassives(s));
  return n;
}

// Pins both counters on small samples: a passive with a "by" phrase, states such as "is exalted",
// and "comes" not followed by "easily" must all count 0.
TEST(TextsContent, PassiveAndEasyPhrasesAreRecognized) {
  struct Case {
    std::string_view text;
    std::size_t passives;
    std::size_t easy;
  };
  // Each case gives the expected number of agentless passives, then the expected number of "comes
  // easily" pairs.
  const Case cases[] = {
      {"Wounded pride hurts, and a mood may be dramatized for notice.", 1, 0},
      {"Luck may be doubted. Trust is rarely given.", 2, 0},
      {"Your cooperative attitude will be admired by colleagues.", 0, 0},  // the doer is named
      {"Venus is exalted here, and you are reserved and self-assured.", 0, 0},  // states
      {"Courage comes easily; patience came naturally to her.", 0, 2},
      {"Help comes when you least expect it.", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(AgentlessPassives(c.text), c.passives);
    EXPECT_EQ(ComesEasily(c.text), c.easy);
  }
}

TEST(TextsContent, FewAgentlessPassivesAndFewComesEasily) {
  std::size_t passives = 0, easy = 0;
  std::string where;
  for (const texts::Entry& e : texts::AllEntries()) {
    // Only the four paragraph tables count; keyword phrases and aspect paragraphs are left out of
    // both totals.
    if (!prose::detail::OneOf(e.table, {"midheaven", "houses", "planets", "planet_in_sign"})) continue;
    // Only records with at least one passive are listed in where, so a failure names the
    // paragraphs to revise.
    if (const std::size_t n = AgentlessPassives(e.text)) {
      passives += n;
      where += std::string(e.table) + " [" + std::string(e.key) + "]\n";
    }
    // "Comes easily" is totalled without a list, so its failure reports only the count.
    easy += ComesEasily(e.text);
  }
  // Each limit of 14 is an inclusive upper bound.
  EXPECT_LE(passives, kMostAgentlessPassives) << where;
  EXPECT_LE(easy, kMostComesEasily);
  // Guards the counters: the fixed openings alone hold some of each.
  EXPECT_GT(passives, 0u);
  EXPECT_GT(easy, 0u);
}

}  // namespace
}  // namespace quillora
