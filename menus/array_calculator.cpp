// A calculator that carries out one operation and ends: it adds, subtracts, multiplies or
// averages numbers gathered into an array on the heap, or divides, or takes a percentage.
#include "console/console.hpp"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <span>

// The sum of the numbers, added in order.
float return_sum(std::span<const float> nums)
{
    float sum = 0;
    for (std::size_t i = 0; i < nums.size(); i++) {
        sum = sum + nums[i];
    }
    return sum;
}

// The first number minus every later one, in order; there must be a first number.
float return_sub(std::span<const float> nums)
{
    float init = nums[0];
    for (std::size_t i = 1; i < nums.size(); i++) {
        init = init - nums[i];
    }
    return init;
}

// The product of the numbers, multiplied in order.
float return_prod(std::span<const float> nums)
{
    float prod = 1;
    for (std::size_t i = 0; i < nums.size(); i++) {
        prod = prod * nums[i];
    }
    return prod;
}

// p percent of n.
float percentage(float p, float n)
{
    const float percent = (n / 100) * p;
    return percent;
}

int main()
{
    std::printf("Which operation do you want to carry out?\n"
                "Enter 1 for addition\n"
                " 2 for subtraction\n"
                " 3 for multiplication\n"
                " 4 for division\n"
                " 5 for average\n"
                " 6 for percentage \n"
                "Enter here: ");
    const int operation = console::read_int();

    if (operation == 4) {
        std::printf("Enter dividend: ");
        const int div = console::read_int();
        std::printf("Enter divisor: ");
        const int divs = console::read_int();
        // Neither quotient exists, and forming either would stop the program.
        if (divs == 0) {
            std::printf("Division by 0 is not possible\n");
        } else if (div == std::numeric_limits<int>::min() && divs == -1) {
            std::printf("Quotient of %d by %d is beyond the integer range\n", div, divs);
        } else {
            std::printf("Quotient is %d and remainder is %d\n", div / divs, div % divs);
        }
        return 0;
    }
    if (operation == 6) {
        std::puts("Enter number and what percentage of it is to be calculated.");
        std::printf("Enter number: ");
        const float n = console::read_real();
        std::printf("Enter what percentage of it is to be calculated: ");
        const float p = console::read_real();
        std::printf("%f percentage of %f is %f", n, p, percentage(p, n));
        return 0;
    }

    // The other operations work on a count of numbers; any other choice ends the program here.
    if (operation == 1) {
        std::printf("How many Numbers to add?\nEnter Here :");
    } else if (operation == 2) {
        std::printf("How many Numbers to subtract?\nEnter Here :");
    } else if (operation == 3) {
        std::printf("How many Numbers to take product of?\nEnter Here :");
    } else if (operation == 5) {
        std::printf("How many Numbers to average?\nEnter Here :");
    } else {
        return 0;
    }
    const int len = console::read_int();

    // The numbers go into one zero-filled block on the heap; a count of 0 or less needs none.
    const std::size_t count = len > 0 ? static_cast<std::size_t>(len) : 0;
    float* nums = nullptr;
    if (count > 0) {
        nums = static_cast<float*>(std::calloc(count, sizeof(float)));
        if (nums == nullptr) {
            std::puts("Out of memory");
            return 0;
        }
    }
    for (int i = 0; i < len; i++) {
        std::printf("Enter Number %d: ", i + 1);
        const float value = console::read_real();
        nums[i] = value;
    }

    const std::span<const float> numbers(nums, count);
    if (operation == 1) {
        std::printf("sum is %f", return_sum(numbers));
    } else if (operation == 2) {
        if (count == 0) {
            std::printf("No numbers to subtract\n");
        } else {
            std::printf("Result after subtracting is %f.", return_sub(numbers));
        }
    } else if (operation == 3) {
        std::printf("Product is %f.", return_prod(numbers));
    } else {
        // No numbers give 0 divided by 0, which is not a number, printed as such.
        std::printf("Average is %f", return_sum(numbers) / static_cast<float>(len));
    }
    // The block has served until the end of the program; it goes back before main returns.
    std::free(nums);
}
