/* The literal build of hello_greeting, written from its description. */
#include "hello"

int main(void)
{
    print_hello();
    return 0;
}
