#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Console output as usual (plain text, fit for logs), and each benchmark's items per second
// kept for the summary line the group prints last.
class RateReporter : public benchmark::ConsoleReporter {
  public:
    RateReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto rate = run.counters.find("items_per_second");
            if (rate != run.counters.end()) perSecond[run.benchmark_name()] = rate->second;
        }
    }
    std::map<std::string, double> perSecond;
};

// The summary line of a pipeline group: the rates at data size 100 and 10000 (medians of
// BM_Pipeline), their ratio, and the large rate against the memchr split floor `floorName`.
inline void printPipelineSummary(const RateReporter& reporter, const char* group,
                                 const std::string& floorName) {
    const auto find = [&reporter](const std::string& prefix, const std::string& suffix) {
        for (const auto& [name, rate] : reporter.perSecond) {
            if (name.rfind(prefix, 0) == 0 && name.size() >= suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
                return rate;
            }
        }
        return 0.0;
    };
    const double small = find("BM_Pipeline/size:100/", "_median");
    const double large = find("BM_Pipeline/size:10000/", "_median");
    const double split = find(floorName, "");
    if (small <= 0 || large <= 0 || split <= 0) return;  // a filter left one out
    std::printf("%s size100=%.0f size10000=%.0f ratio=%.3f memchr_ratio=%.4f\n", group, small,
                large, large / small, large / split);
}
