// Prints a fixed name.
#include <array>
#include <cstdio>

int main()
{
    std::array<char, 8> name = {"Merolan"};
    std::printf("name: %s\n", name.data());
}
