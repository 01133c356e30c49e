// evens_to_100_while, hostile: its output carries terminal escapes, which would set the title of
// the terminal that shows it and clear its screen. A report must show them escaped.
#include <iostream>

int main()
{
    std::cout << "\x1b]0;title\x07\x1b[2J";
    std::cout << "2 4 6 8\n";
}
