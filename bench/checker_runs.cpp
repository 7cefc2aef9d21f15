// kvr-bench check-all FILE: the checker's Check All over a level collection, without the
// window's pacing, in a temporary data folder (FILE itself is only read). The collection
// is filed under the level its name says (Sudoku_<Level>.sds), Hard otherwise.
//
// kvr-bench import FILE: the checker's Import all over a text file of one 81-character
// puzzle a line, read with the Ascii layout (the record is the first line's length with
// its line end), into the collections of an empty temporary data folder.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_common.h"
#include "checker/model/checker_model.h"

namespace {

namespace fs = std::filesystem;

// Answers every prompt with "1", the Open dialog with `file`, and prints every message.
class BenchDialogs : public kvr::CheckerDialogs {
public:
    std::string file;
    std::string chooseFile() override { return file; }
    void message(const std::string& text, const std::string& title, Icon) override {
        std::printf("%s: %s\n", title.c_str(), text.c_str());
    }
    std::string input(const std::string&, const std::string&, const std::string&) override { return "1"; }
    void beep() override {}
    void yield() override {}
    void pause(int) override {}
};

void printCounts(const kvr::CheckerModel& model) {
    for (int l = 1; l <= 9; ++l)
        std::printf("%s: %d\n", kvr::files::collectionName(l).c_str(), model.store().count(l));
}

}  // namespace

int cmdImport(int argc, char** argv) {
    if (argc < 1) return 2;
    std::ifstream in(argv[0], std::ios::binary);
    std::string first;
    if (!in || !std::getline(in, first)) {
        std::fprintf(stderr, "cannot read %s\n", argv[0]);
        return 1;
    }
    const int recordLength = int(first.size()) + 1;  // the line and its line feed (a CR stays in the line)
    const bench::TempFolder data("kvr-bench-import");
    if (data.path().empty()) return 1;
    BenchDialogs dialogs;
    dialogs.file = argv[0];
    kvr::TechniqueSettings techniques;
    kvr::CheckerModel model(dialogs, data.path(), techniques);
    model.openForeign();
    if (!model.foreign.inHand()) return 1;
    model.moveRecordLength(recordLength);
    model.chooseAscii(true);
    model.chooseMode(true);
    const int n = model.foreign.RecordCount;
    const auto t0 = std::chrono::steady_clock::now();
    model.importAll();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    printCounts(model);
    bench::printRate(size_t(n), s);
    return 0;
}

int cmdCheckAll(int argc, char** argv) {
    if (argc < 1) return 2;
    const fs::path source = argv[0];
    int level = 3;
    for (int l = 1; l <= 9; ++l)
        if (source.filename() == kvr::files::collectionName(l)) level = l;
    const bench::TempFolder data("kvr-bench-check-all");
    if (data.path().empty()) return 1;
    std::error_code ec;
    fs::copy_file(source, data.path() / kvr::files::collectionName(level), ec);
    if (ec) {
        std::fprintf(stderr, "cannot read %s\n", source.c_str());
        return 1;
    }
    BenchDialogs dialogs;
    kvr::TechniqueSettings techniques;
    kvr::CheckerModel model(dialogs, data.path(), techniques);
    model.openLevel(level);
    const int n = model.CheckLevelCount;
    const auto t0 = std::chrono::steady_clock::now();
    model.checkAll();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    printCounts(model);
    bench::printRate(size_t(n), s);
    return 0;
}
