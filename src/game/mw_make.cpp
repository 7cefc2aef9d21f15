// Making a sudoku and validating it.
#include "game/main_window.h"

namespace kvr {

void MainWindow::mnuSudokuMake_Click() {}
void MainWindow::mnuSudokuValidate_Click() {}

}  // namespace kvr
