// Sorts the first 9 values of a fixed array into ascending order by bubble sort, each pass
// one pair shorter than the last, and prints them.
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
    std::array<int, 10> array0 = {34, 22, 33, 11, 76, 91, 3, 43, 1, 0};
    constexpr int n = 9;

    // After pass i the i + 1 largest values stand at the end, so the next pass stops before
    // them. Equal neighbours are never exchanged.
    for (int i = 0; i < n - 1; i++) {
        for (int j = 0; j < n - i - 1; j++) {
            if (array0[j] > array0[j + 1]) {
                const int temp = array0[j];
                array0[j] = array0[j + 1];
                array0[j + 1] = temp;
            }
        }
    }

    print_array(n, array0);
}
