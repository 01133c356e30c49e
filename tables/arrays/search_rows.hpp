// The cases shared by the three linear search programs, which differ only in the wording of
// the found message and in what follows the search.
#pragma once

#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace search {

const std::string prompt = "Enter the number to be searched: ";
const std::string sorted = "The array in ascending order is\n3, 4, 21, 23, 32, 33, 39, 43, 98, ";

// The array's values, which a number drawn to be searched for often is.
inline constexpr std::int64_t in_the_array[] = {3, 4, 43, 23, 32, 33, 21, 39, 98};
inline constexpr tables::answer searched = {.often = in_the_array};

// found is the text between the number and its index; after is what the program prints once
// the search is over.
inline std::vector<tables::dialogue> rows(const std::string& program, const std::string& found,
                                          const std::string& after)
{
    return {
        {required, "first_element", "3\n", prompt + "3" + found + "0\n" + after},
        {required, "last_element", "98\n", prompt + "98" + found + "8\n" + after},
        {required,
         "index_in_the_order_before_the_sort",
         "21\n",
         prompt + "21" + found + "6\n" + after},
        {required, "absent", "5\n", prompt + "5 not found in array!\n" + after},
        {required, "minus_3_is_not_3", "-3\n", prompt + "-3 not found in array!\n" + after},
        {required, "answer_among_other_text", "  43 98\n", prompt + "43" + found + "2\n" + after},
        {choice, "end_of_input", "", prompt},
        {choice,
         "malformed_answer",
         "x3\n",
         prompt,
         1,
         program + ": invalid input 'x3': expected an integer\n"},
    };
}

inline std::vector<tables::stepwise> steps(const std::string& found, const std::string& after)
{
    return {{required,
             "prompt_is_visible_before_the_answer",
             {{prompt, "32\n"}},
             "32" + found + "4\n" + after}};
}

} // namespace search
