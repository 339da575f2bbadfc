// The place finder: loading and indexing the built-in table (what the first
// search pays) and searches as the dialog runs them on every key.
#include <benchmark/benchmark.h>

#include <string>

#include "core/places/place_search.h"

extern "C" const char quillora_places_table_begin[];
extern "C" const char quillora_places_table_end[];

namespace {

using quillora::places::CountryNames;
using quillora::places::PlaceIndex;
using quillora::places::PlaceQuery;

// The same work PlaceIndex::Builtin() does once: copy, parse and index.
void BM_FirstUse(benchmark::State& state) {
  for (auto _ : state) {
    PlaceIndex index(std::string(quillora_places_table_begin, quillora_places_table_end));
    benchmark::DoNotOptimize(index.size());
  }
}
BENCHMARK(BM_FirstUse)->Unit(benchmark::kMillisecond);

void Search(benchmark::State& state, PlaceQuery query) {
  const PlaceIndex& index = PlaceIndex::Builtin();
  const CountryNames& countries = quillora::places::Countries();
  for (auto _ : state) benchmark::DoNotOptimize(index.SearchMatches(query, 200, countries));
}
// One letter is the widest search: every name that begins with it.
BENCHMARK_CAPTURE(Search, one_letter_s, PlaceQuery{"s", "", ""})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, one_letter_m, PlaceQuery{"m", "", ""})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, one_letter_country, PlaceQuery{"b", "", "germany"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, two_letters, PlaceQuery{"sa", "", ""})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, local_name, PlaceQuery{"München", "", ""})->Unit(benchmark::kMillisecond);

}  // namespace
