#pragma once
// The colour window ("Costumize Colors"): the player picks the paint palette's
// colours and the hint highlight colours from a fixed palette of 48, with a small
// preview board for the hint colours. A thin dialog over ColourModel.
//
// The window is created at its first opening and only hidden by OK, Cancel and
// Escape; every opening (openModal()) shows the colours in use, so the edits of an
// opening that ended without OK are dropped. The title-bar close button discards the
// window, and the opener then deletes it (closedByTitleBar()).
#include <QDialog>
#include <QPixmap>
#include <array>
#include <cstdint>

#include "windows/model/colour_model.h"

class QLabel;

namespace kvr {

class BoardModel;
class ClickLabel;

class ColourWindow : public QDialog {
    Q_OBJECT
public:
    // Takes the current colours of the board's palette items and of `hintColors`;
    // OK writes them back there.
    ColourWindow(BoardModel& board, std::array<int32_t, 9>& hintColors, QWidget* parent = nullptr);

    // Shows the colours in use (the selection stays as it was left) and runs the window
    // modally.
    void openModal();

    const ColourModel& model() const { return model_; }
    bool closedByTitleBar() const { return closedByTitleBar_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void LabelColor_Click(int i);
    void HintColor_Click(int i);
    void Kleur_Click(int k);
    void Command1_Click();  // Cancel
    void Command2_Click();  // OK
    void Command3_Click();  // Defaults
    void refresh();

    BoardModel& board_;
    std::array<int32_t, 9>& hintColors_;
    ColourModel model_;
    std::array<ClickLabel*, ColourModel::kPaletteSize> palette_{};
    std::array<ClickLabel*, ColourModel::kUserItems> userItems_{};
    std::array<ClickLabel*, ColourModel::kHintItems> hintItems_{};
    std::array<std::vector<QLabel*>, ColourModel::kHintItems> preview_{};
    QPixmap background_;
    bool closedByTitleBar_ = false;
};

}  // namespace kvr
