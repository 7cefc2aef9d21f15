#pragma once
// Pieces the bench commands share: a private temporary data folder per run, and the
// closing rate line "N puzzles in T s: R puzzles/s".
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

// A fresh, empty folder of its own under the system's temporary folder (mkdtemp), removed
// with everything in it at the end; two runs never share one, whatever their arguments.
class TempFolder {
public:
    explicit TempFolder(const std::string& stem) {
        std::string name = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
        if (::mkdtemp(name.data()))
            path_ = name;
        else
            std::fprintf(stderr, "cannot make a temporary data folder in %s\n",
                         std::filesystem::temp_directory_path().c_str());
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // Empty when the folder could not be made (said on stderr).
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Whole numbers from 100 a second up; below that three significant digits, so that a slow
// level (one sudoku in 20 s) still shows its rate.
inline void printRate(size_t n, double seconds) {
    const double rate = seconds > 0 ? double(n) / seconds : 0.0;
    int decimals = 0;
    if (rate > 0 && rate < 100) decimals = std::min(9, 2 - int(std::floor(std::log10(rate))));
    std::printf("%zu puzzles in %.3f s: %.*f puzzles/s\n", n, seconds, decimals, rate);
}

}  // namespace bench
