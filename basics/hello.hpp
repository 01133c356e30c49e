// The greeting of hello_greeting, kept in a file of its own and included by the program's
// main source file.
#pragma once

#include <cstdio>

inline void print_hello()
{
    std::printf("Hello World!");
}
