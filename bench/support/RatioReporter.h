#pragma once
// Console output plus the times of the finished benchmarks, for the ratio each bench prints
// against its plain alternative.
#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // Prints "ratio <over> / <under>: x.xx (<note>)" when both ran; false when one did not.
    bool PrintRatio(const std::string& over, const std::string& under, const char* note) const;

    std::map<std::string, double> times; // adjusted real time by function name
};
