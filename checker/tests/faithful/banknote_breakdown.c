/* An amount paid out in banknotes, the largest that still fits first. */
#include <stdio.h>

int main(void)
{
    static const int notes[] = {2000, 500, 200, 100, 50, 20, 10, 5, 2, 1};
    int n;
    printf("Enter amount: ");
    if (scanf("%d", &n) != 1)
        return 0;
    if (n < 0) {
        puts("No notes for that");
        return 0;
    }
    for (const int *note = notes; n != 0; note++)
        if (n >= *note) {
            printf("%d %d notes\n", n / *note, *note);
            n %= *note;
        }
    return 0;
}
