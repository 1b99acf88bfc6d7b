// Timings of --from-vcard's reader on the inputs that once took time in the square of
// their size: a quoted-printable value of soft line breaks, a value of folded lines, and
// bare line feeds, each at 1 MB and 10 MB; and a card of many dates. Linear reading shows
// as the same rate (bytes per second) at both sizes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "cli/vcard.h"

namespace zdarki {
namespace {

constexpr std::size_t kMegabyte = std::size_t{1} << 20;

// One card whose name runs over `bytes` bytes of the given physical lines, then a birthday.
std::string cardOf(const std::string& head, const std::string& piece, std::size_t bytes) {
  std::string card = "BEGIN:VCARD\r\nVERSION:2.1\r\n" + head;
  card.reserve(bytes + 128);
  while (card.size() < bytes) card += piece;
  return card + "b\r\nBDAY:1985-04-17\r\nEND:VCARD\r\n";
}

void readVcard(benchmark::State& state, const std::string& head, const std::string& piece) {
  const std::string bytes = cardOf(head, piece, static_cast<std::size_t>(state.range(0)) * kMegabyte);
  for (auto _ : state) {
    VcardOccasions occasions = occasionsFromVcards(bytes);
    benchmark::DoNotOptimize(occasions);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(bytes.size()));
}

void softBreaks(benchmark::State& state) { readVcard(state, "FN;ENCODING=QUOTED-PRINTABLE:", "a=\r\n"); }
void softBreaksBeforeTheColon(benchmark::State& state) { readVcard(state, "FN;QUOTED-PRINTABLE", "a=\r\n"); }
void folds(benchmark::State& state) { readVcard(state, "FN:", "a=\r\n "); }
void lineFeeds(benchmark::State& state) { readVcard(state, "FN:Anna\r\n", "\n"); }

// A card of many dates, each its own: Apple's labelled dates and birthdays of every day
// of many years, so that no date is the one before again.
void manyDates(benchmark::State& state) {
  const std::size_t size = static_cast<std::size_t>(state.range(0)) * kMegabyte;
  std::string bytes = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\r\n";
  char line[96];
  for (int i = 0; bytes.size() < size; ++i) {
    const int year = 1000 + i / 336, month = 1 + i / 28 % 12, day = 1 + i % 28;
    std::snprintf(line, sizeof line, "item%d.X-ABDATE:%04d-%02d-%02d\r\nBDAY:%04d%02d%02d\r\n", i, year,
                  month, day, year, month, day);
    bytes += line;
  }
  bytes += "item0.X-ABLabel:_$!<Anniversary>!$_\r\nEND:VCARD\r\n";
  for (auto _ : state) {
    VcardOccasions occasions = occasionsFromVcards(bytes);
    benchmark::DoNotOptimize(occasions);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(bytes.size()));
}

BENCHMARK(softBreaks)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(softBreaksBeforeTheColon)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(folds)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(lineFeeds)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(manyDates)->Arg(1)->Arg(2)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zdarki

BENCHMARK_MAIN();
