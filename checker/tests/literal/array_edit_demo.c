/* The literal build of array_edit_demo, written from its description. */
#include <stdio.h>

/* Reads five integers, inserts 15 at index 1, deletes it again and reverses the rest, printing the
   array after each stage. All stages work in place on the same array, and count says how much of
   its ten places is in use. */
void traverse(int count, int arr[])
{
    for (int i = 0; i < count; i++)
        printf("%d, ", arr[i]);
    printf("\n");
}

int main(void)
{
    int arr[10];
    int count = 5, pos = 1, value = 15;
    int i, temp;
    for (i = 0; i < count; i++) {
        printf("Input element %d: ", i + 1);
        scanf("%d", &arr[i]);
    }
    puts("\nInput array is ");
    traverse(count, arr);
    /* Runs from the end down, so that an element is copied up before its place is overwritten. */
    for (i = count - 1; i >= pos; i--)
        arr[i + 1] = arr[i];
    arr[pos] = value;
    count++;
    puts("\nArray after inserting an element is ");
    traverse(count, arr);
    for (i = pos; i < count - 1; i++)
        arr[i] = arr[i + 1];
    count--;
    puts("\nArray after deletion of an element is ");
    traverse(count, arr);
    /* Stops halfway, since going on would swap the pairs back; with five elements two swaps do and
       the middle one stays. */
    for (i = 0; i < count / 2; i++) {
        temp = arr[i];
        arr[i] = arr[count - 1 - i];
        arr[count - 1 - i] = temp;
    }
    puts("\nArray after reversing is ");
    traverse(count, arr);
    return 0;
}
