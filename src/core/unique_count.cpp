/*
 * Counts completions of a grid up to a limit by depth-first search over copied nodes. start places
 * the givens into a root Node. search then runs propagate to a fixed point of naked and hidden
 * singles, branches on the open cell with the fewest candidates, and recurses on a fresh copy per
 * candidate digit. The single-cell queue and its length qn_ are Counter members shared by all
 * recursion levels, so each branch clears qn_ before and after; found and halted carry the outcome
 * back to countSolutions.
 */
#include "core/unique_count.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/geometry.h"

namespace kvr {

namespace {

// A complete search state, copied at each branch, so backtracking is simply dropping the copy;
// open counts the cells whose val is still 0.
struct Node {
    uint16_t cand[81];
    uint8_t val[81];
    int open;
};

class Counter {
public:
    Counter(int limit, uint8_t* solution, const RunHooks* hooks, const bool* halt)
        : limit_(limit), solution_(solution), hooks_(hooks), halt_(halt) {}

    int found = 0;
    bool halted = false;

    // Places d in c and strikes it from the peers; false on a contradiction.
    bool place(Node& g, int c, int d) {
        const uint16_t bit = uint16_t(1u << (d - 1));
        // Fails when d has already been struck from c, for instance when two cells of one house
        // were both queued as the same single.
        if (!(g.cand[c] & bit)) return false;
        g.val[c] = uint8_t(d);
        g.cand[c] = 0;
        --g.open;
        for (int8_t p : Peers[c]) {
            uint16_t m = g.cand[p];
            if (!(m & bit)) continue;
            m &= uint16_t(~bit);
            g.cand[p] = m;
            if (m == 0) return false;
            // m is nonzero here, so m & (m - 1) == 0 means exactly one candidate is left; the peer
            // is queued as a naked single, possibly more than once.
            if (!(m & (m - 1))) queue_[qn_++] = p;
        }
        return true;
    }

    bool propagate(Node& g) {
        for (;;) {
            while (qn_ > 0) {
                const int c = queue_[--qn_];
                // A cell queued twice, or filled by a hidden single after it was queued, already
                // holds its value.
                if (g.val[c]) continue;
                const uint16_t m = g.cand[c];
                // Masks only shrink after queuing, so this mask holds at most one bit. A later
                // strike may have removed that bit, which is a contradiction.
                if (m == 0 || !place(g, c, std::countr_zero(unsigned(m)) + 1)) return false;
            }
            bool placed = false;
            for (const auto& house : HouseCells) {
                unsigned once = 0, twice = 0, filled = 0;
                for (int8_t c : house) {
                    const unsigned m = g.cand[c];
                    // twice gathers digits seen in two or more cells, so once & ~twice is the set
                    // of digits with exactly one place: masks 011 and 010 give once 011, twice
                    // 010, single 001.
                    twice |= once & m;
                    once |= m;
                    if (g.val[c]) filled |= 1u << (g.val[c] - 1);
                }
                // Filled cells have mask 0, so their digits enter through filled; 511 means all
                // nine digits.
                if ((once | filled) != 511u) return false;  // a digit without a place
                for (unsigned single = once & ~twice; single; single &= single - 1) {
                    // The lowest set bit of single, taken by two's complement.
                    const unsigned bit = single & (0u - single);
                    // An earlier single of this pass may have filled the only cell for this digit.
                    // The loop then finds no cell, and the 511 test fails on the next pass.
                    for (int8_t c : house)
                        if (g.cand[c] & bit) {
                            if (!place(g, c, std::countr_zero(bit) + 1)) return false;
                            placed = true;
                            break;
                        }
                }
            }
            // Returns only after a full pass over the houses placed nothing and no naked single is
            // waiting.
            if (!placed && qn_ == 0) return true;
        }
    }

    void search(Node& g) {
        // The yield comes before the halt poll, once per node.
        if (hooks_) hooks_->doYield();
        if (halt_ && *halt_) {
            halted = true;
            return;
        }
        if (!propagate(g)) {
            // A failed propagate can leave entries queued; they belong to the dead node.
            qn_ = 0;
            return;
        }
        if (g.open == 0) {
            // Only the first solution is copied out; later ones just raise found.
            if (++found == 1 && solution_) std::memcpy(solution_, g.val, 81);
            return;
        }
        // 10 exceeds any candidate count. Propagation leaves no open cell with one candidate,
        // since each such cell is queued and filled, so 2 is the least possible and ends the scan.
        int best = -1, bestCount = 10;
        for (int c = 0; c < 81; ++c) {
            if (g.val[c]) continue;
            const int k = std::popcount(unsigned(g.cand[c]));
            if (k < bestCount) {
                bestCount = k;
                best = c;
                if (k == 2) break;
            }
        }
        // Tries the candidates of best in ascending digit order, each on its own copy h, so g
        // stays intact for the next one.
        for (unsigned m = g.cand[best]; m; m &= m - 1) {
            Node h = g;
            qn_ = 0;
            if (place(h, best, std::countr_zero(m) + 1)) search(h);
            qn_ = 0;
            // With limit 2 the search ends at the second solution; a halt unwinds every level at
            // once.
            if (found >= limit_ || halted) return;
        }
    }

    bool start(Node& g, const uint8_t* values) {
        // Every cell starts with all nine candidates; place then strikes each given from its peers
        // in cell order.
        std::fill(std::begin(g.cand), std::end(g.cand), uint16_t(511));
        std::memset(g.val, 0, sizeof g.val);
        g.open = 81;
        qn_ = 0;
        for (int c = 0; c < 81; ++c) {
            const int v = values[c];
            if (v == 0) continue;
            // place also returns false when striking v empties an open peer, so such grids count 0
            // as well.
            if (v > 9 || !place(g, c, v)) return false;  // a given its houses already hold
        }
        // A cell left without candidates by the givens alone is a contradiction too.
        for (int c = 0; c < 81; ++c)
            if (!g.val[c] && !g.cand[c]) return false;
        return true;
    }

private:
    int limit_;
    uint8_t* solution_;
    const RunHooks* hooks_;
    const bool* halt_;
    int8_t queue_[81 * 20];
    int qn_ = 0;
};

}  // namespace

int countSolutions(const uint8_t* values, int limit, uint8_t* solution, const RunHooks* hooks, const bool* halt) {
    // A limit below 1 is raised to 1, so at least one solution is sought.
    Counter counter(limit < 1 ? 1 : limit, solution, hooks, halt);
    Node root;
    if (!counter.start(root, values)) return 0;
    counter.search(root);
    // A halt outranks any count reached.
    if (counter.halted) return -1;
    return counter.found;
}

}  // namespace kvr
