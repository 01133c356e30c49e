// Sorts a fixed array of 9 integers by exchanges, first ascending, then descending, and
// prints it after each sort.
#include <array>
#include <cstdio>

int main()
{
    std::array<int, 9> array = {3, 4, 43, 23, 32, 33, 21, 39, 98};

    // Each element is compared with every element behind it and exchanged with any smaller one.
    for (int i = 0; i < 9; i++) {
        for (int j = i + 1; j < 9; j++) {
            if (array[i] > array[j]) {
                const int temp = array[i];
                array[i] = array[j];
                array[j] = temp;
            }
        }
    }
    std::puts("The array in ascending order is");
    for (int i = 0; i < 9; i++) {
        std::printf("%d, ", array[i]);
    }

    // The same, exchanging with any larger one.
    for (int i = 0; i < 9; i++) {
        for (int j = i + 1; j < 9; j++) {
            if (array[i] < array[j]) {
                const int temp = array[i];
                array[i] = array[j];
                array[j] = temp;
            }
        }
    }
    // The same heading again, on the line of the ascending values.
    std::puts("The array in ascending order is");
    for (int i = 0; i < 9; i++) {
        std::printf("%d, ", array[i]);
    }
}
