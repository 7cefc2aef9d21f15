#pragma once
// The technique manager ("Solving Techniques Manager"): switches techniques on and
// off, makes the autosolver halt at them, and reorders the movable ones.
//
// The model holds no state of its own beyond the selected position: every click
// goes straight into the shared TechniqueSettings the drivers read.
//
//   box k = 0..39    on/off switch of technique k     (0..7 always on)
//   box k = 40..79   halt box of technique k - 40     (0..2 always halt)
//   row of technique i is drawn at Top = (Order[i] + 2) * 240 twips
//   rows 8..38 can be selected and moved; 0..7 and 39 stay where they are
#include <QDialog>
#include <array>

#include "core/technique_settings.h"

class QCheckBox;
class QLabel;
class QRadioButton;
class QPushButton;

namespace kvr {

class TechniqueManagerModel {
public:
    static constexpr int kFirstMovable = 8;
    static constexpr int kLastMovable = 38;

    explicit TechniqueManagerModel(TechniqueSettings& settings) : s_(settings) {}

    TechniqueSettings& settings() { return s_; }
    const TechniqueSettings& settings() const { return s_; }

    // The position of the selected row (8..38).
    int selectedPos() const { return selectedPos_; }
    // The technique index of the selected row.
    int selectedRow() const;

    // After the settings were read: the row of technique 8 is selected.
    void resetSelection() { selectedPos_ = s_.Order[kFirstMovable]; }

    bool boxChecked(int k) const { return k < 40 ? s_.OnOff[k] == 1 : s_.Halt[k - 40] == 1; }
    // Halt boxes of techniques 8..39 follow their switch; every other box stays enabled.
    bool boxEnabled(int k) const { return !(k >= 48 && s_.OnOff[k - 40] == 0); }
    static int rowTopTwips(int position) { return (position + 2) * 240; }

    // A click on box k that left it in state `checked`.
    void boxClicked(int k, bool checked);
    // A click on the row selector of technique i (8..38).
    void selectRow(int i);
    void moveUp();
    void moveDown();

private:
    void swapWithPosition(int target);
    TechniqueSettings& s_;
    int selectedPos_ = kFirstMovable;
};

class TechniqueManagerWindow : public QDialog {
    Q_OBJECT
public:
    explicit TechniqueManagerWindow(TechniqueSettings& settings, QWidget* parent = nullptr);

    TechniqueManagerModel& model() { return model_; }
    // Shows the settings as they now stand, with the row of technique 8 selected.
    void applySettings();
    // Puts every control in step with the model.
    void refresh();

private:
    void fitCaptions(QLabel* label1, QLabel* label2);
    void CheckInclude_Click(int k);
    void OptionOrder_Click(int i);
    void moveUpClicked();
    void moveDownClicked();

    TechniqueManagerModel model_;
    std::array<QCheckBox*, 80> checkInclude_{};
    std::array<QRadioButton*, 40> optionOrder_{};  // 8..38 only
    QPushButton* moveUpButton_ = nullptr;
    QPushButton* moveDownButton_ = nullptr;
};

}  // namespace kvr
