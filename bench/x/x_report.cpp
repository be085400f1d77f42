/*
 * Turns paired measures into one line of text. RatioLine divides each program measure by the bare
 * one taken beside it, takes the median of those quotients with Median and holds it against the
 * goal. The medians of the two sides are printed for the reader and do not enter the verdict.
 */
#include "x_report.h"

#include <algorithm>
#include <cstdio>

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // Sorted 1, 2, 4, 9 has middle 2 and gives (2 + 4) / 2 = 3; sorted 1, 2, 9 has middle 1 and
    // gives 2.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string RatioLine(const std::string& name, const Pairs& pairs, double goal, const std::string& goalText,
                      std::string (*readable)(double))
{
    std::vector<double> ratios;
    // Stops at the shorter side; a bare measure of zero drops its pair.
    for (std::size_t i = 0; i < pairs.program.size() && i < pairs.bare.size(); ++i) {
        if (pairs.bare[i] > 0)
            ratios.push_back(pairs.program[i] / pairs.bare[i]);
    }
    if (ratios.empty())
        return "ratio " + name + ": not run (no pair measured)\n";
    const double ratio = Median(ratios);
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    char line[512];
    std::snprintf(line, sizeof line,
                  "ratio %s = %.2f (%s / %s, median of %zu paired ratios, %.2f to %.2f; goal %s): %s\n", name.c_str(),
                  ratio, readable(Median(pairs.program)).c_str(), readable(Median(pairs.bare)).c_str(), ratios.size(),
                  *low, *high, goalText.c_str(), ratio <= goal ? "ok" : "over goal");
    return line;
}

std::string ReadableSeconds(double seconds)
{
    char text[32];
    if (seconds < 1e-3)
        std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
    else
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    return text;
}

std::string ReadableBytes(double bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", bytes / 1e6);
    return text;
}
