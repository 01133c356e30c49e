/* A gross salary: the basic salary and two allowances at the rates of its slab. */
#include <stdio.h>

int main(void)
{
    float basic, DA, HRA;
    printf("Enter Basic Salary: ");
    if (scanf("%f", &basic) != 1)
        return 0;
    if (basic <= 10000.0f) {
        DA = (float)(basic * 0.8);
        HRA = (float)(basic * 0.2);
    } else if (basic <= 20000.0f) {
        DA = (float)(basic * 0.9);
        HRA = basic * 0.25f;
    } else {
        DA = (float)(basic * 0.95);
        HRA = (float)(basic * 0.3);
    }
    float gross = basic + HRA;
    gross = gross + DA;
    printf("Gross Salary is %f\n", (double)gross);
    return 0;
}
