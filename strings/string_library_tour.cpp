// Measures, compares, joins and searches four fixed strings with the standard library's string
// functions, and prints what each call gives.
#include <array>
#include <cstdio>
#include <cstring>

int main()
{
    // string1 has room for string3 behind its own text, string4 for five more characters.
    std::array<char, 28> string1 = {"Hello world!"};
    std::array<char, 13> string2 = {"Hello world!"};
    std::array<char, 16> string3 = {"Something else!"};
    std::array<char, 11> string4 = {"Hello"};

    std::printf("Length of string is %ld\n\n", static_cast<long>(std::strlen(string1.data())));

    // Each result is printed as the library returns it; only its sign is fixed.
    int cmp = std::strcmp(string1.data(), string2.data());
    std::printf("Result after strcmp on string1 and string2: %d\n", cmp);
    cmp = std::strcmp(string1.data(), string3.data());
    std::printf("Result after strcmp on string1 and string3: %d\n", cmp);
    cmp = std::strcmp(string1.data(), string4.data());
    std::printf("Result after strcmp on string1 and string4: %d\n\n", cmp);

    cmp = std::strncmp(string1.data(), string2.data(), 5);
    std::printf("Result after strncmp on string1 and string2 on first 5 chars is: %d\n", cmp);
    cmp = std::strncmp(string1.data(), string3.data(), 5);
    std::printf("Result after strncmp on string1 and string3 on first 5 chars is: %d\n", cmp);
    cmp = std::strncmp(string1.data(), string4.data(), 5);
    std::printf("Result after strncmp on string1 and string4 on first 5 chars is: %d\n\n", cmp);

    std::strcat(string1.data(), string3.data());
    std::printf("string1 after concatenating string3 is '%s'\n\n", string1.data());

    // The five characters come from string1 as it now stands.
    std::strncat(string4.data(), string1.data(), 5);
    std::printf("string4 after concatenating the first 5 chars of string1 is '%s'\n\n",
                string4.data());

    const char s = 'e';
    std::printf(
        "string 'from' the first occurence of '%c' is%s", s, std::strchr(string4.data(), s));
}
