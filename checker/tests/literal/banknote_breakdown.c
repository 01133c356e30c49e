/* The literal build of banknote_breakdown, written from its description. */
#include <stdio.h>

/* Breaks an amount into notes, largest first. Each round of the loop prints one denomination and
   keeps the remainder for the next round, so denominations that do not fit are passed over. */
int main(void)
{
    int n;

    printf("Enter amount: ");
    scanf("%d", &n);
    while (n > 0) { /* no note fits a negative amount: it ends there too */
        /* The tests must run from large to small: 3786 gives one 2000, three 500, one 200, one 50,
           one 20, one 10, one 5 and one 1. */
        if (n >= 2000) {
            printf("%d 2000 notes\n", n / 2000);
            n = n % 2000;
        } else if (n >= 500) {
            printf("%d 500 notes\n", n / 500);
            n = n % 500;
        } else if (n >= 200) {
            printf("%d 200 notes\n", n / 200);
            n = n % 200;
        } else if (n >= 100) {
            printf("%d 100 notes\n", n / 100);
            n = n % 100;
        } else if (n >= 50) {
            printf("%d 50 notes\n", n / 50);
            n = n % 50;
        } else if (n >= 20) {
            printf("%d 20 notes\n", n / 20);
            n = n % 20;
        } else if (n >= 10) {
            printf("%d 10 notes\n", n / 10);
            n = n % 10;
        } else if (n >= 5) {
            printf("%d 5 notes\n", n / 5);
            n = n % 5;
        } else if (n >= 2) {
            printf("%d 2 notes\n", n / 2);
            n = n % 2;
        } else {
            /* Only n = 1 gets here, so n is itself the number of notes. */
            printf("%d 1 notes\n", n);
            n = 0;
        }
    }
    return 0;
}
