// A calculator menu: add, subtract, multiply, divide, average or take a percentage of the
// numbers typed, again and again until the user chooses to exit.
#include "console/console.hpp"

#include <cstdio>
#include <limits>

int main()
{
    // An answer that is not a number drops the entry and brings the menu back; the end of the
    // input ends the program as the exit entry does.
    console::use_menu_policy();
    try {
        while (true) {
            std::printf("\nWhich operation do you want to carry out?\n"
                        "Enter 1 for addition\n"
                        " 2 for subtraction\n"
                        " 3 for multiplication\n"
                        " 4 for division\n"
                        " 5 for average\n"
                        " 6 for percentage \n"
                        "7 to exit\n"
                        "Enter here: ");
            try {
                const int operation = console::read_int();
                if (operation == 7) {
                    break;
                }
                if (operation == 1) {
                    float sum = 0;
                    std::printf("How many Numbers to add?\nEnter Here :");
                    const int len = console::read_int();
                    for (int i = 0; i < len; i++) {
                        std::printf("Enter number %d: ", i + 1);
                        const float num = console::read_real();
                        sum = num + sum;
                    }
                    std::printf("sum is %f", sum);
                } else if (operation == 2) {
                    std::printf("How many Numbers to subtract?\nEnter Here :");
                    const int len = console::read_int();
                    std::printf("Enter number 1: ");
                    const int first = console::read_int();
                    float sub = static_cast<float>(first);
                    for (int i = 1; i < len; i++) {
                        std::printf("Enter number %d: ", i + 1);
                        const float num = console::read_real();
                        sub = sub - num;
                    }
                    std::printf("Result after subtracting is %f.", sub);
                } else if (operation == 3) {
                    std::printf("How many Numbers to take product of?\nEnter Here :");
                    const int len = console::read_int();
                    float prod = 1;
                    for (int i = 0; i < len; i++) {
                        std::printf("Enter number %d: ", i + 1);
                        const float num = console::read_real();
                        prod = num * prod;
                    }
                    std::printf("Product is %f.", prod);
                } else if (operation == 4) {
                    std::printf("Enter dividend: ");
                    const int div = console::read_int();
                    std::printf("Enter divisor: ");
                    const int divs = console::read_int();
                    // Neither quotient exists, and forming either would stop the program.
                    if (divs == 0) {
                        std::printf("Division by 0 is not possible\n");
                    } else if (div == std::numeric_limits<int>::min() && divs == -1) {
                        std::printf(
                            "Quotient of %d by %d is beyond the integer range\n", div, divs);
                    } else {
                        std::printf("Quotient is %d and remainder is %d\n", div / divs, div % divs);
                    }
                } else if (operation == 5) {
                    std::printf("How many Numbers to average?\nEnter Here :");
                    const int len = console::read_int();
                    float sum = 0;
                    for (int i = 0; i < len; i++) {
                        std::printf("Enter number %d: ", i + 1);
                        const float num = console::read_real();
                        sum = num + sum;
                    }
                    // No numbers give 0 divided by 0, which is not a number, printed as such.
                    std::printf("Average is %f", sum / static_cast<float>(len));
                } else if (operation == 6) {
                    std::puts("Enter number and what percentage of it is to be calculated.");
                    std::printf("Enter number: ");
                    const float n = console::read_real();
                    std::printf("Enter what percentage of it is to be calculated: ");
                    const float p = console::read_real();
                    const float percent = p * (n / 100);
                    std::printf("%f percentage of %f is %f", p, n, percent);
                }
            } catch (const console::invalid_answer&) {
                // The answer has been reported on standard error; this entry is dropped.
            }
            std::printf("\n");
        }
    } catch (const console::end_of_input&) {
        // No further choice can come: end as on the exit entry.
    }
    std::puts("Abort!");
}
