// quillora-cli text and texts: one interpretation paragraph by its key, and
// the list of every key.
#include "cli/command.h"
#include "core/texts/texts.h"

namespace quillora::cli {

namespace {

class TextCommand : public Command {
 public:
  // Both positionals are required, so a missing table or key is rejected during parsing, before
  // Run. The key option takes every remaining word.
  explicit TextCommand(CLI::App& app) {
    command_ = app.add_subcommand("text", "Print one interpretation paragraph by its table and key");
    command_->add_option("table", table_, "midheaven, houses, planets, planet_in_sign, keywords or aspects")
        ->required();
    command_->add_option("key", keyWords_, "e.g. Capricorn, 7, Sun, \"Sun Leo\" (several words are joined by spaces)")
        ->required();
    command_->footer(
        "Example: quillora-cli text planet_in_sign Sun Leo\n\n"
        "Exit status: 0 the paragraph was printed; 1 no paragraph has that key, or output that\n"
        "could not be written; 2 bad flags or arguments.");
  }

  bool Chosen() const override { return command_->parsed(); }

  int Run(Streams& io) override {
    std::string key;
    // Joins the words with single spaces, skipping the separator while key is empty: Sun and Leo
    // as two arguments give "Sun Leo", the same key as one quoted argument.
    for (const std::string& word : keyWords_) key += (key.empty() ? "" : " ") + word;
    const std::string_view paragraph = texts::Lookup(table_, key);
    // An empty paragraph counts as no match and is reported on the error stream.
    if (paragraph.empty())
      return Complain(io.err, "no paragraph \"" + key + "\" in table \"" + table_ +
                                  "\" (the texts command lists every key)");
    io.out << paragraph << '\n';
    return kExitOk;
  }

 private:
  CLI::App* command_ = nullptr;
  std::string table_;
  std::vector<std::string> keyWords_;
};

class TextsCommand : public Command {
 public:
  explicit TextsCommand(CLI::App& app)
      : command_(app.add_subcommand("texts", "List every paragraph's table, key and length in characters")) {}

  bool Chosen() const override { return command_->parsed(); }

  int Run(Streams& io) override {
    for (const texts::Entry& e : texts::AllEntries())
      io.out << e.table << '\t' << e.key << '\t' << texts::CodePointCount(e.text) << '\n';
    return kExitOk;
  }

 private:
  CLI::App* command_;
};

}  // namespace

std::unique_ptr<Command> AddTextCommand(CLI::App& app) { return std::make_unique<TextCommand>(app); }
std::unique_ptr<Command> AddTextsCommand(CLI::App& app) { return std::make_unique<TextsCommand>(app); }

}  // namespace quillora::cli
