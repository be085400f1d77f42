#pragma once

#include <string>
#include <vector>

// Pairs of the program's and the bare side's measures, each pair taken one right after the other.
struct Pairs {
    std::vector<double> program;
    std::vector<double> bare;
};

double Median(std::vector<double> values);

// "ratio NAME = R (program / bare, median of N paired ratios, from .. to ..; goal ...): ok|over goal", the
// measures read by readable.
std::string RatioLine(const std::string& name, const Pairs& pairs, double goal, const std::string& goalText,
                      std::string (*readable)(double));

std::string ReadableSeconds(double seconds);
std::string ReadableBytes(double bytes);
