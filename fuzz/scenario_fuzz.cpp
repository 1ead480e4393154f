// Fuzzes the scenario parser: any text must parse without a crash, and every error names a line
// inside the text. Each value it lets through is described and compared, as a run would, so a value
// too deep for those walks shows here.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/scenario_lang/comparison.h"
#include "app/scenario_lang/scenario_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    wg::scenario::Scenario sc = wg::scenario::parseScenario(text, "fuzz.scenario");
    long long lines = 1;
    for (char c : text) lines += c == '\n';
    for (const auto& e : sc.errors)
        if (e.line < 0 || e.line > lines || e.message.empty()) std::abort();
    for (const auto& s : sc.steps) {
        if (s.line < 1 || s.line > lines) std::abort();
        (void)wg::scenario::describeValue(s.value);
        (void)wg::scenario::valuesEqual(s.value, s.value);
    }
    return 0;
}
