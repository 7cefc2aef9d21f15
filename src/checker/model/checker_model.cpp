/*
 * Browses, checks and rewrites a collection of 81-cell puzzle records kept in nine levels,
 * exposing the state a view draws: label arrays, button enables, captions and progress values.
 * Each browse command sets `CheckNumber` for the current level, then `applyNavigationRule`,
 * `openSudoku` and `changed`, in that order. Rating runs the technique ladder on `board_` and then
 * a solution count, and a record is filed either in place or by moving it to the level it rated
 * as. File changes go through `CollectionEdit`, whose committed keeps are copied into `rebuilds_`
 * for `followRecord`. `CheckBusy` blocks commands while long runs hand control to
 * `dialogs_.yield()`, and `AbortCheck` ends those runs.
 */
#include "checker/model/checker_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

#include "solver/ladders.h"
#include "core/unique_count.h"
#include "core/unique_search.h"
#include "solver/brute_force.h"

namespace kvr {

// True when any given is 0, the value an empty cell holds; a grid without a 0 is full.
bool hasEmptyCell(const PuzzleRecord& r) {
    return std::find(r.Givens.begin(), r.Givens.end(), uint8_t(0)) != r.Givens.end();
}

// Returns the leading number of the text, rounded to a whole number, or 0 when there is none. For
// example " 12.5x" gives 12 and "13.5" gives 14, because halves round to even. Texts such as
// "abc", "-" and "." give 0.
long long promptValue(const std::string& text) {
    // The number at the start: optional blanks, a sign, digits, a point and digits.
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    // `j` starts after any blanks, so a sign is accepted only directly before the digits.
    size_t j = i;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    // `digitsFrom` marks the first character after the sign, so the tests below can tell whether
    // any digit was read.
    const size_t digitsFrom = j;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    // One decimal point is accepted, with or without digits after it: both "5." and ".5" are
    // numbers here.
    if (j < text.size() && text[j] == '.') {
        ++j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    }
    // Neither digits nor a point were read, or a lone point was read: there is no number.
    if (j == digitsFrom || (j == digitsFrom + 1 && text[digitsFrom] == '.')) return 0;
    // The substring starts at `i`, so the sign goes to `strtod`.
    const double v = std::strtod(text.substr(i, j - i).c_str(), nullptr);
    // Overflow to infinity, or a magnitude too large to convert to `long long` exactly, maps to -1
    // for negative values and to 2^53 otherwise. Both are far from the small positive ranges
    // `askNumber` checks.
    if (!std::isfinite(v) || std::fabs(v) > 9e15) return v < 0 ? -1 : (1LL << 53);
    return static_cast<long long>(std::nearbyint(v));  // the default rounding: halves to even
}

// The labels start as "0", as `showEmptyLevel` also leaves them. The board gets a pointer back to
// this model and to the log.
CheckerModel::CheckerModel(CheckerDialogs& dialogs, std::filesystem::path dataPath,
                           const TechniqueSettings& techniques, SolveLog* log)
    : dialogs_(dialogs), store_(std::move(dataPath)), techniques_(techniques) {
    label1.fill("0");
    label2.fill("0");
    board_.host = this;
    board_.log = log;
}

// Refreshes one solution label from the board's `Label2` value for that cell.
void CheckerModel::label2Changed(int cell) {
    label2[size_t(cell)] = std::to_string(board_.Label2[size_t(cell)]);
}

// Publishes the current state before the dialogs' yield runs pending events, so the view is up to
// date while control is away.
void CheckerModel::yield() {
    changed();
    dialogs_.yield();
}

// Asks again until the answer parses into [low, high]. An empty answer cancels and gives
// `nullopt`. A nonzero `promptLow` changes only the prompt text: with low 3 and promptLow 1 the
// prompt says "between 1 and ...", yet an answer of 2 is asked again.
std::optional<int> CheckerModel::askNumber(int low, int high, const std::string& title,
                                           const std::string& defaultText, int promptLow) {
    const std::string prompt =
        "Enter a value between " + std::to_string(promptLow ? promptLow : low) + " and " + std::to_string(high);
    for (;;) {
        const std::string answer = dialogs_.input(prompt, title, defaultText);
        // An empty answer is the only way out other than a value in range. An unparsable answer
        // gives 0 and is asked again whenever 0 lies outside the range.
        if (answer.empty()) return std::nullopt;
        const long long v = promptValue(answer);
        if (v >= low && v <= high) return int(v);
    }
}

void CheckerModel::fileError(const std::string& text) {
    dialogs_.beep();
    dialogs_.message(text, "File Error", CheckerDialogs::Icon::Exclamation);
}

// These four commands act on the record on show.
void CheckerModel::setRecordButtons(bool on) {
    for (Button b : {Solve, CheckAll, CheckSome, Delete}) enabled[b] = on;
}

// Clears the solution labels and turns off the record commands.
void CheckerModel::leaveLevelRecord() {
    label2.fill(std::string());
    setRecordButtons(false);
}

// `n` is the number on show and `c` is the count. With fewer than two records every navigation
// command is off. Otherwise First/Previous are off at record 1 and Next/Last are off at the count.
// With n=1 and c=2, only Next and Last are on.
void CheckerModel::applyNavigationRule() {
    const int n = CheckNumber[size_t(CheckLevel)], c = CheckLevelCount;
    if (c < 2) {
        for (Button b : {First, Previous, Next, Last}) enabled[b] = false;
        return;
    }
    // `atLast` requires `!atFirst`, so a number at or below 1 never turns both pairs off.
    const bool atFirst = n <= 1, atLast = !atFirst && n >= c;
    enabled[First] = enabled[Previous] = !atFirst;
    enabled[Next] = enabled[Last] = !atLast;
}

// Ignored while busy and for levels outside 1..9. An empty level only gives a message and leaves
// the current level and number as they were.
void CheckerModel::openLevel(int level) {
    if (CheckBusy || level < 1 || level > 9) return;
    const int count = store_.count(level);
    int number = 1;
    if (count == 0) {
        dialogs_.beep();
        dialogs_.message("No " + files::levelName(level) + " sudokus found to open", "Can't open sudoko",
                         CheckerDialogs::Icon::Exclamation);
        return;
    }
    // A single record opens as number 1 without a prompt. A cancelled prompt leaves the model
    // unchanged.
    if (count >= 2) {
        const auto chosen = askNumber(count, "Sudoku number");
        if (!chosen) return;
        number = *chosen;
    }
    CheckLevel = level;
    CheckNumber[size_t(level)] = number;
    CheckLevelCount = count;
    // Go to and Remove duplicates need at least two records.
    enabled[GoTo] = enabled[RemoveDuplicates] = count >= 2;
    applyNavigationRule();
    openSudoku();
    changed();
}

// The browse commands do not clamp the number themselves: they rely on `applyNavigationRule`
// having disabled the buttons that would leave 1..count.
void CheckerModel::first() {
    if (CheckBusy || CheckLevel == 0) return;
    CheckNumber[size_t(CheckLevel)] = 1;
    applyNavigationRule();
    openSudoku();
    changed();
}

void CheckerModel::previous() {
    if (CheckBusy || CheckLevel == 0) return;
    CheckNumber[size_t(CheckLevel)] -= 1;
    applyNavigationRule();
    openSudoku();
    changed();
}

void CheckerModel::next() {
    if (CheckBusy || CheckLevel == 0) return;
    CheckNumber[size_t(CheckLevel)] += 1;
    applyNavigationRule();
    openSudoku();
    changed();
}

void CheckerModel::last() {
    if (CheckBusy || CheckLevel == 0) return;
    CheckNumber[size_t(CheckLevel)] = CheckLevelCount;
    applyNavigationRule();
    openSudoku();
    changed();
}

void CheckerModel::goTo() {
    if (CheckBusy || CheckLevel == 0) return;
    const auto chosen = askNumber(CheckLevelCount, "Goto number");
    if (!chosen) return;
    CheckNumber[size_t(CheckLevel)] = *chosen;
    applyNavigationRule();
    openSudoku();
    changed();
}

// Only raises the flags. The running loops test `AbortCheck` after each yield and stop after the
// current record.
void CheckerModel::abort() {
    if (!CheckBusy) return;
    AbortImport = true;
    AbortCheck = true;
}

// Reads through `readRecord`, so during a check run it sees the run's pending edit. On a failed
// read it reports and returns false, and the labels, `CheckRecord` and caption are left unchanged.
bool CheckerModel::openSudoku() {
    PuzzleRecord r;
    if (!readRecord(CheckLevel, CheckNumber[size_t(CheckLevel)], r)) {
        fileError("Source file: " + (store_.dataPath() / "").string() + files::collectionName(CheckLevel) + "*" +
                  " not found!");
        return false;
    }
    // A best time out of range is no time: a record moved or written back carries 0:00.
    r.clearDamagedBestTime();
    // The copy is taken after the best time is cleaned, so later writes carry the cleaned value.
    CheckRecord = r;
    setRecordButtons(true);
    // A solution that does not solve the givens is damaged: the solution grid stays empty.
    const bool solutionShown = r.solutionSolvesGivens();
    for (size_t i = 0; i < 81; ++i) {
        // Damaged bytes show as they are, never as a digit they are not.
        label1[i] = r.Givens[i] ? std::to_string(r.Givens[i]) : std::string();
        label2[i] = solutionShown ? std::to_string(r.Solution[i]) : std::string();
    }
    caption = "KVR Sudoku files - " + files::levelName(CheckLevel) + " - " +
              std::to_string(CheckNumber[size_t(CheckLevel)]);
    return true;
}

// Shows a level with no records: count 0, labels "0", and record and navigation commands off.
// `CheckNumber` is left to the caller.
void CheckerModel::showEmptyLevel() {
    CheckLevelCount = 0;
    label1.fill("0");
    label2.fill("0");
    setRecordButtons(false);
    for (Button b : {First, Previous, Next, Last}) enabled[b] = false;
}

// While a check run is active, `edit_` points at its `CollectionEdit`, so reads see records as the
// uncommitted run leaves them.
bool CheckerModel::readRecord(int level, int n, PuzzleRecord& out) {
    return edit_ ? edit_->read(level, n, out) : store_.read(level, n, out);
}

// A keep is queued only when the edit accepts it. `commitEdit` then moves the queue into
// `rebuilds_` on success, or drops it on failure.
bool CheckerModel::keepRecords(CollectionEdit& edit, int level, const KeptRecords& kept) {
    if (!edit.keep(level, kept)) return false;
    pendingKeeps_.emplace_back(level, kept);
    return true;
}

std::string CheckerModel::rewriteFailure(int level) const {
    return "The file " + store_.collectionPath(level).string() + " could not be rewritten; it is left as it was.";
}

// Commits the edit and reports any failure. `failure` is shown when the failed file is `about` or
// cannot be named; any other failed file is named in the message. The unreadable-log state is read
// before the commit and takes priority over both messages.
bool CheckerModel::commitEdit(CollectionEdit& edit, const std::string& failure, const std::filesystem::path& about) {
    const bool logUnreadable = edit.levelLogUnreadable();
    const FileChange::Result result = edit.commit();
    if (result == FileChange::Result::Failed) {
        // A failed commit changed nothing, so its queued keeps must not be used to renumber
        // records.
        pendingKeeps_.clear();
        const std::filesystem::path& failed = edit.failedFile();
        if (logUnreadable)
            fileError("The level log " + store_.levelLogPath().string() +
                      " cannot be read, so the saved games could not follow their sudokus. Nothing was changed.");
        else if (about.empty() || failed.empty() || failed == about)
            fileError(failure);
        else
            fileError("The change could not be written to " + failed.string() + "; every file is left as it was.");
        return false;
    }
    // `Unfinished` still counts as done: its keeps are recorded and the call returns true after a
    // warning.
    rebuilds_.insert(rebuilds_.end(), pendingKeeps_.begin(), pendingKeeps_.end());
    pendingKeeps_.clear();
    if (result == FileChange::Result::Unfinished)
        fileError("The level files in " + store_.dataPath().string() +
                  " could not all be replaced. The change is noted in " + FileChange::kJournal +
                  " there and will be finished when KVR Sudoku starts next.");
    return true;
}

// Replays, in commit order, every committed rebuild of `level` on `number`. `kept` ends false when
// any rebuild dropped the record. Rebuilds of other levels are skipped.
int CheckerModel::followRecord(int level, int number, bool& kept) const {
    kept = true;
    for (const auto& [rebuilt, records] : rebuilds_) {
        if (rebuilt != level) continue;
        bool stays = true;
        number = records.renumber(number, stays);
        kept = kept && stays;
    }
    return number;
}

// `lockedLevel` 0 means no level is in use. Any other level refuses only when it equals the level
// on show.
bool CheckerModel::refuseLocked() {
    if (lockedLevel == 0 || lockedLevel != CheckLevel) return false;
    dialogs_.message("The " + files::levelName(CheckLevel) +
                         " sudokus are in use by the game in progress and can't be removed or moved now.",
                     "Sudoku in use", CheckerDialogs::Icon::None);
    return true;
}

// Removes record `n` of the current level through `edit` and commits. The count comes from `edit`,
// so it reflects changes already queued in the same edit.
bool CheckerModel::removeShown(int n, CollectionEdit& edit) {
    const int count = edit.count(CheckLevel);
    std::vector<bool> keep(size_t(count), true);
    const std::string failure = rewriteFailure(CheckLevel);
    // The range test runs first, so the comma expression that clears `keep[n-1]` only runs with a
    // valid index. The mask then keeps every record except `n`.
    if (n < 1 || n > count || !keepRecords(edit, CheckLevel, {(keep[size_t(n - 1)] = false, keep), {}})) {
        fileError(failure);
        return false;
    }
    if (!commitEdit(edit, failure, store_.collectionPath(CheckLevel))) return false;
    // The only record was removed, so the level is shown as empty.
    if (count == 1) {
        showEmptyLevel();
        return true;
    }
    CheckLevelCount = count - 1;
    int& shown = CheckNumber[size_t(CheckLevel)];
    // The records after `n` slide down by one, so the same number now shows the next record. When
    // the last record was removed, the number drops to the new last.
    if (shown > CheckLevelCount) shown = CheckLevelCount;
    applyNavigationRule();
    openSudoku();
    return true;
}

// `edit.move` returns the record's number in `target`, or 0 on failure. The target's number is set
// before the removal commits so that level later opens on the moved record, and it is restored
// when the removal or its commit fails.
bool CheckerModel::moveRecord(int target) {
    if (refuseLocked()) return false;
    const int n = CheckNumber[size_t(CheckLevel)];
    // The append (with the record's saved game) and the removal are one change: both
    // happen or neither.
    CollectionEdit edit(store_);
    const int number = edit.move(CheckLevel, n, target, CheckRecord);
    if (number == 0) {
        fileError("The sudoku could not be added to " + store_.collectionPath(target).string() +
                  "; it stays where it is.");
        return false;
    }
    const int before = CheckNumber[size_t(target)];
    CheckNumber[size_t(target)] = number;
    if (!removeShown(n, edit)) {
        CheckNumber[size_t(target)] = before;
        return false;
    }
    return true;
}

// Rates `CheckRecord` on `board_`. The result is NotASudoku for conflicting givens, a full grid or
// a solution count other than one; otherwise it is Solved or Unsolved according to the ladder.
// `quiet` suppresses only this method's refusal messages.
CheckerModel::Rating CheckerModel::rateShown(bool quiet) {
    if (givensConflict(CheckRecord.Givens.data())) {
        if (!quiet)
            dialogs_.message("The givens of this record are damaged: it is not a sudoku.", "Sudoku solve report",
                             CheckerDialogs::Icon::None);
        return Rating::NotASudoku;
    }
    // The board works on its own copy of the record.
    board_.CheckRecord = CheckRecord;
    board_.SetupCandidates();
    if (!hasEmptyCell(CheckRecord)) {
        changed();
        if (!quiet)
            dialogs_.message("This grid has no empty cell: it is not a sudoku.", "Sudoku solve report",
                             CheckerDialogs::Icon::None);
        return Rating::NotASudoku;
    }
    // The ladder yields once a pass in Check All and Check m to n only.
    board_.CheckBusy = CheckBusy && Checking;
    board_.Checking = Checking;
    board_.Importing = Importing;
    // The ladder's "Sudoku solved and rated as ..." waits for the search below: a record
    // that is not filed gets the refusal alone.
    holdLadderMessages_ = true;
    const bool solved = SolveSudoku(board_, techniques_);
    holdLadderMessages_ = false;
    // On level 9, outside an import, an unsolved record returns before the solution count, and its
    // held ladder messages are dropped.
    if (!solved && CheckLevel == 9 && !Importing) {
        releaseLadderMessages(false);  // an unsolved record has none
        return Rating::Unsolved;
    }
    // Only a sudoku of one solution is filed: the ladder can finish one of several, and
    // an Outlaw record carries its whole solution, found by search.
    std::array<uint8_t, 81> solution{};
    // Counting stops at 2, which is enough to tell none, one and several apart. `solution`
    // receives the grid found by the search.
    const bool unique = countSolutions(CheckRecord.Givens.data(), 2, solution.data()) == 1;
    releaseLadderMessages(unique);
    if (!unique) {
        if (!quiet)
            dialogs_.message("This Sudoku has no unique solution and is not filed as " +
                                 files::levelName(solved ? board_.CheckRatedLevel : 9) + "!",
                             "Sudoku solve report", CheckerDialogs::Icon::None);
        return Rating::NotASudoku;
    }
    // A solved record takes the ladder's grid; an unsolved one takes the search's grid. The
    // board's work grid is then zeroed for the next rating.
    CheckRecord.Solution = solved ? board_.CheckWorkGrid : solution;
    board_.CheckWorkGrid.fill(0);
    return solved ? Rating::Solved : Rating::Unsolved;
}

// The held messages are moved out and the member cleared before showing them, so the queue is
// empty whether or not they are shown.
void CheckerModel::releaseLadderMessages(bool show) {
    auto held = std::move(heldLadderMessages_);
    heldLadderMessages_.clear();
    if (show)
        for (const auto& [text, title] : held) dialogs_.message(text, title, CheckerDialogs::Icon::None);
}

// Rates the record on show and files it. A solve at the same level is written in place, and a
// solve at another level moves the record there. An unsolved record moves to level 9, except on
// level 9 itself, where it is only reported. NotASudoku writes nothing.
void CheckerModel::checkOne() {
    if (!shownRecordCommand(Solve)) return;
    // A run until the record is filed: no command may change the record or the files.
    startAloneRun();
    const Rating rating = rateShown(false);
    changed();
    if (rating == Rating::NotASudoku) return endAloneRun();
    if (rating == Rating::Solved) {
        if (board_.CheckRatedLevel == CheckLevel) {
            if (!store_.writeInPlace(CheckLevel, CheckNumber[size_t(CheckLevel)], CheckRecord))
                fileError("The sudoku could not be written to " + store_.collectionPath(CheckLevel).string() + ".");
        } else {
            moveRecord(board_.CheckRatedLevel);
        }
        return endAloneRun();
    }
    // In both unsolved branches the run ends before the message, so commands are free again while
    // it is read.
    if (CheckLevel == 9) {
        endAloneRun();
        dialogs_.message("This Sudoku could not be solved by the program!", "Sudoku solve report",
                         CheckerDialogs::Icon::None);
        return;
    }
    const bool moved = moveRecord(9);
    endAloneRun();
    // The Outlaw message appears only when the move and its commit succeeded; a failed move has
    // already been reported.
    if (moved)
        dialogs_.message("This Sudoku could not be solved by the program and is rated as Outlaw!",
                         "Sudoku solve report", CheckerDialogs::Icon::None);
}

void CheckerModel::startAloneRun() {
    CheckBusy = true;
    changed();
}

void CheckerModel::endAloneRun() {
    CheckBusy = false;
    changed();
}

// Copies the board's work grid into the solution labels and `CheckRecord`, zeroes it, and writes
// the record straight to the store in place. Returns false, after reporting, when the write fails.
bool CheckerModel::writeBoardSolution() {
    for (size_t i = 0; i < 81; ++i) label2[i] = std::to_string(board_.CheckWorkGrid[i]);
    CheckRecord.Solution = board_.CheckWorkGrid;
    board_.CheckWorkGrid.fill(0);
    const bool written = store_.writeInPlace(CheckLevel, CheckNumber[size_t(CheckLevel)], CheckRecord);
    if (!written) fileError("The sudoku could not be written to " + store_.collectionPath(CheckLevel).string() + ".");
    changed();
    return written;
}

// Sets up the progress panel for `records` steps, marks the model busy and clears both abort
// flags.
void CheckerModel::startRun(const std::string& progressTitle, const std::string& panelTitle, int records) {
    label4 = progressTitle;
    label6 = panelTitle;
    progress1Max = records;
    progress1Value = 0;
    panelVisible = true;
    CheckBusy = true;
    AbortCheck = AbortImport = false;
    changed();
}

void CheckerModel::validityTest() {
    if (!shownRecordCommand(Solve)) return;
    // A run until its messages are read and the solution written.
    startAloneRun();
    testValidity();
    endAloneRun();
}

// `BruteSetup` returns the number of empty cells, or a negative value when the givens contradict.
// `PreSolve` may finish the grid. Otherwise the search returns a count: 0 means no solution, 1 a
// unique solution, and more means several.
void CheckerModel::testValidity() {
    board_.CheckRecord = CheckRecord;
    // The board is not marked busy, as in `bruteForceRange`.
    board_.CheckBusy = false;
    int empty = BruteSetup(board_);
    changed();
    const auto report = [&](const char* text, const char* title) {
        dialogs_.message(text, title, CheckerDialogs::Icon::None);
    };
    if (empty < 0) return report("This Sudoku has no solution", "Invalid Sudoku");
    if (empty == 0) return report("This grid has no empty cell: it is not a sudoku.", "Sudoku solve report");
    const bool solved = PreSolve(board_, empty);
    changed();
    if (solved) {
        report("This Sudoku has one unique solution", "Valid Sudoku");
        writeBoardSolution();
        return;
    }
    if (board_.CheckContradiction || !BruteBuildLists(board_))
        return report("This Sudoku has no solution", "Invalid Sudoku");
    switch (BruteSearch(board_)) {
    case 0:
        return report("This Sudoku has no solution", "Invalid Sudoku");
    case 1:
        report("This Sudoku has one unique solution", "Valid Sudoku");
        // The search's solution is copied into the work grid so that `writeBoardSolution` can
        // store it.
        for (size_t i = 0; i < 81; ++i) board_.CheckWorkGrid[i] = uint8_t(board_.brute.BruteSolution[i]);
        writeBoardSolution();
        return;
    default:
        report("This Sudoku has more than one solution", "Invalid Sudoku");
        // With several solutions nothing is written, and the search's grid is zeroed.
        board_.brute.BruteSolution.fill(0);
    }
}

// Reopens the level after a rebuild at the remembered number, clamped to the new count. An emptied
// level gets number 0.
void CheckerModel::showAfterRebuild(int remembered) {
    if (CheckLevelCount == 0) {
        showEmptyLevel();
        CheckNumber[size_t(CheckLevel)] = 0;
        return;
    }
    CheckNumber[size_t(CheckLevel)] = std::min(remembered, CheckLevelCount);
    applyNavigationRule();
    openSudoku();
}

// Scans the whole collection of the current level, asks `decide(r, all)` whether record r
// (1-based) stays, then rebuilds the file keeping only those records. Records past `how.last`, and
// records not reached before an abort, stay. Needs at least two records and a level not in use.
void CheckerModel::thin(const Thinning& how,
                        const std::function<bool(int, const std::vector<PuzzleRecord>&)>& decide) {
    if (CheckBusy || CheckLevel == 0 || CheckLevelCount < 2) return;
    if (refuseLocked()) return;
    const int level = CheckLevel, remembered = CheckNumber[size_t(level)];
    std::vector<PuzzleRecord> all;
    // Read straight from the store's file, not through a pending edit.
    if (!PuzzleFile(store_.collectionPath(level)).readAll(all)) {
        fileError("Source file: " + (store_.dataPath() / "").string() + files::collectionName(level) + " not found!");
        return;
    }
    const int n = int(all.size());
    std::vector<bool> keep(all.size(), true);
    const std::string levelText = files::levelName(level) + " sudokus";

    solveRowVisible = false;
    label4 = how.scanCaption;
    label6 = "Sudoku Scanning Progress";
    progress1Max = how.percent ? 100 : n;
    progress1Value = 0;
    panelVisible = true;
    CheckBusy = true;
    AbortCheck = false;
    changed();
    // The scan stops at `how.last`, capped by the record count.
    for (int r = 1; r <= std::min(how.last, n); ++r) {
        labelImportProgress = "Checking Sudoku : " + std::to_string(r) + " of " + std::to_string(n) + " from " + levelText;
        dialogs_.yield();
        if (AbortCheck) break;
        keep[size_t(r - 1)] = decide(r, all);
        // In percent mode progress is r*100/last: with last 49, record 10 shows 20 and record 49
        // shows 100. The 64-bit product avoids overflow.
        progress1Value = how.percent ? int(int64_t(r) * 100 / std::max(how.last, 1)) : r;
    }
    CheckBusy = false;

    // The rebuild.
    if (!how.rebuildLabel4.empty()) label4 = how.rebuildLabel4;
    if (!how.rebuildLabel5.empty()) label5 = how.rebuildLabel5;
    solveRowVisible = true;
    progress2Max = n;
    progress2Value = n;
    setLabelSolvingLevel("Sudoku " + std::to_string(n) + " from " + std::to_string(n));
    changed();
    CollectionEdit edit(store_);
    const std::string failure = rewriteFailure(level);
    // `sameAs` is passed only by the duplicate scan; the other thinning rules pass an empty list.
    const bool read = keepRecords(edit, level, {keep, how.sameAs ? *how.sameAs : std::vector<int>{}});
    // The panel and its labels are put back whether or not the rebuild succeeds.
    panelVisible = false;
    progress2Max = 8;
    label5 = "Solve :";
    if (!read) fileError(failure);
    if (!read || !commitEdit(edit, failure, store_.collectionPath(level))) {
        changed();
        return;
    }
    int w = 0;
    for (bool k : keep) w += k ? 1 : 0;
    changed();
    // The count changes only when records were removed; `showAfterRebuild` then clamps the number
    // to it.
    if (w < n) {
        CheckLevelCount = w;
        dialogs_.message(std::to_string(n - w) + how.removedText, "Sudoku scan report", CheckerDialogs::Icon::None);
    } else {
        dialogs_.message(how.noneText, "Sudoku scan report", CheckerDialogs::Icon::None);
    }
    showAfterRebuild(remembered);
    changed();
}

// Index 1 keeps records whose givens are symmetric under a 180° turn. Indices 2–4 keep only the
// first 500, 200 or 100 records. Indices 5–7 keep records with at most 28, 26 or 24 givens. Other
// indices do nothing, and entries 0 and 1 of the table are not read as limits.
void CheckerModel::filter(int index) {
    if (index < 1 || index > 7) return;
    static constexpr int kLimits[] = {0, 0, 500, 200, 100, 28, 26, 24};
    const int limit = kLimits[index];
    const std::string rebuildClues = "Removing " + std::to_string(limit) + "+ clue sudokus (if any), and rebuilding file :";
    Thinning how;
    how.removedText = " sudokus removed.";
    how.noneText = "No sudokus removed.";
    how.last = CheckLevelCount;
    if (index == 1) {
        how.scanCaption = "Scanning for non 180\u00b0 rotational sudokus :";
        how.rebuildLabel5 = "Removing non 180\u00b0 rotational sudokus (if any), and rebuilding file :";
        thin(how, [](int r, const std::vector<PuzzleRecord>& all) {
            const auto& g = all[size_t(r - 1)].Givens;
            // In a row-major 9×9 grid, cell c turns into cell 80-c: for example 0 pairs with 80
            // and 9 with 71. Cells 0..40 cover every pair, with 40 as the centre.
            for (size_t c = 0; c <= 40; ++c)
                if ((g[c] != 0) != (g[80 - c] != 0)) return false;
            return true;
        });
    } else if (index <= 4) {
        how.scanCaption = how.rebuildLabel4 = "Removing " + std::to_string(limit) + "+ sudokus :";
        // Only the record number decides: with 350 records and a limit of 200, records 201..350
        // go.
        thin(how, [limit](int r, const std::vector<PuzzleRecord>&) { return r <= limit; });
    } else {
        how.scanCaption = "Scanning for " + std::to_string(limit) + "+ clue sudokus :";
        how.rebuildLabel5 = rebuildClues;
        thin(how, [limit](int r, const std::vector<PuzzleRecord>& all) {
            int givens = 0;
            for (uint8_t v : all[size_t(r - 1)].Givens) givens += v != 0;
            // A record with 25 givens goes under a limit of 24, while one with 24 stays.
            return givens <= limit;
        });
    }
}

// The last record is never scanned (`last` is count-1): it has no later copy, so it stays.
void CheckerModel::removeDuplicates() {
    // A record goes when a later record has the same givens, so the last copy stays, and
    // takes over what belonged to the copies that go (their saved game, the level log's mark).
    // One hash count of every pattern makes the scan linear in the file.
    std::unordered_map<std::string_view, std::pair<int, int>> later;  // copies after, the last copy
    // For each record scanned, `sameAs` holds the number of its last copy; it stays 0 for records
    // not scanned.
    std::vector<int> sameAs;
    Thinning how;
    how.scanCaption = "Scanning for duplicates :";
    how.rebuildLabel5 = "Removing duplicates (if any), and rebuilding file :";
    how.removedText = " duplicate sudokus removed.";
    how.noneText = "No duplicate sudokus found.";
    how.last = CheckLevelCount - 1;
    how.percent = true;
    // The key views the givens' bytes inside `all`, which lives in `thin` across every call of the
    // lambda, so the views stay valid while the map is used.
    const auto key = [](const PuzzleRecord& r) {
        return std::string_view(reinterpret_cast<const char*>(r.Givens.data()), r.Givens.size());
    };
    how.sameAs = &sameAs;
    thin(how, [&](int r, const std::vector<PuzzleRecord>& all) {
        // The map is built on the first call only: once filled it never empties again.
        if (later.empty()) {
            sameAs.assign(all.size(), 0);
            for (size_t i = 0; i < all.size(); ++i) {
                auto& [copies, last] = later[key(all[i])];
                ++copies;
                last = int(i) + 1;
            }
        }
        // With copies at records 1, 3 and 4: the count starts at 3 and the last copy is 4. Record
        // 1 drops the count to 2 and goes, record 3 drops it to 1 and goes, and record 4 stays.
        // Both removed records map to 4.
        auto& [copies, last] = later[key(all[size_t(r - 1)])];
        --copies;  // the copies after record r
        sameAs[size_t(r - 1)] = last;
        return copies == 0;
    });
}

// Removes the record on show in its own edit. Refused for a level in use and for an empty level.
void CheckerModel::deleteShown() {
    if (!shownRecordCommand(Delete) || CheckLevelCount == 0) return;
    if (refuseLocked()) return;
    CollectionEdit edit(store_);
    removeShown(CheckNumber[size_t(CheckLevel)], edit);
    changed();
}

void CheckerModel::checkAll() {
    if (!shownRecordCommand(CheckAll) || CheckLevelCount == 0) return;
    checkRange(1, CheckLevelCount, true);
}

// The 'to' number may not be below 'from', and its default text is 'from'. Cancelling either
// prompt gives `nullopt`.
std::optional<std::pair<int, int>> CheckerModel::askRange(int count, const std::string& fromTitle,
                                                           const std::string& toTitle) {
    const auto m = askNumber(1, count, fromTitle, "1");
    if (!m) return std::nullopt;
    const auto n = askNumber(*m, count, toTitle, std::to_string(*m));
    if (!n) return std::nullopt;
    return std::pair{*m, *n};
}

void CheckerModel::checkSome() {
    if (!shownRecordCommand(CheckSome)) return;
    if (const auto range = askRange(CheckLevelCount, "Check 'from' number", "Check 'to' number"))
        checkRange(range->first, range->second, false);
}

// True for button 2 at a point at least one unit inside each edge: with width 100, x must lie in
// 1..99.
bool CheckerModel::bruteForceHit(int button, double x, double y, double width, double height) {
    return button == 2 && x >= 1 && y >= 1 && x <= width - 1 && y <= height - 1;
}

void CheckerModel::bruteForceAll() {
    if (!shownRecordCommand(CheckAll) || CheckLevelCount == 0) return;
    bruteForceRange(1, CheckLevelCount);
}

void CheckerModel::bruteForceSome() {
    if (!shownRecordCommand(CheckSome)) return;
    if (const auto range = askRange(CheckLevelCount, "Check 'from' number", "Check 'to' number"))
        bruteForceRange(range->first, range->second);
}

// Brute-solves records m..n one by one and writes each solution to the store at once, not in a
// batched edit. An abort or a failed write shortens the loop by setting `n` to the current record.
// The remembered number is then reopened, clamped to the count.
void CheckerModel::bruteForceRange(int m, int n) {
    const int level = CheckLevel;
    const int remembered = CheckNumber[size_t(level)];
    const std::string levelText = files::levelName(level) + " sudokus";
    startRun("Checking :", "Sudoku Brute Solving", n - m + 1);
    for (int i = m; i <= n; ++i) {
        labelImportProgress = "Solving Sudoku " + std::to_string(i) + " from " + levelText;
        progress1Value = i - m + 1;
        CheckNumber[size_t(level)] = i;
        // A record that cannot be read ends the run: nothing is written in its place.
        if (!openSudoku()) break;
        changed();
        board_.CheckRecord = CheckRecord;
        board_.CheckBusy = false;  // the search itself does not yield
        // A full grid is no sudoku: it stays as it is.
        if (hasEmptyCell(CheckRecord) && BruteForceSolve(board_) && !writeBoardSolution()) n = i;
        dialogs_.yield();
        if (AbortCheck) n = i;
    }
    CheckBusy = false;
    panelVisible = false;
    CheckNumber[size_t(level)] = std::min(remembered, CheckLevelCount);
    applyNavigationRule();
    openSudoku();
    changed();
}

// Rates records m..n and gathers every write in one `CollectionEdit`, committed once at the end.
// Same-level solves overwrite in place, other solves move to their rated level, and unsolved
// records below level 9 move to level 9. Moved records are dropped from this level by a keep mask.
void CheckerModel::checkRange(int m, int n, bool all) {
    if (refuseLocked()) return;
    const int level = CheckLevel;
    const int remembered = CheckNumber[size_t(level)];
    const int c = CheckLevelCount;
    std::vector<bool> keep(size_t(c), true);
    // The run's writes gather here and are made at its end, all at once: a run that does
    // not end (a kill, a power cut) changes no file, and a failed end changes none either.
    CollectionEdit edit(store_);
    edit_ = &edit;
    // `append` sets the target levels' numbers, so a snapshot is kept to undo them when nothing is
    // written.
    const std::array<int, 10> numbersBefore = CheckNumber;
    // noUnique: records refused by rateShown (no unique solution to file), left in place.
    int rerated = 0, notRerated = 0, unsolved = 0, noUnique = 0;
    const std::string levelText = files::levelName(level) + " sudokus";

    Checking = true;
    startRun("Checking :", "Sudoku Checking Progress", n - m + 1);

    // Record i moves to `target` with its saved game; false (reported) when it cannot.
    const auto append = [&](int target, int i) {
        // The level is rebuilt without it, which needs the level log. When the log cannot be
        // read the run ends here; the commit below refuses it whole and says why.
        if (!edit.needLevelLog()) return false;
        const int number = edit.move(level, i, target, CheckRecord);
        if (number == 0) {
            fileError("The sudoku could not be added to " + store_.collectionPath(target).string() +
                      "; it stays where it is.");
            return false;
        }
        CheckNumber[size_t(target)] = number;
        return true;
    };
    bool failed = false;
    for (int i = m; i <= n; ++i) {
        labelImportProgress = all ? "Checking Sudoku : " + std::to_string(i) + " of " + std::to_string(n) + " from " +
                                        levelText
                                  : "Checking Sudoku " + std::to_string(i) + " from " + levelText;
        progress1Value = i - m + 1;
        CheckNumber[size_t(level)] = i;
        if (!openSudoku()) {
            failed = true;
            break;
        }
        changed();
        const Rating rating = rateShown(true);
        if (rating == Rating::Solved) {
            if (board_.CheckRatedLevel == level) {
                if (!edit.overwrite(level, i, CheckRecord)) {
                    fileError("The sudoku could not be written to " + store_.collectionPath(level).string() + ".");
                    failed = true;
                } else {
                    ++notRerated;
                }
            } else if (append(board_.CheckRatedLevel, i)) {
                ++rerated;
                keep[size_t(i - 1)] = false;
            } else {
                failed = true;
            }
        } else if (rating == Rating::NotASudoku) {
            ++noUnique;
        } else if (rating == Rating::Unsolved && level < 9) {
            if (append(9, i)) {
                ++unsolved;
                keep[size_t(i - 1)] = false;
            } else {
                failed = true;
            }
        }
        dialogs_.yield();
        // Setting `n` ends the loop after this record. It also makes n-m+1 the number of records
        // actually checked, which the reports below rely on.
        if (AbortCheck || failed) n = i;
    }
    CheckBusy = false;
    panelVisible = false;
    edit_ = nullptr;

    const auto report = [&](const std::string& text, const std::string& title = "Sudoku solve report") {
        changed();
        dialogs_.message(text, title, CheckerDialogs::Icon::None);
    };
    // What follows a report when records were left for want of a unique solution.
    const std::string leftText =
        noUnique == 0 ? std::string() : std::to_string(noUnique) + " sudokus left in place: no unique solution!";
    const auto withLeft = [&](const std::string& text) { return leftText.empty() ? text : text + " " + leftText; };
    const auto showRemembered = [&] {
        // `max(count, 1)` keeps the number at least 1 even when the level's count is 0.
        CheckNumber[size_t(level)] = std::min(remembered, std::max(CheckLevelCount, 1));
        openSudoku();
    };
    const std::string failure = rewriteFailure(level);
    const std::filesystem::path collection = store_.collectionPath(level);
    // Nothing was written: the other levels' numbers stay as they were.
    const auto undoNumbers = [&] {
        for (int t = 1; t <= 9; ++t)
            if (t != level) CheckNumber[size_t(t)] = numbersBefore[size_t(t)];
    };
    // Nothing moved, so only in-place overwrites (if any) are committed and the level keeps its
    // count.
    if (rerated == 0 && unsolved == 0) {
        // The solutions found are written in place (one change of the shown file).
        if (!commitEdit(edit, failure, collection)) {
            undoNumbers();
            showRemembered();
            Checking = false;
            changed();
            return;
        }
        // A run that failed has already given its error, so no summary follows.
        if (!failed) {
            if (noUnique == 0 && notRerated != 0)
                report("All sudokus solved, but none of them could be rerated !", "sudoku solve report");
            else if (notRerated != 0)
                report(withLeft(std::to_string(notRerated) + " sudokus solved, but none of them could be rerated."));
            else if (noUnique == n - m + 1)
                report(leftText);  // every record checked was left
            else
                report(withLeft("Not one sudoku was solved by the program !"));
        }
        showRemembered();
        Checking = false;
        changed();
        return;
    }
    const bool kept = keepRecords(edit, level, {keep, {}});
    if (!kept) fileError(failure);
    if (!kept || !commitEdit(edit, failure, collection)) {
        // Nothing was written: every file is as it was.
        undoNumbers();
        showRemembered();
        Checking = false;
        changed();
        return;
    }
    // A record left for want of a unique solution is kept, so it counts here: with one
    // left, the level is not emptied and no report says all were rerated.
    const int left = c - rerated - unsolved;
    // An empty level gets a single report only when every record went the same way. Mixed outcomes
    // fall through to the detailed report below, with number 0.
    if (left == 0) {
        showEmptyLevel();
        if (rerated == c)
            report("All sudokus solved and rerated !");
        else if (unsolved == c)
            report("No sudokus solved, all rerated as Outlaw !");
    }
    if (left == 0 && rerated != c && unsolved != c) CheckNumber[size_t(level)] = 0;
    if (left > 0 || (rerated != c && unsolved != c)) {
        const std::string r = std::to_string(rerated), k = std::to_string(notRerated), u = std::to_string(unsolved);
        std::string text;
        if (rerated > 0 && notRerated > 0 && unsolved > 0)
            text = std::to_string(notRerated + rerated) + " sudokus solved, " + r + " rerated, " + k +
                   " not rerated. " + u + " unsolved and rated as Outlaw!";
        else if (rerated > 0 && notRerated > 0)
            text = (noUnique == 0 ? std::string("All") : std::to_string(notRerated + rerated)) + " sudokus solved, " +
                   r + " rerated, " + k + " not rerated.";
        else if (rerated > 0 && unsolved > 0)
            text = r + " sudokus solved and rerated. " + u + " unsolved and rated as Outlaw!";
        else if (rerated > 0)
            text = r + " sudokus solved and rerated.";
        else if (notRerated > 0)
            text = k + " sudokus solved, but none of them could be rerated. " + u + " unsolved and rated as Outlaw!";
        else
            text = u + " unsolved and rated as Outlaw!";
        // The count and number are set before the report so the navigation state is right while it
        // is read; the record opens only afterwards.
        if (left > 0) {
            CheckLevelCount = left;
            CheckNumber[size_t(level)] = std::min(remembered, left);
            applyNavigationRule();
        }
        report(withLeft(text));
        if (left > 0) openSudoku();
    }
    Checking = false;
    changed();
}

}  // namespace kvr
