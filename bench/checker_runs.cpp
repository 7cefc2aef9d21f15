// kvr-bench check-all FILE: the checker's Check All over a level collection, without the
// window's pacing, in a temporary data folder (FILE itself is only read). The collection
// is filed under the level its name says (Sudoku_<Level>.sds), Hard otherwise.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "checker/model/checker_model.h"

namespace {

namespace fs = std::filesystem;

// Answers every prompt with "1" and prints every message.
class BenchDialogs : public kvr::CheckerDialogs {
public:
    void message(const std::string& text, const std::string& title, Icon) override {
        std::printf("%s: %s\n", title.c_str(), text.c_str());
    }
    std::string input(const std::string&, const std::string&, const std::string&) override { return "1"; }
    void beep() override {}
    void yield() override {}
    void pause(int) override {}
};

struct TempData {
    fs::path path;
    TempData() {
        path = fs::temp_directory_path() / ("kvr-bench-" + std::to_string(std::random_device{}()));
        fs::create_directories(path);
    }
    ~TempData() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

}  // namespace

int cmdCheckAll(int argc, char** argv) {
    if (argc < 1) return 2;
    const fs::path source = argv[0];
    int level = 3;
    for (int l = 1; l <= 9; ++l)
        if (source.filename() == kvr::files::collectionName(l)) level = l;
    TempData data;
    std::error_code ec;
    fs::copy_file(source, data.path / kvr::files::collectionName(level), ec);
    if (ec) {
        std::fprintf(stderr, "cannot read %s\n", source.c_str());
        return 1;
    }
    BenchDialogs dialogs;
    kvr::TechniqueSettings techniques;
    kvr::CheckerModel model(dialogs, data.path, techniques);
    model.openLevel(level);
    const int n = model.CheckLevelCount;
    const auto t0 = std::chrono::steady_clock::now();
    model.checkAll();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    for (int l = 1; l <= 9; ++l)
        std::printf("%s: %d\n", kvr::files::collectionName(l).c_str(), model.store().count(l));
    std::printf("%d puzzles in %.3f s: %.0f puzzles/s\n", n, s, s > 0 ? n / s : 0.0);
    return 0;
}
