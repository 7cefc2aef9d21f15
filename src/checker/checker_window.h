#pragma once
// The checker window ("FormCheck"): browses the nine level collections record by record
// and checks and re-files their sudokus. A thin dialog over CheckerModel: it forwards the
// clicks and shows the model's state after each command and at every yield of a run.
//
// Created at its first opening and only hidden by Close; the title-bar close box and
// Escape never close it, and Close does nothing while a run is going. During a run every
// control but Abort (and the dump form, which the run reads) is disabled.
//
// The window keeps the size it is laid out at: the progress panel has its place kept while
// hidden, the grids' cells have one fixed size, and the texts of the panel are shortened
// when they do not fit, their record counter kept whole (the whole text is their tool tip).
#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "checker/model/checker_model.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QScrollBar;
class QPushButton;
class QWidget;

namespace kvr {

class ElidedLabel;

class CheckerWindow : public QDialog {
    Q_OBJECT
public:
    // The collections of `dataPath`; the rating ladder uses `techniques` and writes `log`.
    CheckerWindow(const QString& dataPath, const TechniqueSettings& techniques, SolveLog* log,
                  QWidget* parent = nullptr);
    ~CheckerWindow() override;

    CheckerModel& model() { return *model_; }
    // Shows the model's state in the widgets.
    void refresh();
    // The Open dialog of Open... (any existing file); the empty text when cancelled.
    std::function<QString()> chooseFile;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QPushButton* button(const char* name, const QString& caption, QWidget* parent);
    // A 9 x 9 grid of boxed labels named `name`(first) to `name`(first + 80), kept at the
    // top of its place; every cell has the one size that holds `widest`.
    QLayout* labelGrid(QLabel** cells, const QString& name, int first, const QString& caption, const QString& widest);
    void buildPanel();

    std::unique_ptr<CheckerDialogs> dialogs_;
    std::unique_ptr<CheckerModel> model_;
    std::array<QPushButton*, CheckerModel::kButtonCount> buttons_{};
    std::array<QLabel*, 81> givens_{}, solution_{};
    // Enabled exactly while no run is going: the level, filter, Close and Open buttons.
    std::vector<QWidget*> idleOnly_;
    QWidget* panel_ = nullptr;
    QProgressBar* progress1_ = nullptr;
    QProgressBar* progress2_ = nullptr;
    ElidedLabel* importProgress_ = nullptr;
    ElidedLabel* label4_ = nullptr;
    ElidedLabel* label6_ = nullptr;
    ElidedLabel* label5_ = nullptr;
    ElidedLabel* solvingLevel_ = nullptr;
    QPushButton* solve_ = nullptr;
    // The foreign side.
    QButtonGroup* mode_ = nullptr;
    QButtonGroup* dumpForm_ = nullptr;
    QGroupBox* modeFrame_ = nullptr;
    QGroupBox* layoutFrame_ = nullptr;
    enum Bar { Header, Width, Line, Length, Record, kBarCount };
    std::array<QScrollBar*, kBarCount> bars_{};
    std::array<QLabel*, kBarCount> barLabels_{};
    std::array<QLabel*, 162> bytes_{};
    QLineEdit* dump_ = nullptr;
    void buildForeignSide(QLayout* into);
    void refreshForeignSide();
};

}  // namespace kvr
