// Sorts a fixed array of 12 integers into ascending order by selection sort and prints it.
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
    std::array<int, 12> array0 = {34, 22, 33, 11, 76, 91, 3, 43, 1, 44, 0, 41};
    constexpr int n = 12;

    // Each pass finds the smallest value from i on, the first of equals, and exchanges it into
    // place at i, also when it already stands there.
    for (int i = 0; i < n - 1; i++) {
        int min = array0[i];
        int pos = i;
        for (int j = i + 1; j < n; j++) {
            if (array0[j] < min) {
                min = array0[j];
                pos = j;
            }
        }
        const int temp = array0[i];
        array0[i] = array0[pos];
        array0[pos] = temp;
    }

    print_array(n, array0);
}
