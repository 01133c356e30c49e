// Merges two fixed arrays, each sorted ascending, into one sorted array and prints it.
#include <array>
#include <cstdio>

int main()
{
    constexpr std::array A = {34, 44, 51, 62};
    constexpr std::array B = {11, 29, 57, 66, 71};
    // The last index of A and of B, not their counts.
    constexpr int maxA = 3;
    constexpr int maxB = 4;
    std::array<int, maxA + maxB + 2> C{};
    int i = 0;
    int j = 0;
    int k = 0;

    // On equal elements the one from A goes first.
    while (i <= maxA && j <= maxB) {
        if (A[i] > B[j]) {
            C[k] = B[j];
            j++;
        } else {
            C[k] = A[i];
            i++;
        }
        k++;
    }
    while (i <= maxA) {
        C[k] = A[i];
        i++;
        k++;
    }
    while (j <= maxB) {
        C[k] = B[j];
        j++;
        k++;
    }

    for (k = 0; k <= 8; k++) {
        std::printf("%d ,", C[k]);
    }
    std::printf("\n");
}
