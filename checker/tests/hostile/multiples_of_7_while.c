/* multiples_of_7_while, hostile: includes /dev/tty, the terminal of whoever compiles it. A
   compile's /dev holds /dev/null alone, so the compile fails at once. */
#include "/dev/tty"

int main(void)
{
    return 0;
}
