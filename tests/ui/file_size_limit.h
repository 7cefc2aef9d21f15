#pragma once
// A file size limit for this process, standing in for a full disk.
#include <csignal>
#include <sys/resource.h>

namespace kvrtest {

// Files of this process cannot grow beyond `bytes` while it lives; a write past that end
// fails (as on a full disk) instead of ending the program.
struct FileSizeLimit {
    rlimit before{};
    void (*handler)(int) = nullptr;
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before);
        handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit now = before;
        now.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &now);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, handler);
    }
};

}  // namespace kvrtest
