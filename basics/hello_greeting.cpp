// Prints a greeting through a function of its own, kept in the second file hello.hpp.
#include "hello.hpp"

int main()
{
    print_hello();
}
