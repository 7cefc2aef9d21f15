// Play on the board: the mouse on candidates, cells, digit buttons, palette, indicators and links; pencilmark modes, wells; Undo, Redo, Restart, Reset Cell.
#include "game/main_window.h"

namespace kvr {

void MainWindow::mnuSolveRestart_Click() {}
void MainWindow::mnuSolveUndo_Click() {}
void MainWindow::mnuSolveRedo_Click() {}
void MainWindow::mnuSolveResetCell_Click() {}
void MainWindow::mnuPencilmarksMode_Click(int) {}
void MainWindow::mnuPencilmarksOff_Click() {}
void MainWindow::mnuPencilmarksDimmed_Click() {}
void MainWindow::mnuOptionsWells_Click() {}

}  // namespace kvr
