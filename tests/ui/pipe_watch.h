#pragma once
// A named pipe in place of a file, and a watch on it that keeps a test from hanging when
// the code under test opens the pipe and waits on it.
#include <QFile>
#include <QString>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvrtest {

// Watches a pipe while the code under test runs: code that opens the pipe and waits on it
// would hang for ever, so after a grace period the watch opens the other end, which lets
// such an open return, and remembers that it had to.
class PipeWatch {
public:
    explicit PipeWatch(const QString& path) : path_(path.toLocal8Bit()) {
        thread_ = std::thread([this] {
            const auto grace = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            while (!done_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                if (std::chrono::steady_clock::now() < grace) continue;
                // A reader waiting in open() is let through by a writer, and a writer by a reader.
                int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    released_ = true;
                    ::close(fd);
                }
                fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK);
                if (fd >= 0) {
                    char buf[4096];
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    if (::read(fd, buf, sizeof buf) > 0) released_ = true;
                    ::close(fd);
                }
            }
        });
    }
    ~PipeWatch() { stop(); }
    // True when something was waiting on the pipe.
    bool stop() {
        done_ = true;
        if (thread_.joinable()) thread_.join();
        return released_;
    }

private:
    QByteArray path_;
    std::atomic<bool> done_{false}, released_{false};
    std::thread thread_;
};

// A named pipe at `path`, in place of whatever stood there.
inline void makePipe(const QString& path) {
    QFile::remove(path);
    QVERIFY(::mkfifo(path.toLocal8Bit().constData(), 0600) == 0);
}

}  // namespace kvrtest
