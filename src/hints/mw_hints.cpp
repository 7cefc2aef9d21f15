// Hint and Show Me.
#include "game/main_window.h"

namespace kvr {

void MainWindow::mnuSolveHint_Click() {}
void MainWindow::mnuSolveShowMe_Click() {}

}  // namespace kvr
