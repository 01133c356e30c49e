/* The literal build of quadratic_root_kind, written from its description. */
#include <stdio.h>

/* Reads three coefficients and tells the kind of roots from the sign of the discriminant. */
int main(void)
{
    int a, b, c, d;

    printf("Enter value of a: ");
    scanf("%d", &a);
    printf("Enter value of b: ");
    scanf("%d", &b);
    printf("Enter value of c: ");
    scanf("%d", &c);
    /* For 1, -3 and 2 this is 9 - 8 = 1, so the roots are distinct. */
    d = b * b - 4 * (a * c);
    if (d > 0)
        printf("Roots are distinct");
    else if (d == 0)
        printf("Roots are equal");
    else
        printf("Roots are imaginary");
    printf("\n");
    return 0;
}
