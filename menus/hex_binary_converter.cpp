// Converts a hexadecimal number, typed as one word of up to 99 digits, into binary digits, four
// for every hexadecimal digit, working on the characters rather than on a numeric value.
#include "console/console.hpp"

#include <array>
#include <cstdio>
#include <cstring>

// The binary digits of each hexadecimal digit, 0 to F.
constexpr std::array<const char*, 16> groups = {"0000",
                                                "0001",
                                                "0010",
                                                "0011",
                                                "0100",
                                                "0101",
                                                "0110",
                                                "0111",
                                                "1000",
                                                "1001",
                                                "1010",
                                                "1011",
                                                "1100",
                                                "1101",
                                                "1110",
                                                "1111"};

int main()
{
    std::array<char, 100> num_in_hex{};
    std::printf("Enter a hexadecimal number(shouldn't exceed 100 digits): ");
    // At most 99 characters: a longer word is converted as far as its 99th character, and the
    // rest of it is left unread.
    if (console::read_word(num_in_hex).cut_short) {
        console::warn("the number is longer than 99 characters; only its first 99 are read");
    }

    const long iter = static_cast<long>(std::strlen(num_in_hex.data()));
    std::array<char, 400> num_in_binary{};
    char invalid_error = '\0';
    for (int i = 0; i < iter; i++) {
        const char c = num_in_hex[i];
        int value = 0;
        if (c >= '0' && c <= '9') {
            value = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            value = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            value = c - 'a' + 10;
        } else {
            invalid_error = c;
            break;
        }
        std::strcat(num_in_binary.data(), groups[value]);
    }

    if (invalid_error != '\0') {
        std::printf("Character %c is NOT a hex character, aborting!!!\n", invalid_error);
    } else {
        std::printf("%s in binary is ", num_in_hex.data());
        std::puts(num_in_binary.data());
    }
}
