// Inserts 25 as the third element of a fixed array and prints the array.
#include <array>
#include <cstdio>

int main()
{
    std::array<int, 10> array = {1, 22, 33, 65, 22, 54, 0, 0, 0, 0};
    int count = 6;
    constexpr int position = 2;
    constexpr int value = 25;

    // From the back, each element from the position on moves one place up.
    for (int i = count - 1; i >= position; i--) {
        array[i + 1] = array[i];
    }
    array[position] = value;
    count++;

    std::puts("Array after deletion is: ");
    for (int i = 0; i < count; i++) {
        std::printf("%d, ", array[i]);
    }
    std::printf("\n");
}
