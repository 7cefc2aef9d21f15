#pragma once
// BoardView: the main window's client area above the status bar (647 x 759 pixels),
// one custom-painted widget over BoardModel, with real child widgets for the buttons
// and the two text boxes.
//
// Mouse handling works in twips (15 per pixel) and follows the window's capture rule:
// the label that gets the press also gets every move and the release until the last
// button is let go, with coordinates relative to that label even outside it. Presses
// on the window's free surface report LabelRef::none() with window coordinates.
#include <QList>
#include <QPixmap>
#include <QUrl>
#include <QWidget>

#include <array>
#include <memory>

#include "game/board_model.h"

class QPushButton;
class QPlainTextEdit;
class QLineEdit;

namespace kvr {

// `font` made smaller, a pixel size at a time down to 6, until `text` is at most `room`
// pixels wide.
QFont fontFitting(QFont font, const QString& text, int room);

class BoardView : public QWidget, private BoardModelListener {
    Q_OBJECT
public:
    static constexpr int kWidthPixels = kClientWidthTwips / kTwipsPerPixel;   // 647
    static constexpr int kHeightPixels = kBoardHeightTwips / kTwipsPerPixel;  // 759

    // Builds the model over the board (and becomes its view).
    explicit BoardView(MainBoard& board, QWidget* parent = nullptr);
    ~BoardView() override;

    BoardModel& model() { return *model_; }
    const BoardModel& model() const { return *model_; }

    // The background picture, drawn from the top-left corner under every control
    // (repeated when smaller than the area). The view loads "background.png" from the
    // application folder by itself; without it (or when the file does not load) the
    // area is plain.
    bool setBackgroundPicture(const QString& path);

    // The real widgets, by control name ("cmdOpen", "CommandHint", "Command1(5)" ...).
    QPushButton* button(ButtonId id) const { return buttons_[size_t(id)]; }
    QPushButton* digitButtonWidget(int k) const { return button(digitButton(k)); }
    QPlainTextEdit* textHint() const { return textHint_; }
    QLineEdit* makeBox() const { return makeBox_; }

    // Convenience: the board-reset operations on the model.
    void ClearGrid() { model_->ClearGrid(); }
    void DisableGrid() { model_->DisableGrid(); }
    void EnableGrid() { model_->EnableGrid(); }
    void SetupWells() { model_->SetupWells(); }

    // Twips of the window for a point of this widget, and the reverse.
    static QPoint toTwips(const QPoint& px) { return px * kTwipsPerPixel; }
    static QRect toPixels(const TwipRect& r);

    // The font a label's caption is drawn in: the label's own, made smaller when the
    // caption would not fit its box whole (the clock from 100 minutes on).
    QFont captionFont(const LabelRef& l) const;

signals:
    // Mouse on the painted labels; x, y in twips relative to the label.
    void labelPressed(kvr::LabelRef label, Qt::MouseButton button, int x, int y);
    void labelReleased(kvr::LabelRef label, Qt::MouseButton button, int x, int y);
    void labelMoved(kvr::LabelRef label, Qt::MouseButtons buttons, int x, int y);
    void labelDoubleClicked(kvr::LabelRef label, Qt::MouseButton button, int x, int y);
    // Click of a command or link button (not the digit buttons), by control name.
    void buttonClicked(kvr::ButtonId id);
    // Release over digit button k (1..9) with x, y in twips relative to the button.
    void digitButtonReleased(int k, Qt::MouseButton button, int x, int y);
    void textHintDoubleClicked();
    void makeBoxChanged();  // also when the program sets the text
    void makeBoxGotFocus();
    void makeBoxDropped(const QList<QUrl>& urls);
    // Forwarded from the MainBoard: a cell changed; StepNumber or commands changed.
    void boardCellChanged(int cell);
    void boardHistoryChanged();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // BoardModelListener
    void labelChanged(const LabelRef& label) override;
    void cellChanged(int cell) override;
    void buttonChanged(ButtonId id) override;
    void textBoxChanged(TextBoxId id) override;
    void linesChanged() override;
    void historyChanged() override;
    void everythingChanged() override;

    void buildWidgets();
    void syncButton(ButtonId id);
    void syncTextBox(TextBoxId id);
    void paintLabel(QPainter& p, const LabelRef& l);
    void paintGridLines(QPainter& p);
    void paintLinks(QPainter& p);
    QPoint localTo(const LabelRef& l, const QPoint& twips) const;
    // A press or double click: takes the capture on the first press; false when the
    // captured label takes no mouse. Gives the label and the point in its twips.
    bool capturePress(QMouseEvent* e, LabelRef& target, QPoint& local);

    std::unique_ptr<BoardModel> model_;
    QPixmap background_;
    std::array<QPushButton*, kButtonCount> buttons_{};
    QPlainTextEdit* textHint_ = nullptr;
    QLineEdit* makeBox_ = nullptr;

    // The label holding the mouse capture while any button is held.
    bool captured_ = false;
    LabelRef captureLabel_;
};

}  // namespace kvr
