#pragma once
// The generator window ("KVR Sudoku 2 - Generator"): tick the levels wanted, Generate
// Sudokus until Halt Generator, and see how many sudokus each level's collection holds.
// A thin dialog over GeneratorRun.
//
// Created at its first opening and kept: Exit only hides it (refused while a run goes
// on), so the ticks survive; closing it any other way is always refused.
#include <QDialog>
#include <array>
#include <memory>

#include "generator/model/generator_run.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

namespace kvr {

class UiServices;

class GeneratorWindow : public QDialog {
    Q_OBJECT
public:
    GeneratorWindow(UiServices& ui, const QString& dataFolder, QWidget* parent = nullptr);
    ~GeneratorWindow() override;

    GeneratorRun& run() { return run_; }
    // The random source of the next run (tests and benchmarks give a seeded one);
    // by default each run takes a fresh one seeded from the clock.
    void setRandomForNextRun(std::unique_ptr<Random> rng) { nextRandom_ = std::move(rng); }

    void CommandGenerate_Click();
    void CommandHalt_Click();
    void ButtonExit_Click();
    void refreshCounts();

    void reject() override;  // Escape: a close request, refused

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    UiServices& ui_;
    GeneratorRun run_;
    std::unique_ptr<Random> nextRandom_;
    std::array<QCheckBox*, 9> chkLevel_{};
    std::array<QLabel*, 9> lblLevelCount_{};
    QPushButton* generate_ = nullptr;
    QPushButton* halt_ = nullptr;
    QPushButton* exit_ = nullptr;
    QTimer* timer_ = nullptr;
};

}  // namespace kvr
