#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

// Shows each table as the console does and keeps each case's real time a run, in seconds.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.error_occurred || run.iterations == 0)
                continue;
            const double seconds = run.real_accumulated_time / double(run.iterations);
            if (run.run_type == Run::RT_Iteration)
                m_times[run.run_name.function_name].push_back(seconds);
            else if (run.aggregate_name == "median")
                m_medians[run.run_name.function_name] = seconds;
        }
    }

    std::optional<double> seconds(const std::string& name) const
    {
        if (auto median = m_medians.find(name); median != m_medians.end())
            return median->second;
        auto times = m_times.find(name);
        if (times == m_times.end())
            return std::nullopt;
        double sum = 0;
        for (double t : times->second)
            sum += t;
        return sum / double(times->second.size());
    }

private:
    std::map<std::string, std::vector<double>> m_times;
    std::map<std::string, double> m_medians;
};

// The ratios of the pairs, and the times against their limits, with their goals.
void PrintRatios(const RatioReporter& reporter);
void PrintLimits(const RatioReporter& reporter);
