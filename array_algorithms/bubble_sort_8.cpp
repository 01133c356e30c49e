// Sorts the first 8 values of a fixed array into ascending order by bubble sort, every pass
// over all of them, and prints them.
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
    std::array<int, 10> array0 = {34, 22, 33, 11, 76, 91, 3, 43, 0, 0};
    constexpr int n = 8;

    // n passes, each comparing all n - 1 neighbouring pairs, also those already in place.
    for (int i = 0; i < n; i++) {
        for (int j = 0; j < n - 1; j++) {
            if (array0[j] > array0[j + 1]) {
                const int temp = array0[j];
                array0[j] = array0[j + 1];
                array0[j + 1] = temp;
            }
        }
    }

    print_array(n, array0);
}
