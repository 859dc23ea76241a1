#include <cstdio>

int main() {
    std::puts("Ball Sort");
    return 0;
}
