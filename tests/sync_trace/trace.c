/* Stand-ins for the C library's fsync, fdatasync, rename, renameat, unlink, unlinkat and
 * remove in the trace driver. The driver exports them, so every call of these functions in
 * the process - the program's own and the C++ library's - comes here first: each is written
 * to the trace as one line (the call, then its paths, tab-separated; a descriptor as the path
 * it stands for) before it goes on to the C library. Nothing is written while traceLog < 0. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int traceLog = -1;

static void fdPath(int fd, char* out, size_t size) {
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, out, size - 1);
    out[n > 0 ? n : 0] = '\0';
}

/* The path `path` names relative to the folder `dirfd` stands for. */
static void atPath(int dirfd, const char* path, char* out, size_t size) {
    if (path[0] == '/' || dirfd == AT_FDCWD) {
        snprintf(out, size, "%s", path);
        return;
    }
    fdPath(dirfd, out, size);
    const size_t dir = strlen(out), name = strlen(path);
    if (dir + 1 + name >= size) return;
    out[dir] = '/';
    memcpy(out + dir + 1, path, name + 1);
}

static void logCall(const char* call, const char* a, const char* b) {
    if (traceLog < 0) return;
    char line[8300];
    const int n = b ? snprintf(line, sizeof line, "%s\t%s\t%s\n", call, a, b) : snprintf(line, sizeof line, "%s\t%s\n", call, a);
    if (n > 0 && (size_t)n < sizeof line) write(traceLog, line, (size_t)n);
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

int fsync(int fd) {
    char p[4096];
    fdPath(fd, p, sizeof p);
    logCall("fsync", p, NULL);
    return NEXT(fsync)(fd);
}

int fdatasync(int fd) {
    char p[4096];
    fdPath(fd, p, sizeof p);
    logCall("fsync", p, NULL);
    return NEXT(fdatasync)(fd);
}

int rename(const char* from, const char* to) {
    logCall("rename", from, to);
    return NEXT(rename)(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    char a[4096], b[4096];
    atPath(fromDir, from, a, sizeof a);
    atPath(toDir, to, b, sizeof b);
    logCall("rename", a, b);
    return NEXT(renameat)(fromDir, from, toDir, to);
}

int unlink(const char* path) {
    logCall("remove", path, NULL);
    return NEXT(unlink)(path);
}

int unlinkat(int dir, const char* path, int flags) {
    char p[4096];
    atPath(dir, path, p, sizeof p);
    logCall("remove", p, NULL);
    return NEXT(unlinkat)(dir, path, flags);
}

int remove(const char* path) {
    logCall("remove", path, NULL);
    return NEXT(remove)(path);
}
