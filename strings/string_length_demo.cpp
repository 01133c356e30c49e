// Prints the length of a fixed string.
#include <array>
#include <cstdio>
#include <cstring>

int main()
{
    std::array<char, 13> string1 = {"Hello world!"};
    std::printf("Length of string is %ld\n", static_cast<long>(std::strlen(string1.data())));
}
