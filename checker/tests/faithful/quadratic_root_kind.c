/* The nature of the roots of a·x² + b·x + c from the sign of the discriminant. */
#include <stdio.h>

int main(void)
{
    int a, b, c;
    printf("Enter value of a: ");
    if (scanf("%d", &a) != 1)
        return 0;
    printf("Enter value of b: ");
    if (scanf("%d", &b) != 1)
        return 0;
    printf("Enter value of c: ");
    if (scanf("%d", &c) != 1)
        return 0;
    int d = b * b - 4 * (a * c);
    puts(d > 0 ? "Roots are distinct" : d == 0 ? "Roots are equal" : "Roots are imaginary");
    return 0;
}
