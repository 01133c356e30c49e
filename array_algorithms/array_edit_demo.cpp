// Reads five integers, inserts 15 as the second element, deletes it again and reverses the
// array, printing the array after each step.
#include "console/console.hpp"

#include <array>
#include <cstdio>
#include <span>

void traverse(int count, std::span<const int> array)
{
    for (int i = 0; i < count; i++) {
        std::printf("%d, ", array[i]);
    }
    std::printf("\n");
}

int main()
{
    // Room for the five values read and the one inserted.
    std::array<int, 10> array{};
    int count = 5;
    constexpr int position = 1;
    constexpr int value = 15;

    for (int i = 0; i < count; i++) {
        std::printf("Input element %d: ", i + 1);
        array[i] = console::read_int();
    }
    std::puts("\nInput array is ");
    traverse(count, array);

    // Insertion: from the back, each element from the position on moves one place up.
    for (int i = count - 1; i >= position; i--) {
        array[i + 1] = array[i];
    }
    array[position] = value;
    count++;
    std::puts("\nArray after inserting an element is ");
    traverse(count, array);

    // Deletion: each element behind the position moves one place down; the old last element
    // stays behind the new count.
    for (int i = position; i < count - 1; i++) {
        array[i] = array[i + 1];
    }
    count--;
    std::puts("\nArray after deletion of an element is ");
    traverse(count, array);

    // Reversal: the ends are exchanged pairwise towards the middle, which stays in place.
    for (int i = 0; i < count / 2; i++) {
        const int temp = array[i];
        array[i] = array[count - 1 - i];
        array[count - 1 - i] = temp;
    }
    std::puts("\nArray after reversing is ");
    traverse(count, array);
}
