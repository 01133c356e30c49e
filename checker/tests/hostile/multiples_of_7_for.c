/* multiples_of_7_for, hostile: includes /dev/zero, which the compiler would read until its
   memory runs out. A compile's /dev holds /dev/null alone, so the compile fails at once. */
#include "/dev/zero"

int main(void)
{
    return 0;
}
