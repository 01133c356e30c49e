// Sorts a fixed array of 9 integers into ascending order by a recursive merge sort and prints
// it.
#include <array>
#include <cstdio>
#include <span>

// Merges the sorted runs of arr from p to q and from q + 1 to r (inclusive) into one sorted run
// from p to r; on equal elements the left run's goes first.
void merge(std::span<int, 9> arr, int p, int q, int r)
{
    // mergesort only hands on ranges inside arr, which is as long as b, so a merged run always
    // fits in b.
    std::array<int, 9> b{};
    int k = 0;
    int i = p;
    int j = q + 1;
    while (i <= q && j <= r) {
        if (arr[i] > arr[j]) {
            b[k] = arr[j];
            j++;
        } else {
            b[k] = arr[i];
            i++;
        }
        k++;
    }
    while (i <= q) {
        b[k] = arr[i];
        i++;
        k++;
    }
    while (j <= r) {
        b[k] = arr[j];
        j++;
        k++;
    }
    for (i = r; i >= p; i--) {
        k--;
        arr[i] = b[k];
    }
}

// Sorts arr from p to r (inclusive) ascending; the left half gets the extra element of an odd
// range.
void mergesort(std::span<int, 9> arr, int p, int r)
{
    if (p >= r) {
        return;
    }
    const int q = (p + r) / 2;
    mergesort(arr, p, q);
    mergesort(arr, q + 1, r);
    merge(arr, p, q, r);
}

int main()
{
    std::array<int, 9> arr = {7, 10, 30, 40, 50, 6, 4, 3, 2};
    mergesort(arr, 0, 8);
    for (int i = 0; i <= 8; i++) {
        std::printf("%d ,", arr[i]);
    }
}
