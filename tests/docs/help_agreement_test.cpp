// What the programs say in --help is the truth the manual pages, the user
// guide and the README are held to: every option and command --help lists is
// documented, and nothing documented is missing from --help. A flag added to
// a program fails here until its documentation is written.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

using Names = std::set<std::string>;

std::string ReadSource(const std::string& relative) {
  std::ifstream in(std::string(QUILLORA_SOURCE_DIR) + "/" + relative, std::ios::binary);
  EXPECT_TRUE(in) << relative;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Standard output of `program args`, run without a display.
std::string RunProgram(const std::string& program, const std::string& args) {
  const std::string command = "QT_QPA_PLATFORM=offscreen '" + program + "' " + args + " 2>/dev/null";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// Every long option ("--name") and single-letter option ("-h") in a text.
Names OptionsIn(const std::string& text) {
  static const std::regex option(R"((?:^|[^A-Za-z0-9_\-])(--?[a-z][a-z0-9-]*))");
  Names names;
  for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it) {
    const std::string name = (*it)[1];
    if (name.rfind("--", 0) == 0 || name.size() == 2) names.insert(name);
  }
  return names;
}

// A section of a help text: the lines after `heading` up to the first blank one.
std::string HelpSection(const std::string& help, const std::string& heading) {
  const std::size_t start = help.find("\n" + heading + "\n");
  if (start == std::string::npos) return {};
  const std::size_t from = start + heading.size() + 2;
  const std::size_t blank = help.find("\n\n", from);
  return help.substr(from, blank == std::string::npos ? std::string::npos : blank - from);
}

// The first word of each line of a help section that starts with an indent:
// options or commands, as --help lists them.
Names ListedNames(const std::string& section) {
  static const std::regex entry(R"(^  (\S+))");
  Names names;
  std::istringstream in(section);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_search(line, m, entry)) names.insert(m[1]);
  }
  return names;
}

// A roff page as text: "\-" is a minus, font changes and quotes dropped.
std::string ManText(const std::string& roff) {
  std::string text = std::regex_replace(roff, std::regex(R"(\\-)"), "-");
  text = std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
  return std::regex_replace(text, std::regex(R"(\\e)"), "\\");
}

// The part of an HTML page or a Markdown file from a heading to the next of
// the same level.
std::string Between(const std::string& text, const std::string& start, const std::string& next) {
  const std::size_t from = text.find(start);
  if (from == std::string::npos) return {};
  const std::size_t to = text.find(next, from + start.size());
  return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

std::string Missing(const Names& wanted, const Names& present) {
  std::string missing;
  for (const std::string& name : wanted)
    if (!present.count(name)) missing += (missing.empty() ? "" : " ") + name;
  return missing;
}

struct Companion {
  Names commands;
  std::map<std::string, Names> options;  // by command; "" for the program itself
  Names all;
};

Companion CompanionHelp() {
  Companion c;
  const std::string top = RunProgram(QUILLORA_CLI_BINARY, "--help");
  c.commands = ListedNames(HelpSection(top, "Subcommands:"));
  c.options[""] = OptionsIn(HelpSection(top, "Options:"));
  for (const std::string& command : c.commands)
    c.options[command] = OptionsIn(HelpSection(RunProgram(QUILLORA_CLI_BINARY, command + " --help"), "Options:"));
  for (const auto& [command, names] : c.options) c.all.insert(names.begin(), names.end());
  return c;
}

TEST(HelpAgreement, CompanionHelpIsReadable) {
  // Guards the parsing below: a help that changed its layout would
  // otherwise agree with any page.
  const Companion c = CompanionHelp();
  EXPECT_TRUE(c.commands.count("chart") && c.commands.count("report") && c.commands.count("zones"));
  EXPECT_TRUE(c.options.at("").count("--version"));
  EXPECT_TRUE(c.options.at("chart").count("--jsonl"));
  EXPECT_TRUE(c.options.at("report").count("--output"));
}

TEST(HelpAgreement, CompanionManPageListsWhatHelpLists) {
  const Companion c = CompanionHelp();
  const std::string page = ManText(ReadSource("docs/man/quillora-cli.1"));
  const Names documented = OptionsIn(page);
  for (const auto& [command, names] : c.options) {
    SCOPED_TRACE("quillora-cli " + command + " --help");
    EXPECT_EQ(Missing(names, documented), "") << "options --help lists but docs/man/quillora-cli.1 does not";
  }
  EXPECT_EQ(Missing(documented, c.all), "") << "options docs/man/quillora-cli.1 names but no --help lists";
  // Each command has its own entry under COMMANDS, and the synopsis shows it.
  const std::string commands = Between(page, ".SH COMMANDS", ".SH ");
  const std::string synopsis = Between(page, ".SH SYNOPSIS", ".SH ");
  for (const std::string& command : c.commands) {
    EXPECT_NE(commands.find(".TP\n.B " + command + "\n"), std::string::npos) << command;
    EXPECT_NE(synopsis.find("quillora-cli " + command), std::string::npos) << command;
  }
}

TEST(HelpAgreement, GuideCompanionSectionListsWhatHelpLists) {
  const Companion c = CompanionHelp();
  const std::string guide = ReadSource("data/help/guide.html");
  const std::string section = Between(guide, "<h2 id=\"cli\">", "<h2 ");
  ASSERT_FALSE(section.empty());
  const Names documented = OptionsIn(section);
  for (const auto& [command, names] : c.options) {
    SCOPED_TRACE("quillora-cli " + command + " --help");
    Names wanted = names;
    wanted.erase("-h");  // "--help" stands for both in prose
    EXPECT_EQ(Missing(wanted, documented), "") << "options --help lists but the guide's companion section does not";
  }
  for (const std::string& command : c.commands)
    EXPECT_NE(section.find("<code>" + command + "</code>"), std::string::npos) << command;
  EXPECT_NE(section.find("man quillora-cli"), std::string::npos) << "the section points to the manual page";
  // Nowhere in the guide is an option that no longer exists.
  Names anywhere = OptionsIn(std::regex_replace(guide, std::regex("<!--|-->"), ""));
  EXPECT_EQ(Missing(anywhere, c.all), "") << "options the guide names but no --help lists";
}

TEST(HelpAgreement, ReadmeCompanionExamplesUseRealOptionsAndCommands) {
  const Companion c = CompanionHelp();
  const std::string readme = ReadSource("README.md");
  const std::string section = Between(readme, "## The command-line companion", "\n## ");
  ASSERT_FALSE(section.empty());
  Names used;  // long options only: the examples call other tools too (mktemp -d)
  for (const std::string& name : OptionsIn(section))
    if (name.rfind("--", 0) == 0) used.insert(name);
  EXPECT_EQ(Missing(used, c.all), "") << "options the README uses but no --help lists";
  static const std::regex use(R"(quillora-cli ([a-z]+))");
  for (std::sregex_iterator it(section.begin(), section.end(), use), end; it != end; ++it) {
    const std::string command = (*it)[1];
    EXPECT_TRUE(c.commands.count(command)) << "quillora-cli " << command;
  }
}

TEST(HelpAgreement, ProgramManPageListsWhatHelpLists) {
#ifndef QUILLORA_PROGRAM
  GTEST_SKIP() << "built without the desktop program";
#else
  const std::string help = RunProgram(QUILLORA_PROGRAM, "--help");
  // The option lines of the help: indented, starting with a dash.
  Names listed;
  std::istringstream in(help);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("  -", 0) == 0) {
      const Names names = OptionsIn(line.substr(0, line.find("  ", 2)));
      listed.insert(names.begin(), names.end());
    }
  ASSERT_TRUE(listed.count("--help") && listed.count("--version")) << help;
  const std::string page = ManText(ReadSource("docs/man/quillora.1"));
  Names documented = OptionsIn(Between(page, ".SH OPTIONS", "\n.PP"));
  EXPECT_EQ(Missing(listed, documented), "") << "options --help lists but docs/man/quillora.1 does not";
  EXPECT_EQ(Missing(documented, listed), "") << "options docs/man/quillora.1 lists but --help does not";
#endif
}

}  // namespace
