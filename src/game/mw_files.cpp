// Next, Open, Save, continuing a saved game, the solved sequence, the clock, erasing times.
#include "game/main_window.h"

namespace kvr {

void MainWindow::mnuSudokuNext_Click() {}
void MainWindow::mnuSudokuOpen_Click() {}
void MainWindow::mnuSudokuSave_Click() {}
void MainWindow::ContinueLastBusy(bool& continued) { continued = false; }
void MainWindow::ZetOpgelost() {}
void MainWindow::mnuEraseSudokuTime_Click() {}
void MainWindow::mnuEraseLevelTime_Click() {}
void MainWindow::mnuEraseAllTime_Click() {}

}  // namespace kvr
