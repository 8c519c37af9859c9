#pragma once
// The JSON report a run writes with --report FILE. Fields whose facility is not built are null.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace marova::app {

struct HeroReport {
    float position[3] = {0, 0, 0};
    std::string status;
    std::string state;
};

struct RunReport {
    std::int64_t frames = 0;
    std::vector<double> frameMs;           // the game's own work per frame
    std::optional<double> bootMs;          // process start to the first frame with the start form open
    std::vector<std::uint64_t> allocations;  // per frame, after the first 300 frames
    double rssMb = 0;
    std::int64_t errors = 0;
    std::optional<std::vector<std::string>> openForms;
    std::optional<std::map<std::string, int>> entities;
    std::optional<HeroReport> hero;
    std::optional<std::string> region;
};

std::string ReportToJson(const RunReport& r);
bool WriteReport(const RunReport& r, const std::string& file, std::string& error);
double CurrentRssMb();
// Median and the 99th percentile of a sample (nearest rank); 0 for an empty sample.
double Percentile(std::vector<double> v, double p);

}  // namespace marova::app
