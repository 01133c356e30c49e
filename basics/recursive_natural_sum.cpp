// Reads a natural number n and prints the sum 1 + 2 + ... + n, worked out by a recursive
// function.
#include "console/console.hpp"

#include <cstdio>

// Up to this n, sum counts down one number per call.
constexpr int count_down_limit = 1000;

// n + (n - 1) + ... + 1, for n of 0 or more, in 32-bit arithmetic that wraps around above
// n = 65535.
//
// Counting down one number per call would take n + 1 calls, more than the stack holds for n in
// the millions. So above count_down_limit an even n halves instead: its even terms are twice
// 1 + ... + n/2, and its odd terms add up to (n/2)². Then no n needs as many as 1050 calls,
// and as both steps wrap around alike, the result is the one counting down would give.
int sum(int n)
{
    if (n == 0) {
        return 0;
    }
    if (n > count_down_limit && n % 2 == 0) {
        const int half = n / 2;
        return 2 * sum(half) + half * half;
    }
    return sum(n - 1) + n;
}

int main()
{
    std::printf("Enter a positive natural number: ");
    const int number = console::read_int();
    // Counting down from a negative number would never reach 0.
    if (number < 0) {
        std::printf("%d is not a natural number\n", number);
        return 0;
    }
    const int result = sum(number);
    std::printf("sum=%d\n", result);
}
