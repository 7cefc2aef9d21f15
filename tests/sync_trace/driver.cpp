// Makes one change of the checker's level files and traces the syncs, renames and removals
// it takes (see trace.c), for a test of their order.
//
//   sync_trace <data folder> <trace file> <level>:<keep> ...
//
// <keep> holds a 1 for each record of the level's collection that stays and a 0 for each
// that goes ("4:101" drops the second of three). Exit code 0 when the change is Done.
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "checker/model/collection_store.h"

extern "C" int traceLog;

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    const kvr::CollectionStore store(argv[1]);
    kvr::CollectionEdit edit(store);
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.size() < 3 || arg[1] != ':') return 2;
        std::vector<bool> keep;
        for (char c : arg.substr(2)) keep.push_back(c == '1');
        if (!edit.keep(arg[0] - '0', keep)) return 3;
    }
    traceLog = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (traceLog < 0) return 4;
    return edit.commit() == kvr::FileChange::Result::Done ? 0 : 1;
}
