// Sorts a fixed array of 12 integers into ascending order by insertion sort and prints it.
#include <array>
#include <cstdio>
#include <span>

void print_array(int n, std::span<const int> arr)
{
    for (int i = 0; i < n; i++) {
        std::printf("%d, ", arr[i]);
    }
    std::printf("\n");
}

int main()
{
    std::array<int, 12> array0 = {34, 22, 33, 11, 76, 91, 3, 43, 2, 30, 1, 33};
    constexpr int n = 12;

    // Each element in turn is taken out and the larger ones before it move up one place, so an
    // element never passes an equal one.
    for (int i = 1; i < n; i++) {
        const int temp = array0[i];
        int j = i - 1;
        while (j >= 0 && array0[j] > temp) {
            array0[j + 1] = array0[j];
            j--;
        }
        array0[j + 1] = temp;
    }

    print_array(n, array0);
}
