#pragma once
// Printing without a window: the print hand-over, the print window's rules and the
// page plan and layout of a print run.
//
//   PrintHandOver   what the main window's Print command leaves for the print window:
//                   the remembered choices (PrintChoices), the sudoku on the board
//                   (its number, givens, solution, digits and shown candidates) and the
//                   two folders the window works with (pictures, level collections).
//   PrintModel      the window's controls as values (ticks, enabled states, captions,
//                   the preview picture), its working copy of the choices and every
//                   handler of the window. A handler that sets another control runs that
//                   control's handler at once, as a click on it would.
//   PageMetrics     printer units (twips) per millimetre, margins and printable frame
//                   of an upright A4 sheet, from the page's width and height.
//   planPrint       the slots of a run, each sudoku already read: a record that cannot
//                   be read stops the run before anything reaches the printer; a stored
//                   solution that does not solve its sudoku is left out of the print.
//   drawPrintRun    the pages of a plan through a PageCanvas (text, lines, boxes), in
//                   the order the printer needs them (copies, page order).
//
// Candidate masks here use bit d for digit d (1022 = all nine), as the board copies do.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"

namespace kvr {

struct PrintChoices {
    int Pages = 1;          // 1..10
    int PerPageIndex = 0;   // 0, 1, 2 for 1, 2, 4 sudokus a page
    bool OnScreen = false;  // the board's sudoku takes the run's last slot
    bool CurrentState = false;
    bool Solutions = true;
    bool Pencilmarks = true;
    int From = 1;  // record number of the first sudoku read from the file
    int LevelIndex = 0;  // level - 1, 0..8
    bool operator==(const PrintChoices&) const = default;
};

struct PrintHandOver {
    PrintChoices settings;
    int currentNumber = 0;  // record number of the board's sudoku; 0 = no game in progress
    std::array<uint8_t, 81> givens{};
    std::array<uint8_t, 81> solution{};
    std::array<uint8_t, 81> values{};  // givens and placed digits
    std::array<uint16_t, 81> marks{};  // candidates shown, bit d = digit d
    std::string picturePath;      // folder of the preview pictures, ending in "/"
    std::string collectionPath;   // folder of the level collections printed, ending in "/"
};

// The run's hand-over (start-up resets it; the print window and the Print command share it).
PrintHandOver& printHandOver();

// Sudokus a page for a per-page index: 1, 2, 4 (0 for anything else).
int perPageCount(int perPageIndex);

// The value of a typed number: blanks anywhere are ignored, then an optional sign and
// digits with an optional decimal fraction and exponent; 0 when the text starts otherwise.
double leadingValue(std::string_view text);
// A whole number of a value, halves to the even neighbour, held in the 32-bit range.
int32_t roundToInt32(double v);
// A value in plain decimal: whole values without decimals ("21", "2.5", "-3").
std::string plainNumber(double v);

// The level names of the title line, 0..8.
std::string printLevelName(int levelIndex);

class PrintModel {
public:
    enum class Control {
        Level, PerPage, Slider, OnScreen, CurrentState, Pencils, Solutions, FromLabel, FromText, ToLabel, Print,
        kCount
    };

    struct Controls {
        int level = 0;       // list position
        int perPage = 0;     // selected option 0..2
        int slider = 1;      // 1..10
        bool onScreen = false;
        bool currentState = false;
        bool pencils = true;
        bool solutions = true;
        std::string fromText = "1";
        std::string toCaption = "to 1";
        // The preview picture's base name ("PRN1S" for one a page with solutions).
        std::string preview = "PRN1S";
        std::array<bool, size_t(Control::kCount)> enabled{};
        bool isEnabled(Control c) const { return enabled[size_t(c)]; }
    };

    PrintModel();

    const Controls& controls() const { return c_; }
    const PrintChoices& working() const { return work_; }
    int sudokuCount() const { return count_; }

    // Opening: the choices come back from the hand-over into the controls (no handler
    // runs), the on-screen boxes follow whether a game is in progress, the range lock.
    // The level in the hand-over is then the board's: the model keeps it for the whole
    // opening, as print runs overwrite the hand-over's with the level they print.
    void activate(const PrintHandOver& h);

    // The handlers of the controls.
    void chooseLevel(int position, const PrintHandOver& h);
    void choosePerPage(int index);
    void moveSlider(int position);
    void tickOnScreen(bool ticked);
    void tickCurrentState(bool ticked);
    void tickPencils(bool ticked);
    void tickSolutions(bool ticked);
    void editFrom(const std::string& text);

    // Close and the start of every print run: the working copy becomes the remembered
    // choices.
    void keepChoices(PrintHandOver& h) const { h.settings = work_; }

    // Counts the records of a level's collection (whole records; -1 when the file cannot
    // be measured). Tests may replace it.
    std::function<int(const std::filesystem::path&)> countRecords;

private:
    void setEnabled(Control c, bool on) { c_.enabled[size_t(c)] = on; }
    void updateToCaption();
    void applyRangeLock();
    void updatePreview();
    void setSlider(int position);
    void selectPerPage(int index);
    bool onScreenAllowed(int position, const PrintHandOver& h) const;

    Controls c_;
    PrintChoices work_;
    int boardLevel_ = 0;  // level index of the board's sudoku, as this opening found it
    int count_ = 0;
    bool restoring_ = false;
};

// Printer units per millimetre, margins and frame of the page, in twips.
struct PageMetrics {
    float unitsPerMm = 0;
    int unitsPerCm = 0, margin = 0, top = 0, left = 0;
    int printableWidth = 0, printableHeight = 0, bottom = 0, right = 0;
    // nullopt when a value falls outside the 16-bit range the layout is built for.
    static std::optional<PageMetrics> of(double width, double height);
};

// One slot of a run: the sudoku, the candidates to print for it and its number.
struct PrintSlot {
    PuzzleRecord record;
    std::array<uint16_t, 81> candidates{};  // bit d = digit d
    int number = 0;
    // False when the stored solution does not solve the givens (zeros, a digit twice, a
    // given changed): the sudoku prints without it.
    bool solutionSound = true;
};
struct PrintPlan {
    int perPage = 1;
    std::vector<std::vector<PrintSlot>> pages;
};

// Candidates worked out from the givens alone: none in a given's cell, in an empty cell
// every digit that is not a given of its row, column or box.
std::array<uint16_t, 81> candidatesFromGivens(const std::array<uint8_t, 81>& givens);

// The sudokus of a run with the given choices, read before anything is printed. File slots
// take records From, From + 1, ... of the level's collection in `h.collectionPath`; with
// OnScreen the run's last slot is the board's sudoku. nullopt when a record cannot be read
// (a missing file, a number below 1 or past the last whole record, a given that is no
// digit). A best time out of range counts as no time.
std::optional<PrintPlan> planPrint(const PrintHandOver& h, const PrintChoices& choices);
// The numbers of the plan's sudokus whose solution is left out as damaged, in slot order.
std::vector<int> numbersWithoutSolution(const PrintPlan& plan);

// What a page is drawn on: coordinates in twips from the sheet's top-left corner.
class PageCanvas {
public:
    virtual ~PageCanvas() = default;
    virtual void setFont(const std::string& family, int points, bool bold) = 0;
    virtual double textWidth(const std::string& text) = 0;
    virtual double textHeight(const std::string& text) = 0;
    // The text with its top-left corner at (x, y).
    virtual void drawText(int x, int y, const std::string& text) = 0;
    // Line and box widths are in printer pixels.
    virtual void setLineWidth(int pixels) = 0;
    virtual void line(int x1, int y1, int x2, int y2) = 0;
    virtual void box(int x1, int y1, int x2, int y2) = 0;
    // Ends the page and starts the next; false when the printer refused.
    virtual bool newPage() = 0;
};

struct GridRect {
    int left = 0, top = 0, width = 0;
    int right() const { return left + width; }
    int bottom() const { return top + width; }
};
// Where a slot's sudoku and its solution stand on the page.
GridRect sudokuRect(const PageMetrics& m, int perPage, int slot);
GridRect solutionRect(const PageMetrics& m, int perPage, int slot);

// Draws the pages of the plan in the order `sheets` gives (0-based page indexes; the
// second form draws every page once, first to last): title, per slot the sudoku with its
// number label and, with Solutions, its solution; the page number last. False when a new
// page was refused: nothing more is drawn then.
bool drawPrintRun(PageCanvas& canvas, const PageMetrics& m, const PrintPlan& plan, const PrintChoices& choices,
                  const std::vector<int>& sheets);
bool drawPrintRun(PageCanvas& canvas, const PageMetrics& m, const PrintPlan& plan, const PrintChoices& choices);

}  // namespace kvr
