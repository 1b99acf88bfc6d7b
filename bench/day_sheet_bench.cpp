// Timings of the day sheet: the refresh of dayview alone, the occasions scan next to a
// plain read of the same file, the refresh of the real window offscreen and a sweep of the
// scroll bar over all its positions. Each input is a folder holding zdarki.txt and
// imiona.txt (the bundled data, or occasions files written by make_occasions.py); the
// summary at the end sets the figures side by side.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QLocale>
#include <QScrollBar>
#include <filesystem>
#include <map>

#include "app/startup.h"
#include "dayview/file_names.h"
#include "dayview/occasions.h"
#include "dayview/refresh.h"
#include "dayview/text_file.h"
#include "tests/support/scan_occasions.h"
#include "tests/support/sheet_record.h"
#include "ui/tform1.h"

namespace zdarki {
namespace {

namespace fs = std::filesystem;

// The day every benchmark shows: fixed, so that runs on other days time the same rows.
const DayNumber kShown = encodeDate(std::chrono::year{2026} / 12 / 16);
constexpr int kScrollPositions = 366;

const char* const kInputs[] = {"bundled", "lines1000", "lines100000", "lines1000000"};
const char* const kWindowInputs[] = {"bundled", "lines100000", "lines1000000"};
// A sweep of the large file takes a minute; its figure a position is the refresh above.
const char* const kSweepInputs[] = {"bundled"};

fs::path inputFolder(const std::string& input) { return fs::path(ZDARKI_BENCH_DATA) / input; }

std::string occasionsPath(const std::string& input) {
  return pathInFolder({inputFolder(input).string(), kOccasionsFileName});
}

void refreshDayview(benchmark::State& state, const std::string& input) {
  const SheetSources sources = filesInFolder(inputFolder(input).string());
  SheetState sheetState;
  SheetRecord sheet(decodeDate(kShown));
  for (auto _ : state) {
    wyswietlanie(kShown, sources, RunMode::Normal, sheetState, sheet);
    benchmark::DoNotOptimize(sheet.rows.data());
  }
  state.counters["rows"] = static_cast<double>(sheet.rows.size());
}

// What `cat` does: read(2) the whole file into memory.
void plainRead(benchmark::State& state, const std::string& input) {
  const std::string path = occasionsPath(input);
  std::string buffer(fs::file_size(path), '\0');
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    std::size_t done = 0;
    for (ssize_t got = 0; done < buffer.size(); done += static_cast<std::size_t>(got)) {
      got = ::read(fd, buffer.data() + done, buffer.size() - done);
      if (got <= 0) break;
    }
    ::close(fd);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
}

// The occasions step of a refresh: the file read afresh and every line resolved.
void occasionsScan(benchmark::State& state, const std::string& input) {
  const std::string path = occasionsPath(input);
  std::size_t bytes = 0;
  std::size_t rows = 0;
  for (auto _ : state) {
    const FileBytes file = readFile(path);
    bytes = file.view().size();
    rows = 0;
    scanOccasions(file, kShown, [&rows](const OccasionRow&) { ++rows; });
    benchmark::DoNotOptimize(rows);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["rows"] = static_cast<double>(rows);
}

// The same step as the window and zdarki-sheet take it: the file read in pieces as the scan
// goes, never held whole.
void occasionsScanInPieces(benchmark::State& state, const std::string& input) {
  const std::string path = occasionsPath(input);
  std::size_t rows = 0;
  for (auto _ : state) {
    TextLineReader reader = TextLineReader::ofFile(path);
    std::optional<std::int32_t> windowDays;
    SheetRows due;
    scanOccasionLines(reader, kShown, windowDays, due);
    rows = due.size();
    benchmark::DoNotOptimize(rows);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(path)));
  state.counters["rows"] = static_cast<double>(rows);
}

// The real window in the input's folder, started as the program starts it and shown.
class ShownWindow {
 public:
  explicit ShownWindow(const std::string& input) : previous_(fs::current_path()) {
    fs::current_path(inputFolder(input));
    ModuleState state;
    if (startupBeforeWindow(state, {}, form_) == StartupEnd::ShowWindow) form_.FinishStartUp(state);
    form_.show();
    QApplication::processEvents();
  }
  ~ShownWindow() { fs::current_path(previous_); }
  TForm1& form() { return form_; }
  QScrollBar* scrollBar() { return form_.findChild<QScrollBar*>(QStringLiteral("ScrollBar1")); }

 private:
  fs::path previous_;
  TForm1 form_;
};

// One refresh with the widgets updated: the labels, list and calendars laid out and painted.
void windowRefresh(benchmark::State& state, const std::string& input) {
  ShownWindow window(input);
  for (auto _ : state) {
    window.form().wyswietlanie(kShown);
    QApplication::processEvents();
  }
  state.counters["rows"] = window.form().occasionCount();
}

// One tick of the blink timer on the shown window: the urgent rows change their image.
void blinkTick(benchmark::State& state, const std::string& input) {
  ShownWindow window(input);
  window.form().FormActivate(&window.form());  // the rows' images, as on the first activation
  QApplication::processEvents();
  for (auto _ : state) {
    window.form().Timer1Timer(&window.form());
    QApplication::processEvents();
  }
}

// The thumb dragged over every position: each change of the bar refreshes the sheet.
void scrollSweep(benchmark::State& state, const std::string& input) {
  ShownWindow window(input);
  QScrollBar* bar = window.scrollBar();
  for (auto _ : state) {
    for (int step = 1; step <= kScrollPositions; ++step) {
      bar->setValue(step % kScrollPositions);  // 1..365 and back to 0: every step a change
      QApplication::processEvents();
    }
  }
  state.counters["per_position"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kScrollPositions),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void registerBenchmarks() {
  for (const char* input : kInputs) {
    const std::string name(input);
    benchmark::RegisterBenchmark(("dayview_refresh/" + name).c_str(), refreshDayview, name)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("plain_read/" + name).c_str(), plainRead, name)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("occasions_scan/" + name).c_str(), occasionsScan, name)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("occasions_scan_in_pieces/" + name).c_str(), occasionsScanInPieces, name)
        ->Unit(benchmark::kMillisecond);
  }
  for (const char* input : kWindowInputs) {
    const std::string name(input);
    benchmark::RegisterBenchmark(("window_refresh/" + name).c_str(), windowRefresh, name)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("blink_tick/" + name).c_str(), blinkTick, name)
        ->Unit(benchmark::kMillisecond);
  }
  for (const char* input : kSweepInputs) {
    const std::string name(input);
    benchmark::RegisterBenchmark(("scroll_sweep/" + name).c_str(), scrollSweep, name)
        ->Unit(benchmark::kMillisecond);
  }
}

// Keeps the CPU time of every run (the median when runs are repeated) for the summary: on a
// machine shared with other work the wall time also counts the waits for a processor.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      seconds_[run.run_name.str()] =
          run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double seconds(const std::string& name) const {
    const auto found = seconds_.find(name);
    return found == seconds_.end() ? 0.0 : found->second;
  }

 private:
  std::map<std::string, double> seconds_;
};

void printSummary(const SummaryReporter& times) {
  std::printf("\nCPU time of the benchmark's thread, medians where runs are repeated:\n");
  std::printf("\n%-14s %14s %14s %12s %12s\n", "input", "scan GB/s", "read GB/s", "scan/read", "refresh ms");
  for (const char* input : kInputs) {
    const std::string name(input);
    const double scan = times.seconds("occasions_scan/" + name);
    const double read = times.seconds("plain_read/" + name);
    if (scan == 0.0 || read == 0.0) continue;
    const double gigabytes = static_cast<double>(fs::file_size(occasionsPath(name))) / 1e9;
    std::printf("%-14s %14.2f %14.2f %11.2fx %12.3f\n", input, gigabytes / scan, gigabytes / read,
                scan / read, times.seconds("dayview_refresh/" + name) * 1e3);
  }
  std::printf("\n%-14s %18s %18s %18s %14s\n", "input", "window refresh ms", "sweep of 366 s",
              "ms a position", "blink tick ms");
  for (const char* input : kWindowInputs) {
    const std::string name(input);
    const double sweep = times.seconds("scroll_sweep/" + name);
    const double refresh = times.seconds("window_refresh/" + name);
    // Without a sweep of this input, one refresh stands for one position.
    std::printf("%-14s %18.3f %18.3f %18.3f %14.3f\n", input, refresh * 1e3, sweep,
                (sweep > 0.0 ? sweep / kScrollPositions : refresh) * 1e3,
                times.seconds("blink_tick/" + name) * 1e3);
  }
}

}  // namespace
}  // namespace zdarki

int main(int argc, char** argv) {
  // The window benchmarks draw into memory; no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Zdarki"));
  QLocale::setDefault(QLocale::system());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  zdarki::registerBenchmarks();
  zdarki::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  zdarki::printSummary(reporter);
  benchmark::Shutdown();
  return 0;
}
