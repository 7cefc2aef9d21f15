#pragma once
// Play on the real main window: a run with a sudoku on the board, real mouse events on
// the board widget at the labels' places, and a sound output that remembers what played.
#include <QPushButton>
#include <QtTest>
#include <vector>

#include "core/geometry.h"
#include "game/board_model.h"
#include "game/board_view.h"
#include "game/settings.h"
#include "test_main_window_fixture.h"

namespace kvrtest {

// What the board holds: the candidate store, the captions and the digits.
struct BoardState {
    std::array<uint16_t, 81> masks{};
    std::array<uint8_t, 81> captions{}, values{};
    bool operator==(const BoardState&) const = default;
};
inline BoardState boardState(const MainBoard& b) { return {b.CandidateMask, b.Caption, b.CellValues}; }

// Every label's properties and the candidate store: the board as the player sees it.
struct BoardPicture {
    BoardState state;
    std::vector<LabelProps> labels;
    bool operator==(const BoardPicture& o) const {
        if (!(state == o.state) || labels.size() != o.labels.size()) return false;
        for (size_t i = 0; i < labels.size(); ++i) {
            const LabelProps &a = labels[i], &b = o.labels[i];
            if (a.caption != b.caption || a.backColor != b.backColor || a.foreColor != b.foreColor ||
                a.opaque != b.opaque || a.visible != b.visible || a.enabled != b.enabled)
                return false;
        }
        return true;
    }
};
inline BoardPicture picture(MainWindow& w) {
    BoardPicture p{boardState(w.board()), {}};
    for (int s = 0; s < BoardModel::kLabelCount; ++s) p.labels.push_back(w.boardModel().props(BoardModel::labelAtSlot(s)));
    return p;
}

struct PlayRun : Run {
    std::vector<int> played;

    // Starts the program with a sound output; the Sounds option is on.
    void startWithSound() {
        QVERIFY(start());
        setSounds(std::make_unique<SoundPlayer>(std::make_unique<RecordingSound>(played)));
        sounds().Init_Sound(appPath);
        settings().options.Sounds = true;
        played.clear();
    }

    BoardView& view() { return w().boardView(); }
    BoardModel& model() { return w().boardModel(); }
    MainBoard& board() { return w().board(); }

    // The puzzle record `number` (1-based) of the level's collection in the data folder.
    PuzzleRecord record(int level, int number) {
        const RecordFile<PuzzleRecord> file((dataPath + collectionFileName(level)).toStdString());
        PuzzleRecord r;
        if (!file.read(number, r)) qFatal("no record %d of level %d", number, level);
        return r;
    }

    // Opens sudoku `number` of `level` as a fresh game.
    void open(int level, int number = 1) {
        MainWindow& win = w();
        win.game().LevelNumber = win.game().MenuLevel = level;
        win.game().SudokuNumber = number;
        win.LoadSudoku();
        played.clear();
    }

    // --- the mouse, in twips of the board area ---
    static QPoint px(int x, int y) { return {x / kTwipsPerPixel, y / kTwipsPerPixel}; }
    // A point of the label (x, y twips from its corner) in widget pixels.
    QPoint at(const LabelRef& l, int x, int y) {
        const TwipRect r = model().rect(l);
        return px(r.left + x, r.top + y);
    }
    // Press near the label's middle and release at (x, y) of the same label: the
    // release goes to the pressed label with its own coordinates.
    void release(const LabelRef& l, Qt::MouseButton b = Qt::LeftButton, int x = 120, int y = 120) {
        const TwipRect r = model().rect(l);
        const int mx = (r.width / 2) / 15 * 15, my = (r.height / 2) / 15 * 15;
        QTest::mousePress(&view(), b, {}, at(l, mx, my));
        QTest::mouseRelease(&view(), b, {}, at(l, x, y));
    }
    void clickMark(int digit, int cell, Qt::MouseButton b = Qt::LeftButton) { release(LabelRef::mark(digit, cell), b); }
    void moveTo(const LabelRef& l, int x = 120, int y = 120) { QTest::mouseMove(&view(), at(l, x, y)); }
    void clickButton(ButtonId id) { QTest::mouseClick(view().button(id), Qt::LeftButton); }
    // A release over digit button k at (x, y) twips of the button.
    void clickDigit(int k, Qt::MouseButton b = Qt::LeftButton, int x = 120, int y = 120) {
        QTest::mouseClick(view().digitButtonWidget(k), b, {}, px(x, y));
    }
    void trigger(const char* item) { w().action(item)->trigger(); }
    bool enabled(const char* item) { return w().action(item)->isEnabled(); }
};

}  // namespace kvrtest
