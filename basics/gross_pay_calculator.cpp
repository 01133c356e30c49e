// Reads a basic salary and prints the gross salary: the basic salary with a dearness allowance
// and a house rent allowance added, at rates that depend on the salary's slab.
#include "console/console.hpp"

#include <cstdio>

int main()
{
    std::printf("Enter Basic Salary: ");
    const float basic = console::read_real();

    // Each allowance is worked out in double precision and stored as a float. The rate 0.25 is
    // a float: multiplying by a quarter is exact, so it gives the same.
    float DA = 0;
    float HRA = 0;
    if (basic <= 10000.0f) {
        DA = static_cast<float>(basic * 0.8);
        HRA = static_cast<float>(basic * 0.2);
    } else if (basic <= 20000.0f) {
        DA = static_cast<float>(basic * 0.9);
        HRA = basic * 0.25f;
    } else {
        DA = static_cast<float>(basic * 0.95);
        HRA = static_cast<float>(basic * 0.3);
    }
    const float gross = (basic + HRA) + DA;
    std::printf("Gross Salary is %f\n", static_cast<double>(gross));
}
