/*
 * Log text goes through one pointer, never null, so WriteLog calls it unchecked.
 */
#include "base/log_sink.h"

#include <cstdio>

namespace nuvex {

namespace {

void WriteToStandardOutput(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Without this, buffered lines could appear late.
    std::fflush(stdout);
}

LogSink current_sink = WriteToStandardOutput;

}  // namespace

void SetLogSink(LogSink sink) { current_sink = sink ? sink : WriteToStandardOutput; }

void WriteLog(const std::string& text) { current_sink(text); }

}  // namespace nuvex
