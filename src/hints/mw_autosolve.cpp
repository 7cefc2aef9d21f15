// Solution, Autosolve, Scan and Stop.
#include "game/main_window.h"

namespace kvr {

void MainWindow::mnuSolveSolution_Click() {}
void MainWindow::mnuSolveAutoSolve_Click() {}
void MainWindow::mnuSolveScan_Click() {}
void MainWindow::mnuSolveStop_Click() {}

}  // namespace kvr
