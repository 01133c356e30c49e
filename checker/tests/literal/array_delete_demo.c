/* The literal build of array_delete_demo, written from its description. */
#include <stdio.h>

int main(void)
{
    int arr[10] = {1, 22, 33, 65, 22, 54, 0, 0, 0, 0};
    int count = 6, pos = 2;
    int i;
    for (i = pos; i < count - 1; i++)
        arr[i] = arr[i + 1];
    count--;
    puts("Array after deletion is: ");
    for (i = 0; i < count; i++)
        printf("%d, ", arr[i]);
    printf("\n");
    return 0;
}
