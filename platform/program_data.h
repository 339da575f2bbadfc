#pragma once
// Where the program's installed data lives: share/quillora beside the bin/
// folder of the program that is running, found from the program's own path
// so that the installed tree can move. A program run from its build tree
// reads that tree's share/quillora instead.
#include <string>
#include <string_view>
#include <vector>

namespace quillora::platform {

// The folder holding the running program; empty when it cannot be told.
std::string ProgramFolder();

// The folders looked in, first first: the installation's data folder, then,
// for a program inside a build tree, the tree's own.
std::vector<std::string> DataFolders();

// `name` in the first data folder that holds it; when none does, its path in
// the installation's data folder, for the message that it is missing.
std::string DataFile(std::string_view name);

}  // namespace quillora::platform
