/* Five integers read, 15 put in at position 1 and taken out again, then the array reversed. */
#include <stdio.h>

/* Each edit is made in place in one array with room to spare, count tells how many elements are in
   use, and this prints them after each step. */
static void traverse(int count, const int *array)
{
    for (const int *at = array; at < array + count; at++)
        printf("%d, ", *at);
    printf("\n");
}

int main(void)
{
    int array[8], count = 5, position = 1;
    for (int i = 0; i < count; i++) {
        printf("Input element %d: ", i + 1);
        if (scanf("%d", &array[i]) != 1)
            return 0;
    }
    puts("\nInput array is ");
    traverse(count, array);
    /* Runs from the end down, so each value is copied before its slot is overwritten: 1 2 3
       becomes 1 2 2 3. */
    for (int i = count - 1; i >= position; i--)
        array[i + 1] = array[i];
    array[position] = 15;
    count++;
    puts("\nArray after inserting an element is ");
    traverse(count, array);
    /* Runs upwards for the same reason, stopping one short because it reads array[i + 1]. */
    for (int i = position; i < count - 1; i++)
        array[i] = array[i + 1];
    count--;
    puts("\nArray after deletion of an element is ");
    traverse(count, array);
    for (int low = 0, high = count - 1; low < high; low++, high--) {
        int temp = array[low];
        array[low] = array[high];
        array[high] = temp;
    }
    puts("\nArray after reversing is ");
    traverse(count, array);
    return 0;
}
