#pragma once
// How a long run reaches the outside world: a yield hook (the application lets
// pending events run, time-sliced; tests pass nothing) and a halt predicate.
#include <functional>

namespace kvr {

struct RunHooks {
    std::function<void()> yield;
    void doYield() const {
        if (yield) yield();
    }
};

}  // namespace kvr
