// Prints addresses and values through a pointer to a whole array of five integers, to show that
// one step of it moves by the whole array, where a pointer to an element moves by one integer.
#include <array>
#include <cstdint>
#include <cstdio>

static_assert(sizeof(std::array<int, 5>) == 20, "five integers of 4 bytes, with no padding");

// The address that a pointer to a whole array would hold after count steps. It is worked out as
// a number, because it may lie past the end of every array: it is only printed, never used.
const void* advanced(const std::array<int, 5>* a, int count)
{
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(a);
    return reinterpret_cast<const void*>(start + static_cast<std::uintptr_t>(count) * sizeof *a);
}

int main()
{
    std::array<int, 5> b = {1, 2, 3, 4, 5};

    // Until it is pointed at b, a points into arrays of its own, so that its first five steps
    // stay inside them.
    std::array<std::array<int, 5>, 5> spare = {};
    std::array<int, 5>* a = spare.data();
    int i = 0;
    for (i = 0; i < 5; i++) {
        std::printf("%p i\n", static_cast<const void*>(a + i));
    }

    a = &b;
    for (i = 0; i < 5; i++) {
        std::printf("%p\n", static_cast<const void*>(&(*a)[i]));
    }
    std::printf("%p i\n", advanced(a, i));
    std::puts("'a' Over ");

    for (i = 0; i < 5; i++) {
        std::printf("%d \n", b[0] + i);
        std::printf("%p i\n", static_cast<const void*>(&b[i]));
    }
}
