// The foreign side of the checker: opening a foreign file, its layout bars, the mode,
// stepping through its records and importing them into the level collections.
#include <algorithm>

#include "checker/model/checker_model.h"
#include "solver/brute_force.h"
#include "solver/ladders.h"

namespace kvr {

namespace {

std::string megabytes(int64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

constexpr const char* kInvalidTitle = "Invalid import";

// A layout whose record reaches beyond the end of the file.
std::string pastTheEnd(int k) {
    return "Sudoku-record " + std::to_string(k) + " runs past the end of the file, please check the 'Adjustments' !";
}

}  // namespace

void CheckerModel::openForeign() {
    if (CheckBusy) return;
    const std::string path = dialogs_.chooseFile();
    if (path.empty()) return;
    const auto report = [&](const std::string& text, const std::string& title) {
        dialogs_.message(text, title, CheckerDialogs::Icon::None);
    };
    switch (foreign.open(path)) {
    case ForeignFile::OpenResult::TooSmall:
        return report("File is to small to contain regular sudokus", "Invalid file");
    case ForeignFile::OpenResult::TooLarge:
        return report("The file " + path + " is larger than " + megabytes(ForeignFile::kMaxBytes) +
                          " and is not read as a sudoku file.",
                      "Invalid file");
    case ForeignFile::OpenResult::ReadError:
        return report("An error occured while trying to open file " + path, "File error");
    case ForeignFile::OpenResult::Opened:
        break;
    }
    modeFrameEnabled = layoutFrameEnabled = true;
    for (Button b : {Import, ImportSome, ImportAll, FirstRec, PrevRec, NextRec, LastRec}) enabled[b] = false;
    changed();
}

void CheckerModel::moveHeader(int value) {
    if (CheckBusy || !layoutFrameEnabled) return;
    foreign.moveHeader(value);
    changed();
}

void CheckerModel::moveRecordLength(int value) {
    if (CheckBusy || !layoutFrameEnabled) return;
    foreign.moveRecordLength(value);
    changed();
}

void CheckerModel::moveLineWidth(int value) {
    if (CheckBusy || !layoutFrameEnabled) return;
    foreign.moveLineWidth(value);
    changed();
}

void CheckerModel::moveValueWidth(int value) {
    if (CheckBusy || !layoutFrameEnabled) return;
    foreign.moveValueWidth(value);
    changed();
}

void CheckerModel::moveRecordBar(int value) {
    if (CheckBusy || !layoutFrameEnabled) return;
    foreign.moveRecordBar(value);
    changed();
}

void CheckerModel::chooseAscii(bool ascii) {
    // Read afresh by every dump and by every record a run imports.
    foreign.ascii = ascii;
}

void CheckerModel::setRecordNavigation() {
    enabled[FirstRec] = enabled[PrevRec] = foreign.RecordNumber > 1;
    enabled[NextRec] = enabled[LastRec] = foreign.RecordNumber < foreign.RecordCount;
}

void CheckerModel::chooseMode(bool import) {
    if (CheckBusy || !modeFrameEnabled) return;
    foreign.chooseMode(import);
    layoutFrameEnabled = !import;
    for (Button b : {Import, ImportSome, ImportAll, FirstRec, PrevRec, NextRec, LastRec}) enabled[b] = import;
    if (import) {
        enabled[ImportSome] = enabled[ImportAll] = foreign.RecordCount > 1;
        setRecordNavigation();
    }
    changed();
}

void CheckerModel::firstRecord() {
    if (CheckBusy || !foreign.importMode) return;
    foreign.showRecord(1);
    setRecordNavigation();
    changed();
}

void CheckerModel::previousRecord() {
    if (CheckBusy || !foreign.importMode) return;
    foreign.showRecord(foreign.RecordNumber - 1);
    setRecordNavigation();
    changed();
}

void CheckerModel::nextRecord() {
    if (CheckBusy || !foreign.importMode) return;
    foreign.showRecord(foreign.RecordNumber + 1);
    setRecordNavigation();
    changed();
}

void CheckerModel::lastRecord() {
    if (CheckBusy || !foreign.importMode) return;
    foreign.showRecord(foreign.RecordCount);
    setRecordNavigation();
    changed();
}

CheckerModel::Imported CheckerModel::importRecord(int k) {
    // Reading: a new record, so that no best time of another sudoku comes along.
    CheckRecord = PuzzleRecord{};
    board_.CheckWorkGrid.fill(0);
    std::array<int, 81> values{};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            const int v = foreign.cellValue(k, r, c, foreign.ascii);
            values[size_t(9 * r + c)] = v;
            CheckRecord.Givens[size_t(9 * r + c)] = uint8_t(std::min(v, 255));
        }
    // Showing and testing the givens: a value above 9 (or beyond the end of the file) is
    // no sudoku value.
    leaveLevelRecord();
    for (size_t cell = 0; cell < 81; ++cell) {
        label1[cell].clear();
        if (values[cell] == ForeignFile::kMissing) {
            // A record the file does not hold whole is shown as no record at all: no part
            // of it over what the grid showed before.
            label1.fill(std::string());
            changed();
            return Imported::PastEnd;
        }
        if (values[cell] > 9) {
            changed();
            return Imported::Invalid;
        }
        if (values[cell] != 0) label1[cell] = std::to_string(values[cell]);
    }
    changed();
    if (!hasEmptyCell(CheckRecord)) return Imported::NotASudoku;
    // Exactly one solution, found by search; it is kept for a sudoku the ladder cannot finish.
    board_.CheckRecord = CheckRecord;
    board_.CheckBusy = false;
    if (!BruteForceSolve(board_)) {
        board_.CheckWorkGrid.fill(0);
        leaveLevelRecord();  // nothing of the search's digits stays in the solution grid
        return Imported::Discarded;
    }
    const std::array<uint8_t, 81> solution = board_.CheckWorkGrid;
    board_.CheckWorkGrid.fill(0);
    // Rating.
    board_.CheckRecord = CheckRecord;
    board_.SetupCandidates();
    board_.CheckBusy = CheckBusy;
    board_.Checking = false;
    board_.Importing = Importing;
    const bool solved = SolveSudoku(board_, techniques_);
    int target = solved ? board_.CheckRatedLevel : 9;
    if (target < 1 || target > 9) target = 9;
    // Filing: the ladder's grid, or the whole solution in Outlaw.
    CheckRecord.Solution = solved ? board_.CheckWorkGrid : solution;
    board_.CheckWorkGrid.fill(0);
    const int number = edit_ ? edit_->append(target, CheckRecord) : 0;
    if (number == 0) {
        fileError("The sudoku could not be added to " + store_.collectionPath(target).string() + ".");
        return Imported::NotFiled;
    }
    CheckLevel = target;
    CheckNumber[size_t(target)] = number;
    CheckLevelCount = number;
    if (number >= 2) {
        enabled[First] = enabled[Previous] = true;
        openSudoku();
    }
    changed();
    return solved ? Imported::Solved : Imported::Unsolved;
}

CheckerModel::ShownRecord CheckerModel::shownRecord() const {
    return {CheckLevel, CheckNumber, CheckLevelCount, caption};
}

bool CheckerModel::commitImports(CollectionEdit& edit, const ShownRecord& before) {
    if (commitEdit(edit, "The imported sudokus could not be filed in " + store_.dataPath().string() +
                             "; no sudoku was imported."))
        return true;
    // Nothing was filed: the window shows what it showed before the import.
    CheckLevel = before.level;
    CheckNumber = before.numbers;
    CheckLevelCount = before.count;
    if (CheckLevel != 0 && CheckLevelCount != 0 && openSudoku()) {
        applyNavigationRule();
    } else {
        showEmptyLevel();
        caption = before.caption;  // never the name of a record that was not filed
    }
    changed();
    return false;
}

void CheckerModel::importOne() {
    if (CheckBusy || !foreign.importMode) return;
    setNavigation(false);
    const auto report = [&](const std::string& text, const std::string& title) {
        changed();
        dialogs_.message(text, title, CheckerDialogs::Icon::None);
    };
    CollectionEdit edit(store_);
    const ShownRecord before = shownRecord();
    edit_ = &edit;
    Imported outcome = importRecord(foreign.RecordNumber);
    edit_ = nullptr;
    if (!commitImports(edit, before)) outcome = Imported::NotFiled;
    switch (outcome) {
    case Imported::Invalid:
        report("Invalid value in imported sudoku, please check import type (Binary / Ascii) !", kInvalidTitle);
        caption = "KVR Sudoku files - Import failed";
        break;
    case Imported::PastEnd:
        report(pastTheEnd(foreign.RecordNumber), kInvalidTitle);
        caption = "KVR Sudoku files - Import failed";
        break;
    case Imported::Discarded:
        report("This Sudoku has no unique solution and will be discarded !", "Invalid Sudoku");
        break;
    case Imported::NotASudoku:
        report("This grid has no empty cell: it is not a sudoku.", "Invalid Sudoku");
        break;
    case Imported::Unsolved:
        report("This Sudoku could not be solved by the program logic !", "Sudoku unsolved, rated Outlaw");
        break;
    case Imported::Solved:
    case Imported::NotFiled:
        break;
    }
    changed();
}

void CheckerModel::importAll() {
    if (CheckBusy || !foreign.importMode) return;
    importRange(1, foreign.recordCount(), true);
}

void CheckerModel::importSome() {
    if (CheckBusy || !foreign.importMode) return;
    const int count = foreign.RecordCount;
    const auto m = askNumber(1, count, "Import 'from' number", "1");
    if (!m) return;
    // The second prompt names the same range and the same title as the first.
    const auto n = askNumber(*m, count, "Import 'from' number", std::to_string(*m), 1);
    if (!n) return;
    importRange(*m, *n, false);
}

void CheckerModel::importRange(int m, int n, bool all) {
    setNavigation(false);
    int solved = 0, unsolved = 0, discarded = 0;
    const std::string& name = foreign.name();
    Importing = true;
    solveRowVisible = true;
    startRun("Import :", "Sudoku Import Progress", n - m + 1);
    // The sudokus are filed at the end of the run, all at once: a run that does not end (a
    // kill, a power cut) files none.
    CollectionEdit edit(store_);
    const ShownRecord before = shownRecord();
    edit_ = &edit;
    int i = m;
    std::optional<Imported> invalid;  // Invalid or PastEnd: the record that ended the run
    for (; i <= n; ++i) {
        labelImportProgress = all ? "Importing Sudoku : " + std::to_string(i) + " of " + std::to_string(n) + " from " + name
                                  : "Importing Sudoku-record " + std::to_string(i) + " from " + name;
        progress1Value = i - m + 1;
        changed();
        const Imported outcome = importRecord(i);
        if (outcome == Imported::Invalid || outcome == Imported::PastEnd) {
            invalid = outcome;
            break;
        }
        if (outcome == Imported::Discarded || outcome == Imported::NotASudoku) ++discarded;
        if (outcome == Imported::Solved) ++solved;
        if (outcome == Imported::Unsolved) ++unsolved;
        if (outcome == Imported::NotFiled) n = i;  // reported; the run ends after it
        dialogs_.yield();
        if (AbortImport) n = i;
    }
    edit_ = nullptr;
    if (!commitImports(edit, before)) {
        Importing = false;
        CheckBusy = false;
        panelVisible = false;
        caption = "KVR Sudoku files - Import failed";
        changed();
        return;
    }
    const std::string s = std::to_string(solved), u = std::to_string(unsolved), d = std::to_string(discarded);
    if (invalid) {
        changed();
        dialogs_.message(
            *invalid == Imported::PastEnd
                ? pastTheEnd(i)
                : "Invalid value in imported sudoku, please check import type (Binary / Ascii)  and/or 'Adjustments' !",
            kInvalidTitle, CheckerDialogs::Icon::None);
        caption = i == 1 ? "KVR Sudoku files - Import failure"
                         : "KVR Sudoku files - Import failure - " + s + " sudokus solved - " + u + " sudokus not solved";
        Importing = false;
        CheckBusy = false;
        changed();
        return;
    }
    CheckBusy = false;
    panelVisible = false;
    changed();
    dialogs_.message(std::to_string(solved + unsolved) + " sudokus imported, " + s + " solved, " + u +
                         (all ? " unsolved," : " unsolved, ") + d + " discarded.",
                     "Sudoku import results", CheckerDialogs::Icon::None);
    caption = "KVR Sudoku files - Import succeeded - " + s + " sudokus solved - " + u + " sudokus not solved - " + d +
              " sudokus discarded";
    Importing = false;
    changed();
}

}  // namespace kvr
