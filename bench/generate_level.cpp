// kvr-bench generate-level LEVEL N SEED: the generator window's run, without a window,
// with only LEVEL ticked, until N sudokus of that level are filed (into a temporary
// data folder of its own, removed afterwards).
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench_common.h"
#include "generator/model/generator_run.h"

int cmdGenerateLevel(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: kvr-bench generate-level LEVEL N SEED\n");
        return 2;
    }
    const int level = int(std::strtol(argv[0], nullptr, 10));
    const long n = std::strtol(argv[1], nullptr, 10);
    const unsigned long long seed = std::strtoull(argv[2], nullptr, 10);
    if (level < 1 || level > 9 || n <= 0) {
        std::fprintf(stderr, "LEVEL must be 1..9 and N positive\n");
        return 2;
    }
    const bench::TempFolder folder("kvr-bench-generate");
    if (folder.path().empty()) return 1;
    kvr::GeneratorRun run(folder.path());
    kvr::RunRandom rng(seed);
    long filed = 0;
    kvr::GeneratorRun::Hooks hooks;
    hooks.ticked = [&](int l) { return l == level; };
    hooks.filed = [&](int) {
        if (++filed == n) run.halt();
    };
    const auto t0 = std::chrono::steady_clock::now();
    run.run(rng, hooks);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("level %d: %ld passes for %ld sudokus\n", level, run.passes(), filed);
    bench::printRate(size_t(filed), s);
    return filed == n ? 0 : 1;
}
