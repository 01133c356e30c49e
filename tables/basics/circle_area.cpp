#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

// The row for one radius typed; no newline follows the area.
tables::dialogue radius(const std::string& name, const std::string& r, const std::string& area)
{
    return {required, name, r + "\n", "Enter radius: Area is " + area};
}

const std::vector<tables::dialogue> rows = {
    radius("one", "1", "3.140000"),
    radius("two", "2", "12.560000"),
    radius("ten", "10", "314.000000"),
    radius("zero", "0", "0.000000"),
    radius("negative_like_positive", "-2", "12.560000"),
    // In single precision this would be 6743113728.000000.
    radius("double_precision", "46341", "6743113202.340001"),
    // The radius is never squared as an integer.
    radius("largest_integer", "2147483647", "14480694084375799808.000000"),
    radius("most_negative_integer", "-2147483648", "14480694097861998592.000000"),
    {choice, "end_of_input", "", "Enter radius: "},
    {choice,
     "malformed",
     "r\n",
     "Enter radius: ",
     1,
     "circle_area: invalid input 'r': expected an integer\n"},
};

} // namespace

namespace {

// Any radius.
constexpr tables::read drawn_radius[] = {{.value = tables::any_integer}};

} // namespace

const tables::drawn_from circle_area_domain("circle_area", {.reads = drawn_radius});
const tables::registration circle_area_table("circle_area",
                                             [] { return tables::rows_of("circle_area", rows); });
