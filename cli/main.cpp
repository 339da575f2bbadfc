#include <iostream>

#include "cli/cli_app.h"

int main(int argc, char** argv) {
  // The batch path reads and writes millions of lines; C stdio sync would halve its speed.
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  return quillora::cli::RunCli(argc, argv, std::cin, std::cout, std::cerr);
}
