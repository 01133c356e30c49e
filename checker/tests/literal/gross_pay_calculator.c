/* The literal build of gross_pay_calculator, written from its description. */
#include <stdio.h>

/* Adds two allowances to a basic salary, at rates set by its band. A limit belongs to the band
   below it: 10000 gives 10000 + 2000 + 8000 = 20000. */
int main(void)
{
    float basic, DA, HRA;

    printf("Enter Basic Salary: ");
    scanf("%f", &basic);
    if (basic <= 10000.0f) {
        DA = basic * 0.8;
        HRA = basic * 0.2;
    } else if (basic <= 20000.0f) {
        DA = basic * 0.9;
        HRA = basic * 0.25f;
    } else {
        DA = basic * 0.95;
        HRA = basic * 0.3;
    }
    printf("Gross Salary is %f\n", basic + HRA + DA);
    return 0;
}
