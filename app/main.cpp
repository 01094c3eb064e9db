#include <cstdio>

int main() {
    std::puts("Morbela: the window is not built yet.");
    return 0;
}
