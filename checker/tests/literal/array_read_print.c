/* The literal build of array_read_print, written from its description. */
#include <stdio.h>

int main(void)
{
    int arr[10];
    int count = 5;
    int i;
    for (i = 0; i < count; i++) {
        printf("Input element %d: ", i + 1);
        scanf("%d", &arr[i]);
    }
    for (i = 0; i < count; i++)
        printf("%d, ", arr[i]);
    printf("\n");
    return 0;
}
