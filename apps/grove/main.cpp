// The Grove app: reads the flags, makes the World, picks the backends and runs the frame loop.
#include <cstdio>

int main() {
    std::puts("grove");
    return 0;
}
