// The generated place table, linked into the program as it is. It sits in
// its own object file so that only programs that search places carry it.
#include "core/places/place_search.h"

// QUILLORA_PLACES_TABLE is the table's path, set by places/CMakeLists.txt.
asm(".pushsection .rodata\n"
    ".global quillora_places_table_begin\n"
    ".global quillora_places_table_end\n"
    "quillora_places_table_begin:\n"
    ".incbin \"" QUILLORA_PLACES_TABLE "\"\n"
    "quillora_places_table_end:\n"
    ".popsection\n");

extern "C" const char quillora_places_table_begin[];
extern "C" const char quillora_places_table_end[];

namespace quillora::places {

const PlaceIndex& PlaceIndex::Builtin() {
  static const PlaceIndex index(std::string(quillora_places_table_begin, quillora_places_table_end));
  return index;
}

}  // namespace quillora::places
