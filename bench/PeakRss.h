#pragma once

#include <sys/resource.h>

#include <cstdio>

// The process's peak resident memory, and a way to measure one step's peak on its own.
inline long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Lowers the peak to the memory in use now (Linux 4.0 and later), so that a step measured after
// a larger one still shows its own peak. False when the kernel refuses.
inline bool resetPeakRss() {
    std::FILE* refs = std::fopen("/proc/self/clear_refs", "w");
    if (refs == nullptr) return false;
    const bool written = std::fputs("5", refs) >= 0;
    return std::fclose(refs) == 0 && written;
}
