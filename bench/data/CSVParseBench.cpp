// Table reading throughput on a large generated table, in bytes per second
// (Google Benchmark prints it as MB/s-style bytes_per_second).
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "data/CSVParser.h"
#include "data/heroRow.h"
#include "data/local_stringRow.h"

namespace {

// About 32 MB of hero rows: numbers, paths, and some quoted cells.
const std::string& HeroText() {
  // The static's initialiser runs on the first call and later calls return the same string. Both
  // benchmark bodies call this before their timed loop, so building the text is never measured.
  static const std::string text = [] {
    // A fixed seed repeats the same draws on each run, so figures from the same build can be
    // compared.
    std::mt19937 rng(12345);
    std::string s;
    s.reserve(34 << 20);
    for (int id = 1; s.size() < (32u << 20); ++id) {
      // Nine cells a row, ending in CRLF where the other table uses LF. Each id divisible by 7
      // ends in a quoted cell that holds a comma and doubled quotes, so by usual CSV rules it
      // reads as rock, "perfect" and is still one cell.
      s += std::to_string(id) + ",Char/Obstacle/rock_" + std::to_string(rng() % 100) + "," +
           std::to_string(rng() % 12) + "," + std::to_string(rng() % 50) + "," + std::to_string(1 + rng() % 3) +
           ",1,Effect/ef_Rock_" + std::to_string(rng() % 9) + ",rock_hit," +
           ((id % 7) ? "rock_perfect" : "\"rock, \"\"perfect\"\"\"") + "\r\n";
    }
    return s;
  }();
  return text;
}

// About 32 MB of twelve-language texts (multi-byte UTF-8).
const std::string& TextTable() {
  static const std::string text = [] {
    std::string s;
    const std::string row =
        ",확인 버튼을 누르세요,Press OK,Drücke OK,ठीक है दबाएँ,Нажмите ОК,Pressione OK,按確定,Premi OK,"
        "Appuyez sur OK,Pulsa Aceptar,OKを押してください,Tamam'a bas\n";
    for (int id = 1; s.size() < (32u << 20); ++id) s += "text_key_" + std::to_string(id) + row;
    return s;
  }();
  return text;
}

void BM_ParseRecords(benchmark::State& state, const std::string& (*make)()) {
  const std::string& text = make();
  for (auto _ : state) {
    size_t cells = 0;
    // Adding up the cells makes the loop visit each record, and the sum given to DoNotOptimize
    // keeps the compiler from dropping the work.
    for (const CSVRecord& record : CSVParser::Parse(text)) cells += record.cells.size();
    benchmark::DoNotOptimize(cells);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

template <class List>
void BM_SetRow(benchmark::State& state, const std::string& (*make)()) {
  const std::string& text = make();
  for (auto _ : state) {
    // A fresh list per pass, so SetRow() starts from no rows each time. Its construction and
    // destruction fall inside the timing.
    List list;
    const auto error = list.SetRow(text);
    benchmark::DoNotOptimize(error);
    benchmark::DoNotOptimize(list.Data.size());
  }
  // Total bytes over all passes: 10 iterations of a 32 MB text count as 320 MB.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

BENCHMARK_CAPTURE(BM_ParseRecords, hero, HeroText)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseRecords, local_string, TextTable)->Unit(benchmark::kMillisecond);
void BM_SetRowHero(benchmark::State& state) { BM_SetRow<heroList>(state, HeroText); }
void BM_SetRowLocalString(benchmark::State& state) { BM_SetRow<local_stringList>(state, TextTable); }
BENCHMARK(BM_SetRowHero)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetRowLocalString)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
