/*
 * Supplies the built-in place index and any problem reading it, in one of two ways chosen at
 * compile time. The table is either embedded in the program's read-only data by the assembler, or
 * read once from the data folder through a mapping kept for the program's whole run. Either way
 * the index is built in a function-local static at first use.
 */
#include "platform/place_table.h"

#include "core/places/place_search.h"

#ifdef QUILLORA_PLACES_TABLE
// A single-file build. QUILLORA_PLACES_TABLE is the table's path in the source tree.
asm(".pushsection .rodata\n"
    ".global quillora_places_table_begin\n"
    ".global quillora_places_table_end\n"
    "quillora_places_table_begin:\n"
    ".incbin \"" QUILLORA_PLACES_TABLE "\"\n"
    "quillora_places_table_end:\n"
    ".popsection\n");

extern "C" const char quillora_places_table_begin[];
extern "C" const char quillora_places_table_end[];

namespace quillora {

const places::PlaceIndex& places::PlaceIndex::Builtin() {
  // The two symbols bracket the embedded bytes, so their distance is the table's length.
  static const PlaceIndex index = OverBytes({quillora_places_table_begin, quillora_places_table_end});
  return index;
}

const std::string& platform::PlaceTableProblem() {
  static const std::string none;
  return none;
}

std::string platform::PlaceTableFile() { return {}; }

}  // namespace quillora

#else

#include "platform/mapped_file.h"
#include "platform/program_data.h"

namespace quillora {
namespace {

constexpr char kTableName[] = "places.txt";

struct LoadedTable {
  platform::MappedFile file;
  std::string problem;
  places::PlaceIndex index;
};

const LoadedTable& Table() {
  static const LoadedTable table = [] {
    const std::string path = platform::DataFile(kTableName);
    platform::MappedFile file(path);
    std::string problem;
    if (!file.isOpen()) problem = "The place table " + path + " cannot be read: " + file.error() + ".";
    // The index points into the mapping, which lives exactly as long.
    places::PlaceIndex index = places::PlaceIndex::OverBytes(file.bytes());
    if (file.isOpen() && index.size() == 0) problem = "The place table " + path + " holds no places.";
    // Moving the MappedFile carries its pointer over unchanged, so the index still points into
    // live memory. file is declared first and so is destroyed after the index.
    return LoadedTable{std::move(file), std::move(problem), std::move(index)};
  }();
  return table;
}

}  // namespace

const places::PlaceIndex& places::PlaceIndex::Builtin() { return Table().index; }

const std::string& platform::PlaceTableProblem() { return Table().problem; }

std::string platform::PlaceTableFile() { return platform::DataFile(kTableName); }

}  // namespace quillora

#endif
