#include "bench/support/RatioReporter.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& r : runs)
        if (r.run_type == Run::RT_Iteration && !r.error_occurred)
            times[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
}

bool RatioReporter::PrintRatio(const std::string& over, const std::string& under, const char* note) const
{
    const auto o = times.find(over), u = times.find(under);
    if (o == times.end() || u == times.end() || u->second <= 0)
        return false;
    std::printf("ratio %s / %s: %.2f (%s)\n", over.c_str(), under.c_str(), o->second / u->second, note);
    return true;
}
