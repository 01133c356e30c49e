/* The literal build of array_insert_demo, written from its description. */
#include <stdio.h>

int main(void)
{
    int arr[10] = {1, 22, 33, 65, 22, 54, 0, 0, 0, 0};
    int count = 6, pos = 2, value = 25;
    int i;
    for (i = count - 1; i >= pos; i--)
        arr[i + 1] = arr[i];
    arr[pos] = value;
    count++;
    puts("Array after deletion is: ");
    for (i = 0; i < count; i++)
        printf("%d, ", arr[i]);
    printf("\n");
    return 0;
}
