// The companion's batch path: JSON lines in, JSON lines out, all in memory.
#include <benchmark/benchmark.h>

#include <charconv>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/answer_writer.h"
#include "cli/batch.h"
#include "cli/record_reader.h"
#include "cli/shortest_double.h"

namespace {

// Varied but valid records, so the engine sees many different moments.
std::string Records(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    // Each field cycles with its own period over i: month 1 to 12, day 1 to 28 (valid in every
    // month), year 1900 to 2050, zone 0 to 70, lon_deg 0 to 179, lat_deg 0 to 89, with lon_min
    // written as a JSON string. For i = 13 that gives month 2, day 14, year 1913, hour 13, minute
    // 13, east true, south false, dst false.
    text += "{\"name\":\"PERSON " + std::to_string(i) + "\",\"month\":" + std::to_string(1 + i % 12) +
            ",\"day\":" + std::to_string(1 + i % 28) + ",\"year\":" + std::to_string(1900 + i % 151) +
            ",\"hour\":" + std::to_string(i % 24) + ",\"minute\":" + std::to_string(i % 60) +
            ",\"zone\":" + std::to_string(i % 71) + ",\"lon_deg\":" + std::to_string(i % 180) +
            ",\"lon_min\":\"" + std::to_string(i % 60) + "\",\"east\":" + (i % 2 ? "true" : "false") +
            ",\"lat_deg\":" + std::to_string(i % 90) + ",\"lat_min\":" + std::to_string(i % 60) +
            ",\"south\":" + (i % 3 ? "false" : "true") + ",\"dst\":" + (i % 5 ? "false" : "true") +
            ",\"city\":\"New York\",\"state\":\"NY\",\"country\":\"USA\"}\n";
  }
  return text;
}

// Counts what is written and keeps nothing, like a pipe to another program.
class CountingBuf : public std::streambuf {
 public:
  // Counts bytes from both paths: xsputn takes bulk writes, and overflow takes single characters.
  std::size_t bytes = 0;

 protected:
  // Returning n reports every byte as written, so the stream never sees a short write.
  std::streamsize xsputn(const char*, std::streamsize n) override {
    bytes += static_cast<std::size_t>(n);
    return n;
  }
  int_type overflow(int_type c) override {
    ++bytes;
    return c;
  }
};

void BM_ChartBatch(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string input = Records(count);
  for (auto _ : state) {
    // A fresh stream and sink on each pass, so every iteration reads all records from the start
    // and counts from zero.
    std::istringstream in(input);
    CountingBuf sink;
    std::ostream out(&sink);
    // The second benchmark argument is passed as the thread count.
    const auto summary = quillora::cli::RunChartBatch(in, out, static_cast<unsigned>(state.range(1)));
    // Every generated record is meant to be accepted; a refusal would time a shorter path, so it
    // is reported instead.
    if (summary.errors != 0) state.SkipWithError("a generated record was refused");
    benchmark::DoNotOptimize(sink.bytes);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
// Records, threads: one thread answers in turn; two answer while a third reads.
BENCHMARK(BM_ChartBatch)->Args({10000, 1})->Args({10000, 2})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ParseRecordLine(benchmark::State& state) {
  const std::string input = Records(1);
  // Drops the newline that Records puts after each record, so the parser gets one bare line.
  const std::string_view line(input.data(), input.size() - 1);
  for (auto _ : state) benchmark::DoNotOptimize(quillora::cli::ParseRecordLine(line, 1));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseRecordLine);

// The two other shares of a record's cost: the core's reading and the JSON out.
void BM_ReadingDriver(benchmark::State& state) {
  const std::string input = Records(1);
  // Parsed once outside the loop so only RunReading is timed; the dereference relies on the record
  // parsing.
  const auto form = *quillora::cli::ParseRecordLine(std::string_view(input.data(), input.size() - 1), 1).form;
  for (auto _ : state) benchmark::DoNotOptimize(quillora::RunReading(form));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadingDriver);

void BM_WriteReadingFields(benchmark::State& state) {
  const std::string input = Records(1);
  const auto form = *quillora::cli::ParseRecordLine(std::string_view(input.data(), input.size() - 1), 1).form;
  const quillora::Reading reading = *quillora::RunReading(form).reading;
  quillora::cli::AnswerText out;
  for (auto _ : state) {
    // Cleared on each pass so the text does not grow across iterations; the writer's scope closes
    // before the text is read.
    out.Clear();
    {
      quillora::cli::JsonWriter w(out);
      quillora::cli::WriteReadingFields(w, reading);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteReadingFields);

// The longitudes' shortest text: the standard writer against the companion's
// own, over the same seeded degrees.
const std::vector<double>& SeededLongitudes() {
  // Seed 7 gives both writers the same 10000 degrees in [0, 360) on every run; the list is built
  // once, on first use.
  static const std::vector<double> degrees = [] {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> angle(0.0, 360.0);
    std::vector<double> values(10000);
    for (double& x : values) x = angle(random);
    return values;
  }();
  return degrees;
}

template <typename Write>
void WriteLongitudes(benchmark::State& state, Write write) {
  const std::vector<double>& degrees = SeededLongitudes();
  char text[32];
  for (auto _ : state) {
    for (const double x : degrees) {
      benchmark::DoNotOptimize(write(text, x));
      // Makes the written text count as used, so no write is dropped as dead.
      benchmark::ClobberMemory();
    }
  }
  // Items are iterations times the 10000 values.
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(degrees.size()));
}

void BM_ShortestDoubleToChars(benchmark::State& state) {
  // With no format or precision, to_chars writes the shortest text that reads back to the same
  // double, and it returns the end pointer.
  WriteLongitudes(state, [](char* out, double x) { return std::to_chars(out, out + 32, x).ptr; });
}
BENCHMARK(BM_ShortestDoubleToChars);

void BM_ShortestDoubleOwn(benchmark::State& state) {
  WriteLongitudes(state, [](char* out, double x) { return quillora::cli::WriteShortestDouble(out, x); });
}
BENCHMARK(BM_ShortestDoubleOwn);

}  // namespace
