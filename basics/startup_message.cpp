// Prints one fixed sentence, with no newline after it.
#include <cstdio>

int main()
{
    std::printf("This line would be printed on screen upon executing!!");
}
