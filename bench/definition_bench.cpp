// CheckDefinition against the RapidJSON parse of the same text, measured in the same
// iterations, on generated definitions: many ordinary entries, and one entry with very many
// components. Counters:
//   check_per_parse  time of CheckDefinition / time of parsing the text (target: at most 1.0)
//   growth_10x       time of checking 10,000 components / time of checking 1,000 (target: at most
//   12)
//
// The check runs on the document the program gives it: parsed holding a place for every
// component's "type_int", which the check then fills (a member added afterwards would copy the
// component's member array into new memory half as large again). That parse is timed too, and
//   held_parse_per_parse  time of it / time of the plain parse (the baseline)
// says what holding the places costs.
//
// The warm:0 runs give each document fresh memory in every iteration, as at program start (the
// heap is handed back to the system before each parse): the parses and the check then pay the
// first touch of every page they allocate. The warm:1 runs hand each document a memory pool
// touched once before timing, which leaves the work of the code alone.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "base/json_placeholder.h"
#include "base/log_sink.h"
#include "definition/definition_check.h"

// A driver of the program's code from outside it.
using namespace nuvex;

namespace {

using Clock = std::chrono::steady_clock;

void DiscardLog(const std::string&) {}

// One component of each kind in turn, every one but the static text with an id.
std::string Component(int index) {
    const std::string label = "\"label\":\"Component " + std::to_string(index) + "\"";
    const std::string id = ",\"id\":\"c" + std::to_string(index) + "\",\"tooltip\":\"Tip " +
                           std::to_string(index) + "\"";
    switch (index % 10) {
        case 0:
            return "{" + label + ",\"type\":\"text\"" + id +
                   R"(,"placeholder":"name","validator":{"not_empty":true,"regex":"^[a-z]+$"}})";
        case 1:
            return "{" + label + ",\"type\":\"file\"" + id +
                   R"(,"extension":"text|*.txt","add_quote":true,"validator":{"exist":true}})";
        case 2:
            return "{" + label + ",\"type\":\"folder\"" + id + R"(,"default":".","button":"Pick"})";
        case 3:
            return "{" + label + ",\"type\":\"combo\"" + id +
                   R"(,"items":[{"label":"a"},{"label":"b","value":"B"},{"label":"c"}],"default":1})";
        case 4:
            return "{" + label + ",\"type\":\"radio\"" + id +
                   R"(,"item":[{"label":"x"},{"label":"y"}]})";
        case 5:
            return "{" + label + ",\"type\":\"check\"" + id +
                   R"(,"value":"--flag","default":true})";
        case 6:
            return "{" + label + ",\"type\":\"check_array\"" + id +
                   R"(,"items":[{"label":"p","default":true},{"label":"q","tooltip":"t"}]})";
        case 7:
            return "{" + label + ",\"type\":\"int\"" + id +
                   R"(,"min":0,"max":10,"inc":1,"default":5,"wrap":true})";
        case 8:
            return "{" + label + ",\"type\":\"float\"" + id +
                   R"(,"min":0.5,"max":9.5,"inc":0.25,"digits":2,"platforms":["win","linux"]})";
        default:
            return "{" + label + ",\"type\":\"static_text\"}";
    }
}

std::string Entry(int index, int components) {
    std::string list;
    std::string command = "tool";
    for (int i = 0; i < components; ++i) {
        list += (i ? "," : "") + Component(i);
        if (i % 10 != 9) command += " --opt" + std::to_string(i) + " %c" + std::to_string(i) + "%";
    }
    return "{\"label\":\"Entry " + std::to_string(index) + "\",\"title\":\"Window " +
           std::to_string(index) + "\",\"button\":\"Go\",\"check_exit_code\":true,\"command\":\"" +
           command + "\",\"components\":[" + list + "]}";
}

std::string Definition(int entries, int components) {
    std::string gui;
    for (int i = 0; i < entries; ++i) gui += (i ? "," : "") + Entry(i, components);
    return R"({"recommended":"0.7.0","gui":[)" + gui +
           R"(],"help":[{"type":"url","label":"Site","url":"https://example.org"}]})";
}

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// Memory for the /warm runs, touched once; every iteration's pool starts at its beginning again.
class WarmMemory {
  public:
    static constexpr size_t kSize = 96u << 20;
    WarmMemory() : buffer_(new char[kSize]) { std::memset(buffer_.get(), 1, kSize); }
    char* data() const { return buffer_.get(); }

  private:
    std::unique_ptr<char[]> buffer_;
};

// A document on fresh memory, or on the warm buffer (one such document at a time).
class BenchDocument {
  public:
    explicit BenchDocument(bool warm)
        : pool_(warm ? std::make_unique<Pool>(Warm().data(), WarmMemory::kSize)
                     : std::make_unique<Pool>()),
          document_(pool_.get()) {}
    rapidjson::Document& get() { return document_; }

  private:
    using Pool = rapidjson::MemoryPoolAllocator<>;

    static const WarmMemory& Warm() {
        static const WarmMemory memory;
        return memory;
    }

    std::unique_ptr<Pool> pool_;
    rapidjson::Document document_;
};

// The parse the program makes of a definition it is going to check.
void ParseForCheck(const std::string& text, rapidjson::Document& definition) {
    rapidjson::StringStream stream(text.c_str());
    ParseHoldingPlace<rapidjson::kParseDefaultFlags>(stream, definition, kComponentTypePlace);
}

// The seconds a plain parse of `text` takes, on memory as `warm` says.
double PlainParseSeconds(const std::string& text, bool warm) {
    BenchDocument bench_document(warm);
    const Clock::time_point start = Clock::now();
    bench_document.get().Parse(text.c_str());
    const Clock::time_point parsed = Clock::now();
    benchmark::DoNotOptimize(bench_document.get());
    return Seconds(parsed - start);
}

// Parses and checks the same text in every iteration; the iteration time is the check's.
void CheckAgainstParse(benchmark::State& state, const std::string& text) {
    SetLogSink(DiscardLog);
    const bool warm = state.range(0) != 0;
    double parse_total = 0;
    double held_parse_total = 0;
    double check_total = 0;
    for (auto _ : state) {
        // Fresh memory: each parse starts on memory it must touch first.
        if (!warm) malloc_trim(0);
        parse_total += PlainParseSeconds(text, warm);
        if (!warm) malloc_trim(0);
        BenchDocument bench_document(warm);
        rapidjson::Document& definition = bench_document.get();
        const Clock::time_point start = Clock::now();
        ParseForCheck(text, definition);
        const Clock::time_point parsed = Clock::now();
        const OpResult result = CheckDefinition(definition);
        const Clock::time_point checked = Clock::now();
        if (!result.ok) state.SkipWithError(result.msg.c_str());
        benchmark::DoNotOptimize(definition);
        held_parse_total += Seconds(parsed - start);
        check_total += Seconds(checked - parsed);
        state.SetIterationTime(Seconds(checked - parsed));
    }
    state.counters["check_per_parse"] = check_total / parse_total;
    state.counters["held_parse_per_parse"] = held_parse_total / parse_total;
    state.counters["parse_ms"] = parse_total * 1e3 / state.iterations();
    state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
}

void BM_ThousandEntriesOfTwenty(benchmark::State& state) {
    static const std::string text = Definition(1000, 20);
    CheckAgainstParse(state, text);
}
BENCHMARK(BM_ThousandEntriesOfTwenty)
    ->ArgName("warm")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_OneEntryOfTenThousand(benchmark::State& state) {
    static const std::string text = Definition(1, 10000);
    CheckAgainstParse(state, text);
}
BENCHMARK(BM_OneEntryOfTenThousand)
    ->ArgName("warm")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Checks one entry of 1,000 and one of 10,000 components in every iteration.
void BM_GrowthTenfold(benchmark::State& state) {
    SetLogSink(DiscardLog);
    static const std::string small = Definition(1, 1000);
    static const std::string large = Definition(1, 10000);
    double small_total = 0;
    double large_total = 0;
    for (auto _ : state) {
        rapidjson::Document small_definition;
        rapidjson::Document large_definition;
        ParseForCheck(small, small_definition);
        ParseForCheck(large, large_definition);
        const Clock::time_point start = Clock::now();
        const bool small_ok = CheckDefinition(small_definition).ok;
        const Clock::time_point middle = Clock::now();
        const bool large_ok = CheckDefinition(large_definition).ok;
        const Clock::time_point end = Clock::now();
        if (!small_ok || !large_ok) state.SkipWithError("generated definition rejected");
        small_total += Seconds(middle - start);
        large_total += Seconds(end - middle);
        state.SetIterationTime(Seconds(end - start));
    }
    state.counters["growth_10x"] = large_total / small_total;
}
BENCHMARK(BM_GrowthTenfold)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
