#pragma once
// Positions from the shared puzzle lists at which a given technique is the first step
// of the index ladder that finds something: the steps before it are exhausted there.
#include <string>
#include <vector>

#include "board_fixture.h"
#include "puzzle_files.h"
#include "solver/ladder.h"

namespace kvrtest {

struct Stop {
    std::string puzzle;
    Position position;
};

// Up to `wanted` positions (one per puzzle) where the technique of `index` is next;
// `basicOnly` climbs only singles, intersections and subsets before it.
inline std::vector<Stop> stopsAt(const char* file, int index, size_t wanted, bool basicOnly = false) {
    std::vector<Stop> stops;
    for (const auto& line : readPuzzles(file)) {
        kvr::MainBoard b;
        load(b, Position::fromGivens(line.puzzle));
        for (int guard = 0; guard < 400; ++guard) {
            bool reached = false, any = false;
            kvr::climb<kvr::MainBoard>(kvr::LadderOrder::Index, nullptr, nullptr, [&](const kvr::Rung<kvr::MainBoard>& r) {
                if (r.index == index) {
                    // Only a position where the technique finds something counts.
                    kvr::MainBoard probe = b;
                    probe.HintMode = true;
                    reached = r.fn(probe).found;
                    return true;
                }
                if (basicOnly && r.index > 7) return false;
                any = r.fn(b).found;
                return any;
            });
            if (reached) {
                stops.push_back({line.puzzle, Position{valuesOf(b), masksOf(b)}});
                break;
            }
            if (!any) break;
        }
        if (stops.size() >= wanted) break;
    }
    return stops;
}

}  // namespace kvrtest
