// The output view's text model fed as the capture feeds it, in 64 KiB chunks, against a plain
// copy of the same bytes into a string (the least any view costs), in the same run. Rows: plain
// lines, lines in colour, and "\r"-progress lines. Counters:
//   model_mb_s   megabytes a second through OutputText (with progress reading of the changes)
//   copy_mb_s    megabytes a second appended to a std::string
// The figures say what the view's text costs beside the capture (bench/exec_bench.py gives the
// capture's own), so a view's ratio can be judged before the view exists.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "output/output_text.h"
#include "output/progress_reading.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kChunk = 64 * 1024;
constexpr size_t kTotal = 16 * 1024 * 1024;

std::string Stream(const std::string& line) {
    std::string text;
    while (text.size() < kTotal) text += line;
    return text;
}

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

void Feed(benchmark::State& state, const std::string& line) {
    const std::string bytes = Stream(line);
    double model = 0, copy = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        nuvex::OutputText text;
        for (size_t at = 0; at < bytes.size(); at += kChunk) {
            size_t size = std::min(kChunk, bytes.size() - at);
            text.Append(false, bytes.data() + at, size);
            nuvex::OutputText::Change change = text.TakeChange();
            benchmark::DoNotOptimize(
                nuvex::LatestProgress("%$", text.lines(), change.first_changed));
        }
        auto middle = Clock::now();
        std::string plain;
        for (size_t at = 0; at < bytes.size(); at += kChunk) {
            plain.append(bytes.data() + at, std::min(kChunk, bytes.size() - at));
        }
        benchmark::DoNotOptimize(plain.data());
        model += Seconds(middle - start);
        copy += Seconds(Clock::now() - middle);
    }
    double megabytes = static_cast<double>(bytes.size()) * state.iterations() / 1e6;
    state.counters["model_mb_s"] = megabytes / model;
    state.counters["copy_mb_s"] = megabytes / copy;
}

void BM_PlainLines(benchmark::State& state) {
    Feed(state, "The quick brown fox jumps over the lazy dog 0123456789.\n");
}
void BM_ColouredLines(benchmark::State& state) {
    Feed(state, "\x1b[1;32mok\x1b[0m   src/some/file.cpp \x1b[33mwarning\x1b[0m: unused\n");
}
void BM_ProgressLines(benchmark::State& state) { Feed(state, "\rdownloading ... 42.5%"); }

BENCHMARK(BM_PlainLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColouredLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgressLines)->Unit(benchmark::kMillisecond);

}  // namespace
