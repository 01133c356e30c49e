// Reads a length and that many integers into an array on the heap, prints them, sorts them
// ascending by exchanges and prints them again.
#include "console/console.hpp"

#include <cstddef>
#include <cstdio>
#include <cstdlib>

int main()
{
    std::printf("Enter length of array: ");
    int len = console::read_int();

    // The length is widened with its sign, so a negative one asks for more than any memory
    // holds and gets no block. An empty block may come as a null pointer and is no failure.
    int* array = static_cast<int*>(std::calloc(static_cast<std::size_t>(len), sizeof(int)));
    if (array == nullptr && len != 0) {
        std::puts("Out of memory");
        // Go on with an empty array: no element of the missing block is read or written.
        len = 0;
    }

    for (int i = 0; i < len; i++) {
        std::printf("input value %d: ", i + 1);
        array[i] = console::read_int();
    }
    std::puts("Entered array is");
    for (int i = 0; i < len; i++) {
        std::printf("%d, ", array[i]);
    }
    std::printf("\n");

    // Each element is compared with every element behind it and exchanged with any smaller one.
    for (int i = 0; i < len; i++) {
        for (int j = i + 1; j < len; j++) {
            if (array[i] > array[j]) {
                const int temp = array[i];
                array[i] = array[j];
                array[j] = temp;
            }
        }
    }
    std::puts("Array after sorting is");
    for (int i = 0; i < len; i++) {
        std::printf("%d, ", array[i]);
    }

    std::free(array);
}
