// Compile-time check that the three boards offer the board contract.
#include "core/board.h"
#include "core/check_board.h"
#include "core/gen_board.h"
#include "core/main_board.h"

static_assert(kvr::SolverBoard<kvr::MainBoard>);
static_assert(kvr::SolverBoard<kvr::CheckBoard>);
static_assert(kvr::SolverBoard<kvr::GenBoard>);
