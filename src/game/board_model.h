#pragma once
// The main window's board area as a label-property model.
//
// Every control of the client area above the status bar (9705 x 11385 twips) is
// described here with its place and size in twips, caption, colours, back style,
// enabled/visible state and font; BoardView paints the labels from this model and
// places real widgets for the buttons and the text boxes. Play, hint and game code
// work on the model by control name and index, exactly as on the window.
//
//   label slots (one flat table, see slotOf):
//     Grid(0..80)           cell labels            735 x 735
//     Mark1..Mark9(0..80)   candidate labels       255 x 255, keypad order in the cell
//     LabelRow(0..8)        row indicators         510 x 510
//     LabelColumn(0..8)     column indicators      510 x 510, over the wells of digit col+1
//     Well(0..80)           (digit-1)*9 + box      165/180 squares, a 3x3 pad per digit
//     RowWell(0..80)        (digit-1)*9 + row      225 x 225
//     ColumnWell(0..80)     (digit-1)*9 + column   225 x 225
//     LabelColor(0..9)      paint palette          375 x 375
//     LabelTijd, LabelStap  clock and step counter
//
// Two properties are not stored here but read from the MainBoard, so that there is
// one store only: a candidate label MarkK(cell) is visible exactly when bit K-1 of
// CandidateMask[cell] is set, and a cell label's caption is MainBoard::Caption[cell].
//
// Colours are OLE colours: 0x00BBGGRR, or a system colour with the top bit set
// (kWindowBackground, kWindowText, kButtonFace); the view resolves those through the
// platform palette. Comparisons of colours (painting, unpainting) compare these values.
#include <QMetaType>
#include <QString>

#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "core/main_board.h"
#include "core/records.h"

namespace kvr {

using OleColor = uint32_t;
inline constexpr OleColor kWindowBackground = 0x80000005;
inline constexpr OleColor kWindowText = 0x80000008;
inline constexpr OleColor kButtonFace = 0x8000000F;
inline constexpr OleColor kDimmedText = 0xD0D010;
inline constexpr OleColor kGivenText = 0xA00000;

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kClientWidthTwips = 9705;
inline constexpr int kClientHeightTwips = 11640;
inline constexpr int kStatusBarTwips = 255;
inline constexpr int kBoardHeightTwips = kClientHeightTwips - kStatusBarTwips;  // 11385

// Top-left corner of cell (row, col) in twips.
constexpr int cellX(int col) { return 960 + 840 * col + 120 * (col / 3); }
constexpr int cellY(int row) { return 960 + 840 * row + 120 * (row / 3); }

enum class LabelKind : uint8_t {
    None,  // the window's own surface (no label)
    Grid,
    Mark,
    LabelRow,
    LabelColumn,
    Well,
    RowWell,
    ColumnWell,
    LabelColor,
    Clock,        // "LabelTijd"
    StepCounter,  // "LabelStap"
};

// One label of the board: kind, index (cell, row, column, well or palette index)
// and, for candidate labels, the digit 1..9.
struct LabelRef {
    LabelKind kind = LabelKind::None;
    int index = 0;
    int digit = 0;

    static constexpr LabelRef none() { return {}; }
    static constexpr LabelRef grid(int cell) { return {LabelKind::Grid, cell, 0}; }
    static constexpr LabelRef mark(int digit, int cell) { return {LabelKind::Mark, cell, digit}; }
    static constexpr LabelRef labelRow(int row) { return {LabelKind::LabelRow, row, 0}; }
    static constexpr LabelRef labelColumn(int col) { return {LabelKind::LabelColumn, col, 0}; }
    static constexpr LabelRef well(int index) { return {LabelKind::Well, index, 0}; }
    static constexpr LabelRef rowWell(int index) { return {LabelKind::RowWell, index, 0}; }
    static constexpr LabelRef columnWell(int index) { return {LabelKind::ColumnWell, index, 0}; }
    static constexpr LabelRef labelColor(int index) { return {LabelKind::LabelColor, index, 0}; }
    static constexpr LabelRef clockLabel() { return {LabelKind::Clock, 0, 0}; }
    static constexpr LabelRef stepLabel() { return {LabelKind::StepCounter, 0, 0}; }

    bool isNone() const { return kind == LabelKind::None; }
    bool operator==(const LabelRef&) const = default;
    // "Mark5(40)", "Grid(3)", "LabelTijd", "Main" for the window surface.
    QString name() const;
};

struct TwipRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool contains(int x, int y) const { return x >= left && x < left + width && y >= top && y < top + height; }
    bool operator==(const TwipRect&) const = default;
};

enum class FontId : uint8_t {
    Window,          // "MS Sans Serif" 8.25 pt
    CellDigit,       // "Arial" 30 pt bold
    Indicator,       // "Arial" 20.25 pt bold
    WellDigit,       // "MS Sans Serif" 8.25 pt bold
    PaletteColour,   // "MS Sans Serif" 13.5 pt
    PaletteCommand,  // "MS Sans Serif" 12 pt
    Counter,         // "MS Sans Serif" 13.5 pt bold
};
struct FontSpec {
    const char* family;
    double points;
    bool bold;
};
inline constexpr int kFontCount = 7;
const FontSpec& fontSpec(FontId id);

enum class Align : uint8_t { Left, Centre };

struct LabelProps {
    TwipRect rect;
    QString caption;  // unused for Grid (MainBoard::Caption)
    OleColor backColor = kWindowBackground;
    OleColor foreColor = kWindowText;
    bool opaque = false;   // back style: opaque shows backColor
    bool visible = true;   // unused for Mark (MainBoard::CandidateMask)
    bool enabled = true;
    bool border = false;   // flat single frame
    Align align = Align::Centre;
    FontId font = FontId::Window;
    QString toolTip;
};

// Buttons of the board area. The nine digit buttons Command1(1..9) are consecutive.
enum class ButtonId : uint8_t {
    cmdSLink,
    cmdWLink,
    cmdRemove,
    cmdOpen,
    cmdNext,
    CommandRestart,
    CommandUndo,
    CommandRedo,
    CommandResetCell,
    CommandHint,
    CommandSolution,
    Command1_1,
    Command1_9 = Command1_1 + 8,
};
inline constexpr int kButtonCount = int(ButtonId::Command1_9) + 1;
constexpr ButtonId digitButton(int k) { return ButtonId(int(ButtonId::Command1_1) + k - 1); }
constexpr int digitOfButton(ButtonId id) {
    return id >= ButtonId::Command1_1 ? int(id) - int(ButtonId::Command1_1) + 1 : 0;
}

struct ButtonProps {
    QString name;       // control name: "cmdOpen", "CommandHint", "Command1(5)"
    TwipRect rect;
    QString caption;
    OleColor face = kButtonFace;
    bool enabled = true;
    QString stateText;  // digit buttons only: "On" or "Off"
};

enum class TextBoxId : uint8_t { TextHint, MakeBox };  // "TextHint", "SudTekst"

struct TextBoxProps {
    QString name;
    TwipRect rect;
    QString text;  // exact text, line ends as written (CR LF)
    OleColor backColor = kWindowBackground;
    bool multiLine = false;
    bool readOnly = true;
    bool acceptDrops = false;
};

enum class LinkKind : uint8_t { Strong, Weak };  // SLink solid, WLink dotted

struct LineProps {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool visible = true;
};

// What the board area tells its view. Every method has an empty default.
class BoardModelListener {
public:
    virtual ~BoardModelListener() = default;
    virtual void labelChanged(const LabelRef& /*label*/) {}
    virtual void cellChanged(int /*cell*/) {}         // a cell's digit or candidates (from the MainBoard)
    virtual void buttonChanged(ButtonId /*id*/) {}
    virtual void textBoxChanged(TextBoxId /*id*/) {}
    virtual void linesChanged() {}
    virtual void historyChanged() {}                  // StepNumber or the history commands
    virtual void everythingChanged() {}               // after a batch of changes
};

class BoardModel : public MainBoardObserver {
public:
    // Sets every control to the state the window has when it is created (on the
    // board: every candidate shown, every cell caption empty) and becomes the
    // board's observer.
    explicit BoardModel(MainBoard& board);
    ~BoardModel() override;
    BoardModel(const BoardModel&) = delete;
    BoardModel& operator=(const BoardModel&) = delete;

    MainBoard& board() { return board_; }
    const MainBoard& board() const { return board_; }
    void setListener(BoardModelListener* l) { listener_ = l; }

    // --- labels ---
    static bool valid(const LabelRef& l);
    TwipRect rect(const LabelRef& l) const { return props(l).rect; }
    QString caption(const LabelRef& l) const;
    bool visible(const LabelRef& l) const;
    bool enabled(const LabelRef& l) const { return props(l).enabled; }
    bool opaque(const LabelRef& l) const { return props(l).opaque; }
    OleColor backColor(const LabelRef& l) const { return props(l).backColor; }
    OleColor foreColor(const LabelRef& l) const { return props(l).foreColor; }
    const LabelProps& props(const LabelRef& l) const { return labels_[slotOf(l)]; }

    // A cell label's caption goes to MainBoard::Caption ("" or one digit); a
    // candidate label's visibility to MainBoard::CandidateMask.
    void setCaption(const LabelRef& l, const QString& caption);
    void setVisible(const LabelRef& l, bool visible);
    void setEnabled(const LabelRef& l, bool enabled);
    void setOpaque(const LabelRef& l, bool opaque);
    void setBackColor(const LabelRef& l, OleColor c);
    void setForeColor(const LabelRef& l, OleColor c);

    // --- buttons, text boxes, lines ---
    const ButtonProps& button(ButtonId id) const { return buttons_[size_t(id)]; }
    void setButtonCaption(ButtonId id, const QString& caption);
    void setButtonEnabled(ButtonId id, bool enabled);
    // The digit button's separate state text, "On" or "Off".
    QString digitState(int k) const { return button(digitButton(k)).stateText; }
    void setDigitState(int k, const QString& state);

    const TextBoxProps& textBox(TextBoxId id) const { return texts_[size_t(id)]; }
    void setText(TextBoxId id, const QString& text);
    void setReadOnly(TextBoxId id, bool readOnly);
    void setAcceptDrops(TextBoxId id, bool accept);
    // The view reports what the player typed; no notification back to the view.
    void textEdited(TextBoxId id, const QString& text) { texts_[size_t(id)].text = text; }

    // Element 0 of each array is the fixed line above the board; links are 1 and up.
    const std::vector<LineProps>& links(LinkKind k) const { return k == LinkKind::Strong ? sLinks_ : wLinks_; }
    int addLink(LinkKind k, int x1, int y1, int x2, int y2);  // returns the new element's number
    void removeLinks(LinkKind k);                             // all but element 0

    // --- what the board shows ---
    // Top-down: the label that gets a press at (x, y) twips, and the point relative to
    // it. Hidden and disabled labels let the press through to what lies beneath;
    // the window surface (LabelRef::none()) when no label is there.
    struct Hit {
        LabelRef label;
        int x = 0, y = 0;
    };
    Hit hitTest(int x, int y) const;
    // Labels from the bottom up, the order of painting (grid lines go above the
    // cell and candidate labels, see gridLinesAbove).
    const std::vector<LabelRef>& stacking() const { return stacking_; }
    // Number of labels in stacking() that the grid lines cover.
    int gridLinesAbove() const { return gridLinesAbove_; }

    // --- board reset and disabling ---
    // ClearGrid resets what the board shows. The main window, which owns them,
    // also clears ShowMeAvailable and disables mnuSolveHint and mnuSolveShowMe.
    void ClearGrid();
    void DisableGrid();
    void EnableGrid();

    // --- wells ---
    // Recomputes every well and the column indicators' back style from CellValues.
    void SetupWells();
    // The neutral look the wells take when the option is switched off.
    void NeutralWells();

    // Batches notifications: the listener hears everythingChanged() once at the end.
    void beginUpdate() { ++batch_; }
    void endUpdate();

    // MainBoardObserver
    void cellChanged(int cell) override;
    void historyChanged() override;

    static int slotOf(const LabelRef& l);
    static LabelRef labelAtSlot(int slot);
    static constexpr int kLabelCount = 81 + 729 + 9 + 9 + 81 * 3 + 10 + 2;

private:
    LabelProps& mut(const LabelRef& l) { return labels_[slotOf(l)]; }
    void notify(const LabelRef& l);
    void notifyButton(ButtonId id);
    void initialState();

    MainBoard& board_;
    BoardModelListener* listener_ = nullptr;
    std::array<LabelProps, kLabelCount> labels_;
    std::array<ButtonProps, kButtonCount> buttons_;
    std::array<TextBoxProps, 2> texts_;
    std::vector<LineProps> sLinks_, wLinks_;
    std::vector<LabelRef> stacking_;
    int gridLinesAbove_ = 0;
    int batch_ = 0;
};

// Empties the puzzle and progress records in memory and sets the move counters to
// zero: no givens, no solution, no best time, all candidates saved (bit d for digit
// d), no elapsed time and no saved steps. The move history lists are left alone.
// Progress is the save record type; the board's own CellValues are cleared too.
// Progress is the save record type (fields CellValues, SavedMinutes, SavedSeconds,
// SavedMarks, SavedStepCount and the six Saved* step lists).
template <class Progress>
void ClearSudokuData(MainBoard& board, PuzzleRecord& puzzle, Progress& progress) {
    puzzle.Givens.fill(0);
    puzzle.Solution.fill(0);
    puzzle.BestMinutes = 0;
    puzzle.BestSeconds = 0;
    board.Givens.fill(0);
    board.CellValues.fill(0);
    auto fill = [](auto& list, int v) {
        for (auto& e : list) e = static_cast<std::remove_reference_t<decltype(e)>>(v);
    };
    fill(progress.CellValues, 0);
    fill(progress.SavedMarks, 1022);
    fill(progress.SavedAction, 0);
    fill(progress.SavedCell, 0);
    fill(progress.SavedCellMask, 0);
    fill(progress.SavedColumnMask, 0);
    fill(progress.SavedRowMask, 0);
    fill(progress.SavedBoxMask, 0);
    progress.SavedStepCount = 0;
    progress.SavedMinutes = 0;
    progress.SavedSeconds = 0;
    board.history.StepNumber = 0;
    board.history.LastStep = 0;
}

}  // namespace kvr

Q_DECLARE_METATYPE(kvr::LabelRef)
