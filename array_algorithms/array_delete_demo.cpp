// Deletes the third element of a fixed array and prints the array.
#include <array>
#include <cstdio>

int main()
{
    std::array<int, 10> array = {1, 22, 33, 65, 22, 54, 0, 0, 0, 0};
    int count = 6;
    constexpr int position = 2;

    // Each element behind the position moves one place down; the old last element stays
    // behind the new count.
    for (int i = position; i < count - 1; i++) {
        array[i] = array[i + 1];
    }
    count--;

    std::puts("Array after deletion is: ");
    for (int i = 0; i < count; i++) {
        std::printf("%d, ", array[i]);
    }
    std::printf("\n");
}
