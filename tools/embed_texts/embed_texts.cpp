// Build step: turns the paragraph tables under data/ into a C++ source. A
// table with a missing, doubled or unknown key, or a malformed record, stops
// the build with a message naming the file and line.
//
// Table format (UTF-8):
//   # comment
//   [Key]
//   One paragraph on one line, closed by a bar so trailing spaces stay visible.|
//
// Usage: embed_texts OUT.cpp TABLE=FILE...
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kSigns = {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo",
                                         "Libra", "Scorpio", "Sagittarius", "Capricorn",
                                         "Aquarius", "Pisces"};
const std::vector<std::string> kBodies = {"Sun", "Moon", "Mercury", "Venus", "Mars",
                                          "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};

// Tables in the order the typed lookups index them.
std::vector<std::pair<std::string, std::vector<std::string>>> ExpectedTables() {
  std::vector<std::string> houses, pis, aspects;
  for (int i = 1; i <= 12; ++i) houses.push_back(std::to_string(i));
  for (int b = 0; b < 7; ++b)
    for (const auto& s : kSigns) pis.push_back(kBodies[static_cast<size_t>(b)] + " " + s);
  // Every pair of the ten bodies and the ascendant, lower chart index first.
  std::vector<std::string> points = kBodies;
  points.push_back("Ascendant");
  for (std::size_t a = 0; a < points.size(); ++a)
    for (std::size_t b = a + 1; b < points.size(); ++b)
      for (const char* family : {"conjunction", "harmonious", "tense"})
        aspects.push_back(points[a] + " " + points[b] + " " + family);
  return {{"keywords", kSigns}, {"midheaven", kSigns}, {"houses", houses},
          {"planets", kBodies}, {"planet_in_sign", pis}, {"aspects", aspects}};
}

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  std::cerr << where << ": error: " << what << "\n";
  std::exit(1);
}

std::map<std::string, std::string> ReadTable(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(path, "cannot read");
  std::map<std::string, std::string> records;
  std::string line, key;
  int lineNo = 0, keyLine = 0;
  bool wantText = false;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = path + ":" + std::to_string(lineNo);
    if (wantText) {
      if (line.empty() || line.back() != '|') Fail(where, "paragraph of [" + key + "] must be one line ending with '|'");
      line.pop_back();
      if (line.empty()) Fail(where, "empty paragraph for [" + key + "]");
      if (line.find(")QTXT\"") != std::string::npos) Fail(where, "text contains the literal delimiter");
      if (!records.emplace(key, line).second) Fail(path + ":" + std::to_string(keyLine), "key [" + key + "] appears twice");
      wantText = false;
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      key = line.substr(1, line.size() - 2);
      keyLine = lineNo;
      wantText = true;
      continue;
    }
    Fail(where, "expected a [Key] line");
  }
  if (wantText) Fail(path, "file ends before the paragraph of [" + key + "]");
  return records;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) Fail("embed_texts", "usage: embed_texts OUT.cpp TABLE=FILE...");
  std::map<std::string, std::string> files;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    const auto eq = arg.find('=');
    if (eq == std::string::npos) Fail("embed_texts", "argument without '=': " + arg);
    files[arg.substr(0, eq)] = arg.substr(eq + 1);
  }
  std::ostringstream out;
  out << "// Generated from the tables under data/ by embed_texts. Do not edit.\n"
         "#include \"core/texts/texts.h\"\n\nnamespace quillora::texts::detail {\n"
         "extern const Entry kEntries[];\nextern const std::size_t kEntryCount;\n"
         "const Entry kEntries[] = {\n";
  std::size_t count = 0;
  for (const auto& [table, keys] : ExpectedTables()) {
    const auto f = files.find(table);
    if (f == files.end()) Fail("embed_texts", "no file given for table " + table);
    auto records = ReadTable(f->second);
    for (const auto& key : keys) {
      const auto r = records.find(key);
      if (r == records.end()) Fail(f->second, "missing key [" + key + "]");
      out << "  {\"" << table << "\", \"" << key << "\", R\"QTXT(" << r->second << ")QTXT\"},\n";
      records.erase(r);
      ++count;
    }
    if (!records.empty()) Fail(f->second, "unknown key [" + records.begin()->first + "]");
  }
  out << "};\nconst std::size_t kEntryCount = " << count << ";\n}  // namespace quillora::texts::detail\n";
  const std::string text = out.str();
  {
    std::ifstream old(argv[1], std::ios::binary);
    std::ostringstream previous;
    previous << old.rdbuf();
    if (old && previous.str() == text) return 0;  // keep the timestamp: no rebuild
  }
  std::ofstream o(argv[1], std::ios::binary);
  o << text;
  if (!o) Fail(argv[1], "cannot write");
  return 0;
}
