// Looks for a typed number in a fixed array and reports every index at which it stands, then
// sorts the array ascending by an exchange sort and prints it.
#include "console/console.hpp"

#include <array>
#include <cstdio>

int main()
{
    std::array<int, 9> array = {3, 4, 43, 23, 32, 33, 21, 39, 98};

    std::printf("Enter the number to be searched: ");
    const int n = console::read_int();

    // The scan goes on after a match, so every index holding n is reported.
    int flag = 0;
    for (int i = 0; i < 9; i++) {
        if (array[i] == n) {
            std::printf("%d found in array at index %d\n", n, i);
            flag = 1;
        }
    }
    if (flag == 0) {
        std::printf("%d not found in array!\n", n);
    }

    // After pass i, position i holds the smallest of the elements from i on.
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
}
