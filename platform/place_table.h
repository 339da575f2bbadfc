#pragma once
// The program's place table behind places::PlaceIndex::Builtin(): the
// installed share/quillora/places.txt, mapped at first use, or the copy a
// single-file build (QUILLORA_BUILTIN_PLACES) links in.
#include <string>

namespace quillora::platform {

// Empty when the table was read; otherwise what the user is told: the file
// looked for and why it could not be read. Builtin() is then empty.
const std::string& PlaceTableProblem();

// The file the table is read from; empty in a single-file build.
std::string PlaceTableFile();

}  // namespace quillora::platform
