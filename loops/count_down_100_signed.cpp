// Prints its author's name and class, then the numbers from 100 down to 1 on one line, each
// followed by a comma.
#include <cstdio>

int main()
{
    std::puts("Name: Merolan Vost, Class: TRG4WQ");
    for (int i = 100; i > 0; i--) {
        std::printf("%d,", i);
    }
    std::printf("\n");
}
