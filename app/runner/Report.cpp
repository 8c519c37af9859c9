/*
 * Turns the measurements of one run into JSON text and writes it to a file. The caller fills a
 * RunReport; WriteReport opens the target first and then asks ReportToJson for the text, which
 * reduces the per-frame samples through Percentile. An empty optional is written as null, so the
 * top-level keys are the same in every report. CurrentRssMb stands apart: its value appears only
 * because the caller stores it in the report beforehand.
 */
#include "app/runner/Report.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace marova::app {
namespace {
// Microsecond resolution is plenty and keeps the report readable.
double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }
}  // namespace

// The sample is taken by value, so sorting leaves the caller's frame order alone. With 150 values
// and p = 99 the rank is ceil(148.5) = 149, which is v[148].
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // An even sample has two middle values: 1, 2, 3, 10 gives 2.5, where nearest rank would give
    // 2.
    if (p == 50.0 && v.size() % 2 == 0) return (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(v.size())));
    // p = 0 gives rank 0, and rank - 1 would then wrap around.
    rank = std::clamp<size_t>(rank, 1, v.size());
    return v[rank - 1];
}

// Reads the kernel's figure in kB, so 204800 becomes 200. Where the file cannot be opened, the
// loop ends at once and the result is 0.
double CurrentRssMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) {
            std::istringstream ls(line.substr(6));
            double kb = 0;
            ls >> kb;
            return kb / 1024.0;
        }
    return 0;
}

std::string ReportToJson(const RunReport& r) {
    rapidjson::StringBuffer sb;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(sb);
    w.StartObject();
    w.Key("frames");
    w.Int64(r.frames);
    w.Key("frame_ms");
    w.StartObject();
    w.Key("median");
    w.Double(Round3(Percentile(r.frameMs, 50)));
    w.Key("p99");
    w.Double(Round3(Percentile(r.frameMs, 99)));
    w.Key("max");
    w.Double(Round3(r.frameMs.empty() ? 0 : *std::max_element(r.frameMs.begin(), r.frameMs.end())));
    w.EndObject();
    w.Key("boot_ms");
    if (r.bootMs)
        w.Double(Round3(*r.bootMs));
    else
        w.Null();
    w.Key("allocations_per_frame");
    // Null means no frame was counted, which differs from a measured 0.
    if (r.allocations.empty()) {
        w.Null();
    } else {
        // The median may fall between two counts and needs doubles; the maximum comes from the
        // integers and stays exact.
        std::vector<double> a(r.allocations.begin(), r.allocations.end());
        w.StartObject();
        w.Key("median");
        w.Double(Percentile(a, 50));
        w.Key("max");
        w.Uint64(*std::max_element(r.allocations.begin(), r.allocations.end()));
        w.EndObject();
    }
    w.Key("rss_mb");
    w.Double(std::round(r.rssMb * 10) / 10);
    w.Key("errors");
    w.Int64(r.errors);
    w.Key("open_forms");
    if (r.openForms) {
        w.StartArray();
        for (auto& f : *r.openForms) w.String(f.c_str());
        w.EndArray();
    } else {
        w.Null();
    }
    w.Key("entities");
    if (r.entities) {
        w.StartObject();
        for (auto& [g, n] : *r.entities) {
            w.Key(g.c_str());
            w.Int(n);
        }
        w.EndObject();
    } else {
        w.Null();
    }
    w.Key("hero");
    if (r.hero) {
        w.StartObject();
        w.Key("position");
        w.StartArray();
        for (float f : r.hero->position) w.Double(f);
        w.EndArray();
        w.Key("status");
        w.String(r.hero->status.c_str());
        w.Key("state");
        w.String(r.hero->state.c_str());
        w.EndObject();
    } else {
        w.Null();
    }
    w.Key("region");
    if (r.region)
        w.String(r.region->c_str());
    else
        w.Null();
    w.EndObject();
    return std::string(sb.GetString(), sb.GetSize()) + "\n";
}

bool WriteReport(const RunReport& r, const std::string& file, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = file + ": cannot write the report";
        return false;
    }
    out << ReportToJson(r);
    return static_cast<bool>(out);
}

}  // namespace marova::app
