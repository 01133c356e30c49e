// A menu of two recursive tools: the factorial of a number and the Fibonacci series up to a
// number of terms, again and again until the user chooses to exit.
#include "console/console.hpp"

#include <cstdio>

// The running terms of the series: the term before last, the last term printed and the term
// just computed. They live outside the calls of fibonacci, so that each call carries on from
// where the one before it stopped.
int n1 = 0;
int n2 = 1;
int n3 = 0;

// n! in 32-bit arithmetic that wraps around, for n of 0 or more.
int factorial(int n)
{
    if (n == 0) {
        return 1;
    }
    // 34! holds the factor 2 thirty-two times (17 + 8 + 4 + 2 + 1), so it is a multiple of
    // 2^32 and wraps around to 0, and so does every factorial above it, of which it is a
    // factor. Stopping here gives that same 0 and keeps the recursion at most 34 calls deep.
    if (n >= 34) {
        return 0;
    }
    return n * factorial(n - 1);
}

// Prints the next n terms of the series, each followed by a space. A call per term would go
// as many calls deep as there are terms, which a long series would not survive; instead the
// terms are printed in two halves, each by a call of its own, so that the recursion is never
// more than 32 calls deep. As the running terms live outside the calls, every half carries on
// from the term the half before it printed last, and the series comes out the same.
void fibonacci(int n)
{
    if (n <= 0) {
        return;
    }
    if (n == 1) {
        n3 = n1 + n2;
        n1 = n2;
        n2 = n3;
        std::printf("%d ", n3);
        return;
    }
    fibonacci(n / 2);
    fibonacci(n - n / 2);
}

int main()
{
    // An answer that is not a number drops the entry and brings the menu back; the end of the
    // input ends the program as the exit entry does.
    console::use_menu_policy();
    try {
        while (true) {
            std::printf("Enter \n"
                        " 1 to calc factorial of a number \n"
                        " 2 to print fibonacci series upto N terms\n"
                        " 3 to exit\n"
                        " Enter here: ");
            try {
                const int choice = console::read_int();
                if (choice == 3) {
                    break;
                }
                if (choice == 1) {
                    std::printf("Enter number: ");
                    const int num = console::read_int();
                    // The recursion would never reach 0 from a negative number.
                    if (num < 0) {
                        std::printf("Factorial of %d does not exist\n", num);
                    } else {
                        std::printf("Factorial is %d\n", factorial(num));
                    }
                } else if (choice == 2) {
                    std::printf("Enter N: ");
                    const int n = console::read_int();
                    std::printf("Fibonacci series upto %d terms is \n", n);
                    n1 = 0;
                    n2 = 1;
                    std::printf("0 1 ");
                    // The two terms above are all there is up to 2 terms; n - 2 is only
                    // formed above that, where it cannot wrap around.
                    if (n > 2) {
                        fibonacci(n - 2);
                    }
                }
            } catch (const console::invalid_answer&) {
                // The answer has been reported on standard error; this entry is dropped.
            }
        }
    } catch (const console::end_of_input&) {
        // No further choice can come: end as on the exit entry.
    }
    std::printf("exiting!!!");
}
