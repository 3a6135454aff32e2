// The matcher against std::regex (ECMAScript, regex_search) on typical validator patterns and
// field texts. Each iteration times a batch of matcher calls with one pattern, as a validator
// makes them (the matcher keeps the last pattern's compiled form, as std::regex keeps its
// expression), and a batch of regex_search calls on an expression built once before the loop,
// so both are measured in the same run on the same machine state. Counters:
//   matcher_ns    one matcher call
//   std_regex_ns  one regex_search call
//   speedup       std_regex_ns / matcher_ns (target: at least 2 on every row)
// A wildcard row gives std::regex the equivalent anchored expression.
//
// The long-text rows time single matcher calls on patterns that once took exponential or
// quadratic time, against texts of 100,000 characters (std::regex is left out: its recursion
// runs out of stack on such texts). Counter: matcher_ms, one call (target: at most 50).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "libs/match/vorn_match.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Row {
    const char* name;
    bool wildcard;
    const char* pattern;     // for the matcher
    const char* ecmascript;  // the same rule for std::regex
    const char* text;
    int expected;  // the matcher's answer, checked before timing
};

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"digits_anchored", false, "^[0-9]+$", "^[0-9]+$", "20261222", 0},
        {"digits_rejected", false, "^[0-9]+$", "^[0-9]+$", "2026-12-22", 1},
        {"phone_repeats", false, "^\\d{3}-\\d{4}$", "^\\d{3}-\\d{4}$", "555-1234", 0},
        {"hex_repeat", false, "^[0-9a-fA-F]{8}$", "^[0-9a-fA-F]{8}$", "DeadBeef", 0},
        {"identifier_class", false, "^[A-Za-z_][A-Za-z0-9_]*$", "^[A-Za-z_][A-Za-z0-9_]*$",
         "output_file_name2", 0},
        {"words_and_space", false, "^\\w+\\s\\w+$", "^\\w+\\s\\w+$", "hello world", 0},
        {"optional", false, "^colou?r$", "^colou?r$", "colour", 0},
        {"alternatives", false, "^yes$|^no$|^maybe$", "^yes$|^no$|^maybe$", "maybe", 0},
        {"percent_alternatives", false, "^100$|^[1-9]?[0-9]$", "^100$|^[1-9]?[0-9]$", "42", 0},
        {"email_like", false, "^[^@ ]+@[^@ ]+\\.[a-z]{2,}$", "^[^@ ]+@[^@ ]+\\.[a-z]{2,}$",
         "user.name@example.org", 0},
        {"search_in_line", false, "err[0-9]+", "err[0-9]+", "a long log line that ends with err42",
         0},
        {"wildcard_extension", true, "*.png", "^.*\\.png$", "holiday_photo_0042.png", 0},
        {"wildcard_rejected", true, "*.png", "^.*\\.png$", "holiday_photo_0042.jpg", 1},
        {"wildcard_name", true, "report-*-v?.pdf", "^report-.*-v.\\.pdf$", "report-2024-05-v3.pdf",
         0},
    };
    return rows;
}

struct LongRow {
    const char* name;
    const char* pattern;
    const char* piece;  // the text: this character 100,000 times ...
    const char* tail;   // ... then this
    int expected;
};

const std::vector<LongRow>& LongRows() {
    static const std::vector<LongRow> rows = {
        {"star_chain", "a*a*a*a*a*a*a*a*a*a*b", "a", "", 1},
        {"star_chain_found", "a*a*a*a*a*a*a*a*a*a*b", "a", "b", 0},
        {"plus_suffix", "a+b", "a", "", 1},
        {"dot_stars", ".*.*.*.*.*.*x", "a", "", 1},
        {"optional_chain", "a?a?a?a?a?a?a?aaaaaaab", "a", "", 1},
        {"repeat_pair", "a{1,1000}a{1,1000}b", "a", "", 1},
        {"open_repeats", "\\w{2,}\\w{2,}\\w{2,}!", "a", "", 1},
        {"multibyte_stars", "é*é*é*é*é*x", "é", "", 1},
        {"malformed_tail", "a*a*a*a*a*b", "a", "\xFF", 1},
        {"star_alternatives", "a*a*a*c|a*a*a*b|^a*a*d", "a", "", 1},
    };
    return rows;
}

constexpr int kLongTextCharacters = 100000;
constexpr double kLongRowTargetMs = 50;

struct Result {
    std::string name;
    double matcher_ns;
    double std_regex_ns;
};

std::vector<Result>& Results() {
    static std::vector<Result> results;
    return results;
}

double Nanoseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::nano>(duration).count();
}

int Match(const Row& row) {
    return row.wildcard ? vorn_wildcard_match(row.pattern, row.text)
                        : vorn_regex_match(row.pattern, row.text);
}

void Compare(benchmark::State& state, const Row& row) {
    constexpr int kBatch = 64;
    if (Match(row) != row.expected) {
        state.SkipWithError("the matcher's answer is not the expected one");
        return;
    }
    const std::regex expression(row.ecmascript, std::regex::ECMAScript);
    const std::string text = row.text;
    if (std::regex_search(text, expression) != (row.expected == 0)) {
        state.SkipWithError("std::regex answers differently");
        return;
    }
    double matcher_total = 0, regex_total = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(Match(row));
        const Clock::time_point matched = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            benchmark::DoNotOptimize(std::regex_search(text, expression));
        const Clock::time_point searched = Clock::now();
        matcher_total += Nanoseconds(matched - start);
        regex_total += Nanoseconds(searched - matched);
    }
    const double calls = static_cast<double>(state.iterations()) * kBatch;
    const Result result{row.name, matcher_total / calls, regex_total / calls};
    state.counters["matcher_ns"] = result.matcher_ns;
    state.counters["std_regex_ns"] = result.std_regex_ns;
    state.counters["speedup"] = result.std_regex_ns / result.matcher_ns;
    Results().push_back(result);
}

struct LongResult {
    std::string name;
    double matcher_ms;
};

std::vector<LongResult>& LongResults() {
    static std::vector<LongResult> results;
    return results;
}

void TimeLong(benchmark::State& state, const LongRow& row) {
    std::string text;
    for (int i = 0; i < kLongTextCharacters; ++i) text += row.piece;
    text += row.tail;
    if (vorn_regex_match(row.pattern, text.c_str()) != row.expected) {
        state.SkipWithError("the matcher's answer is not the expected one");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(vorn_regex_match(row.pattern, text.c_str()));
        total += Nanoseconds(Clock::now() - start);
    }
    const double ms = total / static_cast<double>(state.iterations()) / 1e6;
    state.counters["matcher_ms"] = ms;
    LongResults().push_back(LongResult{row.name, ms});
}

void RegisterRows() {
    for (const Row& row : Rows()) {
        benchmark::RegisterBenchmark((std::string("BM_Match/") + row.name).c_str(),
                                     [&row](benchmark::State& state) { Compare(state, row); });
    }
    for (const LongRow& row : LongRows()) {
        benchmark::RegisterBenchmark((std::string("BM_LongText/") + row.name).c_str(),
                                     [&row](benchmark::State& state) { TimeLong(state, row); });
    }
}

// Google Benchmark may run a row several times while it settles on an iteration count; the
// last run of each row is the one it reports.
void PrintSummary() {
    std::vector<Result> last;
    for (const Result& result : Results()) {
        bool replaced = false;
        for (Result& kept : last) {
            if (kept.name == result.name) kept = result, replaced = true;
        }
        if (!replaced) last.push_back(result);
    }
    bool all_met = !last.empty();
    std::printf("\n%-22s %12s %14s %9s\n", "row", "matcher ns", "std::regex ns", "speedup");
    for (const Result& r : last) {
        const double speedup = r.std_regex_ns / r.matcher_ns;
        all_met = all_met && speedup >= 2.0;
        std::printf("%-22s %12.1f %14.1f %8.1fx\n", r.name.c_str(), r.matcher_ns, r.std_regex_ns,
                    speedup);
    }
    std::printf("target: at least 2x on every row: %s\n", all_met ? "met" : "NOT met");

    std::vector<LongResult> long_last;
    for (const LongResult& result : LongResults()) {
        bool replaced = false;
        for (LongResult& kept : long_last) {
            if (kept.name == result.name) kept = result, replaced = true;
        }
        if (!replaced) long_last.push_back(result);
    }
    bool long_met = !long_last.empty();
    std::printf("\n%-22s %12s   (text of %d characters)\n", "long-text row", "matcher ms",
                kLongTextCharacters);
    for (const LongResult& r : long_last) {
        long_met = long_met && r.matcher_ms <= kLongRowTargetMs;
        std::printf("%-22s %12.2f\n", r.name.c_str(), r.matcher_ms);
    }
    std::printf("target: at most %.0f ms on every long-text row: %s\n", kLongRowTargetMs,
                long_met ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RegisterRows();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
