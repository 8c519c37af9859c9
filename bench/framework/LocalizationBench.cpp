// Reading a dictionary of 2000 texts, about the size of the game's interface texts.
#include <benchmark/benchmark.h>

#include <string>

#include "framework/localization/Localization.h"

namespace {

// Builds one XML dictionary of 2000 entries ahead of the timing, then parses that same string into
// a single Localization object in each iteration.
void BM_LocalizationParse2000(benchmark::State& state) {
    std::string xml = "<Dictionaries><Dictionary Language=\"English\">";
    for (int i = 0; i < 2000; ++i)
        xml += "<String Key=\"Key." + std::to_string(i) + "\" Value=\"Some interface text number {0}\"/>";
    xml += "</Dictionary></Dictionaries>";
    framework::LoadQueue queue;
    framework::Localization loc(queue);
    for (auto _ : state) {
        // Without this, later passes would parse on top of the 2000 keys left by the pass before.
        loc.RemoveAllRawStrings();
        std::string error;
        if (!loc.ParseData(xml, error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_LocalizationParse2000)->Unit(benchmark::kMicrosecond);

}  // namespace
