#include <unistd.h>

#include <iostream>

#include "atomic_file/atomic_file.h"
#include "cli/cli_app.h"
#include "cli/fd_input.h"

int main(int argc, char** argv) {
  quillora::cli::OccupyClosedStandardDescriptors();
  // A run ended by a signal takes its half-written file with it.
  quillora::files::RemoveTemporaryFilesOnSignals();
  // The batch path reads and writes millions of lines; C stdio sync would halve its speed.
  std::ios::sync_with_stdio(false);
  quillora::cli::FdInputBuf input(STDIN_FILENO);
  std::istream in(&input);
  return quillora::cli::RunCli(argc, argv, in, std::cout, std::cerr);
}
