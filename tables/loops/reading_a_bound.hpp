// What every program that reads its bound n shares: the prompt, and the rows for a bound that
// never comes or is not an integer.
#pragma once

#include "tables/registry.hpp"

namespace loops {

inline const std::string prompt = "Enter value of n: ";

// The program's own rows, followed by those for a missing or malformed bound.
inline std::vector<tables::dialogue> with_bound_errors(const std::string& program,
                                                       std::vector<tables::dialogue> rows)
{
    const std::string invalid = program + ": invalid input ";
    rows.push_back({choice, "end_of_input_before_n", "", prompt});
    rows.push_back(
        {choice, "letters_for_n", "ten\n", prompt, 1, invalid + "'ten': expected an integer\n"});
    rows.push_back(
        {choice,
         "n_beyond_the_integer_range",
         "2147483648\n",
         prompt,
         1,
         invalid + "'2147483648': expected an integer from -2147483648 to 2147483647\n"});
    return rows;
}

} // namespace loops
