#pragma once
// The small hint window "FormHint": a read-only, reduced copy of the main window's
// board (client area 4350 x 4350 twips), shown beside the main window. The hint
// driver fills it after a hint when the Small Hint Window option is on; its own menu
// copies the board again (Refresh), saves its picture as a bitmap file in the data
// folder's "Screenshots" folder, prints it and hides it.
//
// Its labels, addressed like the main board's:
//   grid(cell)        caption (the digit or ""), back style and colour, text colour
//   mark(cell, d)     visibility, back style and colour; caption always the digit
// Layout in twips: cell (r, c) at 600 + 360 c + 120 (c div 3), 600 + 360 r + 120 (r div 3),
// 375 x 375; candidate d at + 120 ((d-1) mod 3), + 120 ((d-1) div 3), 135 x 135.
//
// The Close item only hides the window; the title bar's close box destroys it (the
// next fill creates it afresh).
#include <QMainWindow>
#include <QString>

#include <array>
#include <functional>

#include "game/board_model.h"

class QAction;

namespace kvr {

class UiServices;

class SmallHintWindow : public QMainWindow {
    Q_OBJECT
public:
    struct Label {
        QString caption;
        bool visible = true;
        bool opaque = false;
        OleColor backColor = kWindowBackground;
        OleColor foreColor = kWindowText;
        bool operator==(const Label&) const = default;
    };
    static constexpr int kClientTwips = 4350;
    static constexpr OleColor kBackground = 0xFFFFC0;

    // `source` gives the main board's labels for Refresh (nullptr when there are none).
    SmallHintWindow(UiServices& ui, std::function<const BoardModel*()> source, QWidget* parent = nullptr);
    ~SmallHintWindow() override;

    QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    const Label& grid(int cell) const { return grid_[size_t(cell)]; }
    const Label& mark(int cell, int digit) const { return marks_[size_t(9 * cell + digit - 1)]; }

    // Copies, cell by cell, the candidates' visibility, the cell caption, the back
    // styles and back colours of the board's labels, and with `gridTextColour` the
    // cell labels' text colour. Nothing else.
    void copyBoard(const BoardModel& m, bool gridTextColour);

    // The menu items, by control name ("mnuWindowRefresh", "mnuWindowsSave",
    // "mnuWindowPrint", "mnuWindowClose").
    QAction* action(const QString& name) const;

    // The menu commands.
    void mnuWindowRefresh_Click();
    void mnuWindowsSave_Click();
    void mnuWindowPrint_Click();
    void mnuWindowClose_Click();

    // The file name Save proposes: the caption without a leading "Hint - ", then "_0001".
    QString proposedFileName() const;
    // Whether a name typed for Save is a plain file name: no folder parts, no "..",
    // no control characters.
    static bool plainFileName(const QString& name);
    // The window's client area as it paints now.
    QImage picture() const;

private:
    class Surface;
    UiServices& ui_;
    std::function<const BoardModel*()> source_;
    Surface* surface_ = nullptr;
    std::array<Label, 81> grid_{};
    std::array<Label, 729> marks_{};
};

}  // namespace kvr
