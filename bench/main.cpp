// The workloads' main: Google Benchmark's, once SIGPIPE is ignored, as the runner asks.
#include "runner/process.hpp"
#include "runner/tool.hpp"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    runner::reserve_standard_streams();
    runner::ignore_broken_pipes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
