#pragma once
// The checker window's state and commands without a window: the shown level and record,
// the grids' captions, the button states, the caption and the progress panel. The window
// shows this state after every command (onChange) and forwards its clicks here.
//
//   CheckLevel        level shown, 1..9; 0 until a level was opened
//   CheckNumber[L]    record shown (or last shown) of level L
//   CheckLevelCount   whole records of the shown level's collection
//   label1/label2     the givens grid and the solution grid, one caption per cell
//   enabled[b]        the record buttons (the level, filter, Close and Abort buttons are
//                     always enabled). Check, Check All, Check m to n and Delete are on
//                     only while a record of the level is on screen.
//
// Messages, number prompts, beeps, yields and the pause of the check runs go through
// CheckerDialogs. The pause is a setting (pacing): off, runs go at full speed.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "checker/model/collection_store.h"
#include "checker/model/foreign_file.h"
#include "core/check_board.h"
#include "core/solve_log.h"
#include "core/technique_settings.h"

namespace kvr {

class CheckerDialogs {
public:
    enum class Icon { None, Exclamation };
    virtual ~CheckerDialogs() = default;
    virtual void message(const std::string& text, const std::string& title, Icon icon) = 0;
    // The empty text for Cancel.
    virtual std::string input(const std::string& prompt, const std::string& title, const std::string& defaultText) = 0;
    virtual void beep() = 0;
    virtual void yield() = 0;
    // Waits `ms` milliseconds, yielding meanwhile.
    virtual void pause(int ms) = 0;
    // The Open dialog for any existing file; the empty text when it was cancelled or failed.
    virtual std::string chooseFile() { return {}; }
};

// The value of a typed number: the decimal number at the start of the text (0 when there
// is none), rounded to the nearest whole number, halves to the even neighbour.
long long promptValue(const std::string& text);
// Whether the givens leave a cell empty (a full grid is not a sudoku).
bool hasEmptyCell(const PuzzleRecord& r);

class CheckerModel : public CheckerHost {
public:
    enum Button {
        First, Previous, Next, Last, GoTo, Solve, CheckAll, CheckSome, Delete, RemoveDuplicates,
        Import, ImportAll, ImportSome, FirstRec, PrevRec, NextRec, LastRec, kButtonCount
    };
    static constexpr const char* kDesignCaption = "KVR Sudoku Files - undocumented - for developing purpose only";

    CheckerModel(CheckerDialogs& dialogs, std::filesystem::path dataPath, const TechniqueSettings& techniques,
                 SolveLog* log = nullptr);

    // --- settings ---
    // Whether the check runs pause after each rated sudoku as the window does.
    bool pacing = false;
    // A level whose collection must not be rebuilt (the main window's game in progress); 0 none.
    int lockedLevel = 0;

    // --- state ---
    int CheckLevel = 0;
    std::array<int, 10> CheckNumber{};
    int CheckLevelCount = 0;
    bool CheckBusy = false;  // a run is going: a batch run, a single Check or a validity test
    bool AbortCheck = false;
    bool AbortImport = false;
    bool Checking = false;
    bool Importing = false;
    PuzzleRecord CheckRecord{};
    std::array<std::string, 81> label1, label2;
    std::string caption = kDesignCaption;
    std::array<bool, kButtonCount> enabled{};
    // Progress panel.
    bool panelVisible = false;
    int progress1Max = 0, progress1Value = 0, progress2Max = 0, progress2Value = 0;
    std::string labelImportProgress;
    std::string label4 = "Check :";
    std::string label5 = "Solve :";
    bool solveRowVisible = true;  // Label5, ProgressBar2 and LabelSolvingLevel
    std::string label6 = "Sudoku Checking Progress";

    // The foreign file and its layout; the frames "Mode" and "File structure adjustments".
    ForeignFile foreign;
    bool modeFrameEnabled = false;
    bool layoutFrameEnabled = false;

    std::function<void()> onChange;
    CheckBoard& board() { return board_; }
    const CollectionStore& store() const { return store_; }

    // --- what the commands rebuilt ---
    // Where record `number` of `level` stands after the collections rebuilt since the last
    // forgetRebuilds(), one rebuild after the other (CollectionStore::renumber); `kept` is
    // false once the record was removed. The main window follows its sudokus with it.
    int followRecord(int level, int number, bool& kept) const;
    void forgetRebuilds() { rebuilds_.clear(); }

    // --- commands (each does nothing while CheckBusy is set, Abort aside) ---
    void openLevel(int level);
    void first();
    void previous();
    void next();
    void last();
    void goTo();
    void abort();
    // Whether Close may hide the window now.
    bool mayClose() const { return !CheckBusy; }
    void checkOne();
    void checkAll();
    // The right click on Check: one solution, none or more, by search; a valid sudoku gets
    // its solution written in place.
    void validityTest();
    // The filters 1..7: 180-degree symmetric pattern, first 500/200/100, at most 28/26/24 givens.
    void filter(int index);
    void removeDuplicates();
    void deleteShown();
    void checkSome();
    // The right release on Check All (Check m to n): whether a release of mouse `button`
    // (2 = right) at (x, y) twips inside a button of width x height twips starts the run.
    static bool bruteForceHit(int button, double x, double y, double width, double height);
    // The brute-force runs: every record of the shown collection (m to n) with exactly one
    // solution gets it written in place as its solution; nothing moves, nothing is reported.
    void bruteForceAll();
    void bruteForceSome();

    // --- the foreign side ---
    // Open...: a foreign file into memory (whole, up to ForeignFile::kMaxBytes), Adjust mode.
    void openForeign();
    // The user moved a layout bar.
    void moveHeader(int value);
    void moveRecordLength(int value);
    void moveLineWidth(int value);
    void moveValueWidth(int value);
    void moveRecordBar(int value);
    // Option2: Adjust (false) or Import; Option1: Binary (false) or Ascii filedump.
    void chooseMode(bool import);
    void chooseAscii(bool ascii);
    void firstRecord();
    void previousRecord();
    void nextRecord();
    void lastRecord();
    // Import the record shown, every record, or records m to n.
    void importOne();
    void importAll();
    void importSome();

    // --- shared by the commands ---
    // Reads and shows record CheckNumber[CheckLevel]; false (reported) when it cannot be read.
    bool openSudoku();
    void applyNavigationRule();

    // CheckerHost (the rating ladder's window services)
    void setProgressMax(int m) override { progress2Max = m; }
    void setProgressValue(int v) override { progress2Value = v; }
    void label2Changed(int cell) override;
    void beep() override { dialogs_.beep(); }
    // The ladder's closing message; held while rateShown has not yet found the record's
    // solution unique.
    void message(const std::string& text, const std::string& title) override {
        if (holdLadderMessages_)
            heldLadderMessages_.emplace_back(text, title);
        else
            dialogs_.message(text, title, CheckerDialogs::Icon::None);
    }
    void pause(int ms) override {
        if (pacing) dialogs_.pause(ms);
    }
    void yield() override;

private:
    // Asks a number from `low` to `high` with the prompt of the range.
    // The prompt names `promptLow` (low by default) as the lowest value.
    std::optional<int> askNumber(int low, int high, const std::string& title, const std::string& defaultText,
                                 int promptLow = 0);
    std::optional<int> askNumber(int count, const std::string& title) { return askNumber(1, count, title, "1"); }
    // Asks m in 1..count, then n in m..count.
    std::optional<std::pair<int, int>> askRange(int count, const std::string& fromTitle, const std::string& toTitle);
    void bruteForceRange(int m, int n);
    // One foreign record read, tested, rated and filed.
    // Invalid: a value above 9; PastEnd: a value beyond the end of the file.
    enum class Imported { Invalid, PastEnd, Discarded, NotASudoku, Solved, Unsolved, NotFiled };
    // Files into edit_.
    Imported importRecord(int k);
    // The record the window shows, to go back to when an import files nothing.
    struct ShownRecord {
        int level = 0;
        std::array<int, 10> numbers{};
        int count = 0;
        std::string caption;  // for when no level record was shown
    };
    ShownRecord shownRecord() const;
    // Files what the import gathered in `edit`; when that fails (reported) the window shows
    // `before` again and false is returned.
    bool commitImports(CollectionEdit& edit, const ShownRecord& before);
    void importRange(int m, int n, bool all);
    // The record buttons of Import mode by the record shown.
    void setRecordNavigation();
    void setNavigation(bool on) {
        for (Button b : {First, Previous, Next, Last}) enabled[b] = on;
    }
    // How the checker's ladder rated CheckRecord, with its solution filled in. A record of
    // no solution or of several is NotASudoku, whatever the ladder made of it; so are
    // damaged givens and a full grid. A NotASudoku record stays where it is, as it was.
    // The ladder's own closing message shows only for a record that is filed.
    enum class Rating { Solved, Unsolved, NotASudoku };
    Rating rateShown(bool quiet);
    // Shows the ladder messages held by rateShown, or drops them.
    void releaseLadderMessages(bool show);
    void checkRange(int m, int n, bool all);
    // The scan-and-rebuild run of the filters and Remove Duplicates. `decide` sees records
    // 1..last in order (all records read up front) and says whether each one stays.
    struct Thinning {
        std::string scanCaption, rebuildLabel4, rebuildLabel5, removedText, noneText;
        int last = 0;          // records decided: n, or n - 1 for duplicates
        bool percent = false;  // progress in percent instead of records
        // Filled by `decide` where a record that goes has a copy that stays (KeptRecords::sameAs).
        const std::vector<int>* sameAs = nullptr;
    };
    void thin(const Thinning& how, const std::function<bool(int, const std::vector<PuzzleRecord>&)>& decide);
    // After a rebuild: the remembered record lowered to the count, or the empty level.
    void showAfterRebuild(int remembered);
    void changed() {
        if (onChange) onChange();
    }
    void showEmptyLevel();
    void setRecordButtons(bool on);
    // Whether a command on the shown record may run: no run going, and its button enabled,
    // which it is only while a level record is on screen.
    bool shownRecordCommand(Button b) const { return !CheckBusy && CheckLevel != 0 && enabled[b]; }
    // The givens grid is taken over by a foreign record: the solution grid shows nothing
    // and the commands on the shown record stay off until a level record is shown again.
    void leaveLevelRecord();
    // Files the checked record at `target` and removes it from the shown collection.
    // False (reported) when nothing was moved.
    bool moveRecord(int target);
    // Removes record n from the shown collection, with the other changes of `edit`, and
    // shows what follows; false (reported) when nothing could be changed.
    bool removeShown(int n, CollectionEdit& edit);
    bool refuseLocked();
    // Writes the board's grid as the shown record's solution, in place; false (reported)
    // when the write failed.
    bool writeBoardSolution();
    // A run starts: the progress panel with its titles and `records` steps, CheckBusy set,
    // no stop request.
    void startRun(const std::string& progressTitle, const std::string& panelTitle, int records);
    // A single Check or validity test is a run as the batch runs are (CheckBusy: every
    // command but Abort refused, the window not closed), without the progress panel.
    void startAloneRun();
    void endAloneRun();
    void testValidity();
    void fileError(const std::string& text);

    // edit.keep, remembered for followRecord once the edit is committed.
    bool keepRecords(CollectionEdit& edit, int level, const KeptRecords& kept);
    // Writes the edit's changes at once. True when they are made (or will be finished at the
    // next start, which is reported); false when no file changed: `failure` is reported when
    // `about` is empty or is the file that could not be written, otherwise the file that
    // could not be (another level's file, a save file, the level log, the journal).
    bool commitEdit(CollectionEdit& edit, const std::string& failure, const std::filesystem::path& about = {});
    // What commitEdit reports when the level's collection could not be rewritten.
    std::string rewriteFailure(int level) const;
    // Record n of the level, read through the edit of the run in hand.
    bool readRecord(int level, int n, PuzzleRecord& out);

    CheckerDialogs& dialogs_;
    CollectionStore store_;
    CollectionEdit* edit_ = nullptr;  // the changes of the run in hand, not written yet
    std::vector<std::pair<int, KeptRecords>> rebuilds_, pendingKeeps_;  // level, the records kept
    const TechniqueSettings& techniques_;
    CheckBoard board_;
    bool holdLadderMessages_ = false;
    std::vector<std::pair<std::string, std::string>> heldLadderMessages_;  // text, title
};

}  // namespace kvr
