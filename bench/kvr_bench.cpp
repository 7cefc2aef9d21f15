// kvr-bench: speed of the core's searches and ladders (commands added per family).
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    std::fprintf(stderr, "usage: kvr-bench unique|rate-generator|rate-checker|generate ...\n");
    return 2;
}
