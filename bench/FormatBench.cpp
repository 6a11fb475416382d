// How fast values are rounded to their decimals, as every measured value is when it is handled.

#include "format/Format.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

// Values of a breath parameter's range, each rounded to 0 to 3 decimals.
void BM_RoundToDigits(benchmark::State& state)
{
    std::vector<float> values;
    for (int32_t i = 0; i < 1024; ++i)
        values.push_back(static_cast<float>(i) * 0.37f - 120.0f);
    for (auto _ : state) {
        for (size_t i = 0; i < values.size(); ++i)
            benchmark::DoNotOptimize(format::roundToDigits(values[i], static_cast<int32_t>(i % 4)));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}

} // namespace

BENCHMARK(BM_RoundToDigits);

BENCHMARK_MAIN();
