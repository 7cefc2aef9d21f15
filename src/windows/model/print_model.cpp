/*
 * Holds the print window's rules, the planning of a run and the drawing of its pages. PrintModel
 * mirrors every control in c_ and the choices in work_; each handler updates both and then
 * recomputes the dependent caption, preview name and enabled states. activate loads the hand-over
 * while restoring_ blocks every handler. planPrint reads every record of a run into pages of slots
 * before anything is drawn. drawPrintRun then draws those pages through a PageCanvas, placing each
 * slot in a fixed rectangle measured from PageMetrics.
 */
#include "windows/model/print_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kvr {

// A function-local static: created on first call and shared by every caller.
PrintHandOver& printHandOver() {
    static PrintHandOver h;
    return h;
}

int perPageCount(int perPageIndex) {
    switch (perPageIndex) {
        case 0: return 1;
        case 1: return 2;
        case 2: return 4;
        default: return 0;
    }
}

// Blanks are stripped everywhere before parsing, so "1 2" reads as 12. For example, " -2.5e3x"
// becomes "-2.5e3x", giving number "-2.5" and exponent "e3", so -2500.
double leadingValue(std::string_view text) {
    std::string s;
    for (char ch : text)
        if (ch != ' ' && ch != '\t' && ch != '\n' && ch != '\r') s += ch;
    size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) number += s[i++], digits = true;
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) number += s[i++], digits = true;
    }
    // A sign or a point with no digits, such as "-" or ".", counts as no number.
    if (!digits) return 0;
    // 'd' and 'D' are accepted as exponent markers and rewritten as 'e' for strtod.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::string exponent = "e";
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        bool expDigits = false;
        // The exponent string, 'e' and sign included, is capped at six characters. A longer
        // exponent is cut short; an overflow to infinity then returns 0.
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])) && exponent.size() < 6)
            exponent += s[j++], expDigits = true;
        // An exponent marker without digits is ignored: "2e" reads 2.
        if (expDigits) number += exponent;
    }
    const double v = std::strtod(number.c_str(), nullptr);
    return std::isfinite(v) ? v : 0;
}

int32_t roundToInt32(double v) {
    // NaN fails v == v and gives 0.
    if (!(v == v)) return 0;
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(v);  // the default rounding: halves to even
    if (r >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (r <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return int32_t(r);
}

std::string plainNumber(double v) {
    // Whole values below 1e15 print with no decimals. The v == 0 test turns -0 into "0".
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v == 0 ? 0.0 : v);
        return buf;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

std::string printLevelName(int levelIndex) { return files::levelName(levelIndex + 1); }

// ---------------------------------------------------------------------------------------
// The window's rules

PrintModel::PrintModel() {
    c_.enabled.fill(true);
    // The default counter measures the file's size.
    countRecords = [](const std::filesystem::path& p) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(p, ec)) return -1;
        const auto size = std::filesystem::file_size(p, ec);
        if (ec) return -1;
        // Whole records only (a partial last record is never printed).
        const auto n = size / uintmax_t(PuzzleRecord::kSize);
        return n > uintmax_t(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(n);
    };
}

void PrintModel::activate(const PrintHandOver& h) {
    // Every handler returns at once while restoring_ is set, so loading the controls triggers
    // nothing else.
    restoring_ = true;
    work_ = h.settings;
    boardLevel_ = h.settings.LevelIndex;
    const bool game = h.currentNumber != 0;
    setEnabled(Control::OnScreen, game);
    setEnabled(Control::CurrentState, game);
    // With no game, the board's sudoku cannot be printed, so both ticks are cleared in the
    // controls and the working copy.
    if (!game) work_.OnScreen = work_.CurrentState = false;
    c_.slider = work_.Pages;
    c_.perPage = work_.PerPageIndex;
    c_.onScreen = work_.OnScreen;
    c_.currentState = work_.CurrentState;
    c_.solutions = work_.Solutions;
    c_.pencils = work_.Pencilmarks;
    c_.fromText = std::to_string(work_.From);
    c_.level = work_.LevelIndex;
    applyRangeLock();
    restoring_ = false;
}

void PrintModel::updateToCaption() {
    // Last record number = slots + From - 1, minus one more when the board takes a slot. With 3
    // pages of 4, From "5" and OnScreen, this gives 12 + 5 - 2 = 15: records 5..15 fill 11 slots
    // and the board fills the twelfth. The value comes from the typed text, not the rounded From,
    // so "1.5" can yield a fractional caption.
    const double last = double(c_.slider) * perPageCount(c_.perPage) + leadingValue(c_.fromText) - (c_.onScreen ? 2 : 1);
    c_.toCaption = "to " + plainNumber(last);
}

void PrintModel::applyRangeLock() {
    // One page, one sudoku a page and OnScreen means the run is the board alone, so the range
    // controls are locked.
    const bool onlyBoard = c_.onScreen && c_.perPage == 0 && c_.slider == 1;
    setEnabled(Control::FromLabel, !onlyBoard);
    setEnabled(Control::FromText, !onlyBoard);
    setEnabled(Control::ToLabel, !onlyBoard);
}

void PrintModel::updatePreview() {
    // For example, per-page index 1 with solutions gives "PRN2S".
    c_.preview = "PRN" + std::to_string(perPageCount(c_.perPage)) + (c_.solutions ? "S" : "");
}

// Sets the control and then runs its handler, as a user's move would; an unchanged value runs
// nothing.
void PrintModel::setSlider(int position) {
    if (c_.slider == position) return;  // an unchanged position raises no change
    c_.slider = position;
    moveSlider(position);
}

void PrintModel::selectPerPage(int index) {
    if (c_.perPage == index) return;  // selecting the selected option raises nothing
    c_.perPage = index;
    choosePerPage(index);
}

void PrintModel::choosePerPage(int index) {
    if (restoring_ || index < 0 || index > 2) return;
    c_.perPage = index;
    work_.PerPageIndex = index;
    updateToCaption();
    updatePreview();
    applyRangeLock();
}

void PrintModel::moveSlider(int position) {
    // Positions outside 1..10 are ignored.
    if (restoring_ || position < 1 || position > 10) return;
    c_.slider = position;
    work_.Pages = position;
    updateToCaption();
    applyRangeLock();
}

void PrintModel::tickOnScreen(bool ticked) {
    if (restoring_) return;
    c_.onScreen = ticked;
    if (ticked) {
        setEnabled(Control::CurrentState, true);
        work_.OnScreen = true;
    } else {
        // CurrentState is unticked through its own handler before it is disabled, so the working
        // copy follows.
        if (c_.currentState) tickCurrentState(false);
        setEnabled(Control::CurrentState, false);
        work_.OnScreen = false;
    }
    updateToCaption();
    applyRangeLock();
}

void PrintModel::tickCurrentState(bool ticked) {
    if (restoring_) return;
    c_.currentState = ticked;
    work_.CurrentState = ticked;
}

void PrintModel::tickPencils(bool ticked) {
    if (restoring_) return;
    c_.pencils = ticked;
    work_.Pencilmarks = ticked;
}

void PrintModel::tickSolutions(bool ticked) {
    if (restoring_) return;
    c_.solutions = ticked;
    work_.Solutions = ticked;
    updatePreview();
}

void PrintModel::editFrom(const std::string& text) {
    if (restoring_) return;
    c_.fromText = text;
    // The stored From is the rounded typed value: "3.5" gives 4, "abc" gives 0.
    work_.From = roundToInt32(leadingValue(text));
    updateToCaption();
}

bool PrintModel::onScreenAllowed(int position, const PrintHandOver& h) const {
    // The board's sudoku may only be printed at the level it came from, and only while a game is
    // in progress.
    return position == boardLevel_ && h.currentNumber > 0;
}

void PrintModel::chooseLevel(int position, const PrintHandOver& h) {
    if (restoring_ || position < 0 || position > 8) return;
    c_.level = position;
    work_.LevelIndex = position;

    const bool boardAllowed = onScreenAllowed(position, h);
    if (boardAllowed) {
        setEnabled(Control::OnScreen, true);
        setEnabled(Control::CurrentState, true);
    } else {
        if (c_.onScreen) tickOnScreen(false);
        setEnabled(Control::OnScreen, false);
        if (c_.currentState) tickCurrentState(false);
        setEnabled(Control::CurrentState, false);
    }
    // At level index 8, solutions are unticked and locked.
    const bool outlaw = position == 8;
    if (outlaw) {
        if (c_.solutions) tickSolutions(false);
        setEnabled(Control::Solutions, false);
    } else {
        setEnabled(Control::Solutions, true);
    }
    updateToCaption();

    count_ = 0;
    const int n = countRecords ? countRecords(std::filesystem::path(h.collectionPath) / files::collectionName(position + 1)) : -1;
    // A missing or unmeasurable file (-1) and an empty one both leave count_ at 0.
    if (n > 0) count_ = n;

    const auto enableAll = [&] {
        setEnabled(Control::Slider, true);
        setEnabled(Control::PerPage, true);
        setEnabled(Control::OnScreen, boardAllowed);
        setEnabled(Control::CurrentState, boardAllowed);
        setEnabled(Control::Solutions, !outlaw);
        setEnabled(Control::Pencils, true);
        setEnabled(Control::FromText, true);
        setEnabled(Control::ToLabel, true);
        setEnabled(Control::Print, true);
    };
    // With no records, every listed control is disabled; the level list and FromLabel are not in
    // the list.
    if (count_ == 0) {
        for (Control c : {Control::Slider, Control::PerPage, Control::OnScreen, Control::CurrentState, Control::Solutions,
                          Control::Pencils, Control::FromText, Control::ToLabel, Control::Print})
            setEnabled(c, false);
    } else if (count_ == 1) {
        enableAll();
        setSlider(1);
        selectPerPage(0);
        // editFrom runs only when the text actually changes, so From becomes 1 and the caption is
        // refreshed.
        if (c_.fromText != "1") {
            c_.fromText = "1";
            editFrom("1");
        }
    } else {
        enableAll();
        // Shrinks the run until its slots fit the count: pages are reduced first, then per page 4
        // to 2 to 1. For example, with count 3, 2 pages and 4 a page: 8 > 3 reduces to 1 page, 4 >
        // 3 reduces to 2 a page, and 2 fits.
        while (c_.slider * perPageCount(c_.perPage) > count_) {
            if (c_.slider > 1)
                setSlider(c_.slider - 1);
            else if (c_.perPage == 1)
                selectPerPage(0);
            else if (c_.perPage == 2)
                selectPerPage(1);
            else
                break;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Page metrics and the plan

std::optional<PageMetrics> PageMetrics::of(double width, double height) {
    constexpr double kMax = 32767;
    // Non-positive and NaN sizes fail the > 0 tests.
    if (!(width > 0) || !(height > 0) || width > kMax || height > kMax) return std::nullopt;
    PageMetrics m;
    // Averages the scale of the two sides against 210 by 297 mm. For 11906 by 16838 this gives
    // about 56.69, so unitsPerCm is 566 and margin 1417.
    m.unitsPerMm = float((width / 210 + height / 297) / 2);
    m.unitsPerCm = int(std::floor(10 * double(m.unitsPerMm)));
    m.margin = int(std::floor(25 * double(m.unitsPerMm)));
    m.top = m.left = m.margin;
    m.printableWidth = int(std::lround(width)) - 2 * m.margin;
    m.printableHeight = int(std::lround(height)) - 2 * m.margin;
    m.bottom = m.top + m.printableHeight;
    m.right = m.left + m.printableWidth;
    // A page no larger than its two margins is rejected.
    if (m.printableWidth <= 0 || m.printableHeight <= 0) return std::nullopt;
    return m;
}

std::array<uint16_t, 81> candidatesFromGivens(const std::array<uint8_t, 81>& givens) {
    std::array<uint16_t, 81> marks{};
    // 1022 sets bits 1..9, so every digit starts out possible.
    marks.fill(1022);
    for (int cell = 0; cell < 81; ++cell) {
        const int g = givens[size_t(cell)];
        if (g < 1 || g > 9) continue;
        marks[size_t(cell)] = 0;
        const int column = cell % 9, row = cell / 9;
        // First cell of the given's box: for cell 40 (row 4, column 4), 27 + 3 = 30.
        const int box = 27 * (row / 3) + 3 * (column / 3);
        const uint16_t keep = uint16_t(~(1u << g));
        for (int k = 0; k < 9; ++k) {
            marks[size_t(column + 9 * k)] &= keep;
            marks[size_t(k + 9 * row)] &= keep;
            marks[size_t(box + k % 3 + 9 * (k / 3))] &= keep;
        }
    }
    return marks;
}

namespace {

// Reads the record of the slot's number. Its best time is never printed: one out of range
// counts as no time. A solution that does not solve the givens marks the slot, the sudoku
// itself still prints; givens that are no digits make the record unreadable.
bool readForPrint(const PuzzleFile& file, PrintSlot& s) {
    // A record that cannot be read fails the slot.
    if (!file.read(s.number, s.record)) return false;
    s.record.clearDamagedBestTime();
    s.solutionSound = s.record.solutionSolvesGivens();
    // Only givens up to 9 are accepted; 0 marks an empty cell.
    return std::all_of(s.record.Givens.begin(), s.record.Givens.end(), [](uint8_t g) { return g <= 9; });
}

}  // namespace

std::optional<PrintPlan> planPrint(const PrintHandOver& h, const PrintChoices& choices) {
    PrintPlan plan;
    plan.perPage = perPageCount(choices.PerPageIndex);
    if (plan.perPage == 0) plan.perPage = 1;
    // Pages are clamped to 0..10; a value below 1 yields a plan with no pages.
    const int pages = choices.Pages < 1 ? 0 : (choices.Pages > 10 ? 10 : choices.Pages);
    const PuzzleFile file(std::filesystem::path(h.collectionPath) / files::collectionName(choices.LevelIndex + 1));
    const int available = file.count();
    for (int page = 1; page <= pages; ++page) {
        std::vector<PrintSlot> slots;
        for (int slot = 1; slot <= plan.perPage; ++slot) {
            const int n = (page - 1) * plan.perPage + slot;
            PrintSlot s;
            // The board takes the run's very last slot, n = pages * perPage. File slots 1..n-1
            // read From through From + n - 2, so no record number is skipped.
            if (choices.OnScreen && n == pages * plan.perPage) {
                s.record.Solution = h.solution;
                if (choices.CurrentState) {
                    s.record.Givens = h.values;
                    for (int c = 0; c < 81; ++c)
                        s.candidates[size_t(c)] = h.values[size_t(c)] == 0 ? uint16_t(h.marks[size_t(c)] & 1022) : 0;
                } else {
                    s.record.Givens = h.givens;
                    s.candidates = candidatesFromGivens(s.record.Givens);
                }
                s.number = h.currentNumber;
                // Soundness is judged against the original givens, not the current values.
                PuzzleRecord asGiven;  // the placed digits of the current state are not checked
                asGiven.Givens = h.givens;
                asGiven.Solution = h.solution;
                s.solutionSound = asGiven.solutionSolvesGivens();
            } else {
                // Widened to 64 bits so From near the int limit plus n cannot overflow.
                const int64_t number = int64_t(choices.From) + n - 1;
                // Any number out of range aborts the whole plan.
                if (number < 1 || number > available) return std::nullopt;
                s.number = int(number);
                if (!readForPrint(file, s)) return std::nullopt;
                s.candidates = candidatesFromGivens(s.record.Givens);
            }
            slots.push_back(s);
        }
        plan.pages.push_back(std::move(slots));
    }
    return plan;
}

std::vector<int> numbersWithoutSolution(const PrintPlan& plan) {
    std::vector<int> out;
    for (const auto& page : plan.pages)
        for (const PrintSlot& s : page)
            if (!s.solutionSound) out.push_back(s.number);
    return out;
}

// ---------------------------------------------------------------------------------------
// Layout

GridRect sudokuRect(const PageMetrics& m, int perPage, int slot) {
    const int cm = m.unitsPerCm;
    switch (perPage) {
        case 1: return {m.left, m.top + cm, m.printableWidth};
        // Two a page: slot 1 sits under the title; slot 2 ends one centimetre above the bottom
        // edge.
        case 2: return {m.left, slot == 1 ? m.top + cm : m.bottom - (10 * cm + cm), 10 * cm};
        default: {
            const int left = (slot == 1 || slot == 3) ? m.left : m.right - 7 * cm;
            const int top = slot <= 2 ? m.top + cm : m.bottom - (int(std::floor(4.5 * cm)) + 7 * cm);
            return {left, top, 7 * cm};
        }
    }
}

GridRect solutionRect(const PageMetrics& m, int perPage, int slot) {
    const int cm = m.unitsPerCm;
    switch (perPage) {
        case 1: return {m.left, m.bottom - 7 * cm, 7 * cm};
        case 2: return {m.right - 5 * cm, slot == 1 ? m.top + 6 * cm : m.bottom - (5 * cm + cm), 5 * cm};
        default: {
            const int left = (slot == 1 || slot == 3) ? m.left : m.right - 7 * cm;
            const int top = slot <= 2 ? m.top + int(std::floor(8.5 * cm)) : m.bottom - 4 * cm;
            return {left, top, 4 * cm};
        }
    }
}

namespace {

// Font size by layout; any perPage other than 1 or 2 takes the four-a-page size.
int sizeFor(int perPage, int one, int two, int four) { return perPage == 1 ? one : perPage == 2 ? two : four; }

void drawGrid(PageCanvas& canvas, const GridRect& g) {
    const float cellSize = float(g.width) / 9.0f;
    canvas.setLineWidth(4);
    canvas.box(g.left, g.top, g.right(), g.bottom());
    for (int i = 1; i <= 8; ++i) {
        // Every third inner line is drawn thicker, marking the box borders.
        canvas.setLineWidth(i % 3 == 0 ? 4 : 2);
        const int at = int(std::floor(float(i) * cellSize));
        canvas.line(g.left, g.top + at, g.right(), g.top + at);
        canvas.line(g.left + at, g.top, g.left + at, g.bottom());
    }
}

void drawDigits(PageCanvas& canvas, const GridRect& g, const std::array<uint8_t, 81>& digits, int points, bool all) {
    const float cellSize = float(g.width) / 9.0f;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            const int v = digits[size_t(9 * r + c)];
            // With all false, zeros are skipped (the sudoku); with all true, every value is
            // printed (the solution).
            if (!all && v == 0) continue;
            canvas.setFont("Times New Roman", points, true);
            const std::string text = std::to_string(v);
            // Centres the text, flooring half of the space left over in the cell.
            const int dx = int(std::floor((cellSize - float(canvas.textWidth(text))) / 2));
            const int dy = int(std::floor((cellSize - float(canvas.textHeight(text))) / 2));
            canvas.drawText(g.left + int(std::floor(float(c) * cellSize)) + dx,
                            g.top + int(std::floor(float(r) * cellSize)) + dy, text);
        }
}

void drawTitle(PageCanvas& canvas, const PageMetrics& m, int levelIndex) {
    canvas.setFont("Arial", 18, false);
    canvas.drawText(m.left, m.top, "KVR-Sudoku");
    const std::string level = printLevelName(levelIndex);
    canvas.drawText(m.right - int(canvas.textWidth(level)), m.top, level);
}

void drawPageNumber(PageCanvas& canvas, const PageMetrics& m, int page) {
    canvas.setFont("Arial", 18, false);
    const std::string text = "Page " + std::to_string(page);
    canvas.drawText(m.right - int(canvas.textWidth(text)), m.bottom - int(canvas.textHeight(text)), text);
}

void drawSudoku(PageCanvas& canvas, const PageMetrics& m, int perPage, int slot, const PrintSlot& s, bool pencilmarks) {
    const GridRect g = sudokuRect(m, perPage, slot);
    drawGrid(canvas, g);
    drawDigits(canvas, g, s.record.Givens, sizeFor(perPage, 28, 18, 12), false);
    if (pencilmarks) {
        const float cellSize = float(g.width) / 9.0f;
        canvas.setFont("Times New Roman", sizeFor(perPage, 11, 7, 5), false);
        const float w = float(canvas.textWidth("8")), h = float(canvas.textHeight("8"));
        // Spaces three marks with four equal gaps across the cell. Digit 1 (i = 0, j = 0) is drawn
        // 3 * stepX left of the cell's right edge, which puts it one gap in from the left.
        const float stepX = (cellSize - 3 * w) / 4 + w;
        const float stepY = (cellSize - 3 * h) / 4 + h;
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) {
                const int cell = 9 * r + c;
                // Cells holding a digit get no marks; with CurrentState, that includes placed
                // digits.
                if (s.record.Givens[size_t(cell)] != 0) continue;
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) {
                        const int d = 3 * i + j + 1;
                        if (!(s.candidates[size_t(cell)] & (1u << d))) continue;
                        const int x = g.left + int(std::floor(float(c + 1) * cellSize)) - int(std::floor(float(3 - j) * stepX));
                        const int y = g.top + int(std::floor(float(r + 1) * cellSize)) - int(std::floor(float(3 - i) * stepY));
                        canvas.drawText(x, y, std::to_string(d));
                    }
            }
    }
    canvas.setFont("Arial", sizeFor(perPage, 18, 11, 8), false);
    const std::string label = "# " + std::to_string(s.number);
    const double h = canvas.textHeight(label);
    // Right-aligned to the grid, 1.25 text heights below it.
    canvas.drawText(g.right() - int(canvas.textWidth(label)), g.bottom() + int(std::floor(1.25 * h)), label);
}

void drawPage(PageCanvas& canvas, const PageMetrics& m, const PrintPlan& plan, const PrintChoices& choices, size_t p) {
    drawTitle(canvas, m, choices.LevelIndex);
    for (size_t i = 0; i < plan.pages[p].size(); ++i) {
        const int slot = int(i) + 1;
        const PrintSlot& s = plan.pages[p][i];
        drawSudoku(canvas, m, plan.perPage, slot, s, choices.Pencilmarks);
        // A solution is drawn only when chosen and only when it solves its givens.
        if (choices.Solutions && s.solutionSound) {
            const GridRect g = solutionRect(m, plan.perPage, slot);
            drawGrid(canvas, g);
            drawDigits(canvas, g, s.record.Solution, sizeFor(plan.perPage, 11, 8, 6), true);
        }
    }
    drawPageNumber(canvas, m, int(p) + 1);
}

}  // namespace

bool drawPrintRun(PageCanvas& canvas, const PageMetrics& m, const PrintPlan& plan, const PrintChoices& choices,
                  const std::vector<int>& sheets) {
    for (size_t i = 0; i < sheets.size(); ++i) {
        // A new page is started before every sheet but the first; a refusal stops the run at once.
        if (i > 0 && !canvas.newPage()) return false;
        const int p = sheets[i];
        // An index outside the plan still takes its sheet, but draws nothing on it.
        if (p >= 0 && size_t(p) < plan.pages.size()) drawPage(canvas, m, plan, choices, size_t(p));
    }
    return true;
}

bool drawPrintRun(PageCanvas& canvas, const PageMetrics& m, const PrintPlan& plan, const PrintChoices& choices) {
    std::vector<int> once(plan.pages.size());
    for (size_t p = 0; p < once.size(); ++p) once[p] = int(p);
    return drawPrintRun(canvas, m, plan, choices, once);
}

}  // namespace kvr
