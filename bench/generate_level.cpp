// kvr-bench generate-level LEVEL N SEED: the generator window's run, without a window,
// with only LEVEL ticked, until N sudokus of that level are filed (into a temporary
// data folder that is removed afterwards).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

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
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("kvr-bench-generate-" + std::to_string(seed));
    fs::create_directories(folder);
    kvr::GeneratorRun run(folder);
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
    std::error_code ec;
    fs::remove_all(folder, ec);
    std::printf("level %d: %ld passes for %ld sudokus\n", level, run.passes(), filed);
    std::printf("%ld puzzles in %.3f s: %.1f puzzles/s\n", filed, s, s > 0 ? double(filed) / s : 0.0);
    return filed == n ? 0 : 1;
}
