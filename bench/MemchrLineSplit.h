#pragma once

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <cstring>

// The floor the parsers are compared with: a plain memchr split into lines.
inline int memchrLineSplit(const QByteArray& text, qsizetype& length) {
    const char* p = text.constData();
    const char* const end = p + text.size();
    int lines = 0;
    while (const void* hit = std::memchr(p, '\n', static_cast<size_t>(end - p))) {
        const char* lf = static_cast<const char*>(hit);
        length += lf - p;
        ++lines;
        p = lf + 1;
    }
    return lines;
}

// The floor as a benchmark body over `lines` lines of text.
inline void runMemchrLineSplit(benchmark::State& state, const QByteArray& text, int lines) {
    for (auto _ : state) {
        qsizetype length = 0;
        const int found = memchrLineSplit(text, length);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * lines);
    state.SetBytesProcessed(state.iterations() * text.size());
}
