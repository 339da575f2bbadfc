// The place finder: mapping and indexing the installed table (what Find
// Place's first use pays) and searches as the dialog runs them on every key.
#include <benchmark/benchmark.h>

#include <string>

#include "core/places/place_search.h"
#include "platform/mapped_file.h"
#include "platform/place_table.h"

namespace {

using quillora::places::CountryNames;
using quillora::places::PlaceIndex;
using quillora::places::PlaceQuery;

// The same work PlaceIndex::Builtin() does once, then the first search:
// map, parse and index. The file's pages are in the cache after the first
// round, as they are after any earlier start.
void BM_FirstUse(benchmark::State& state) {
  const std::string path = quillora::platform::PlaceTableFile();
  for (auto _ : state) {
    const quillora::platform::MappedFile file(path);
    if (!file.isOpen()) {
      state.SkipWithError(("cannot map " + path + ": " + file.error()).c_str());
      break;
    }
    const PlaceIndex index = PlaceIndex::OverBytes(file.bytes());
    benchmark::DoNotOptimize(index.SearchMatches({"m", "", ""}, 200, quillora::places::Countries()));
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
