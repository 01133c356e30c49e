/* The literal build of startup_message, written from its description. */
#include <stdio.h>

int main(void)
{
    printf("This line would be printed on screen upon executing!!");
    return 0;
}
