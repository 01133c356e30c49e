#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

// The row for one basic salary typed.
tables::dialogue salary(const std::string& name, const std::string& basic, const std::string& gross)
{
    return {required, name, basic + "\n", "Enter Basic Salary: Gross Salary is " + gross + "\n"};
}

const std::vector<tables::dialogue> rows = {
    salary("first_slab_upper_bound", "10000", "20000.000000"),
    salary("second_slab", "15000", "32250.000000"),
    salary("second_slab_upper_bound", "20000", "43000.000000"),
    salary("third_slab", "30000", "67500.000000"),
    salary("just_above_the_first_bound", "10000.5", "21501.074219"),
    // The sums are single-precision: 10001 + 2500.25 + 9000.9 is not 21502.15 exactly.
    salary("second_slab_in_single_precision", "10001", "21502.150391"),
    salary("third_slab_in_single_precision", "20001", "45002.250000"),
    // The rates are double-precision: 23.1 times the single-precision 0.8 would give 46.200005.
    salary("rates_in_double_precision", "23.1", "46.200001"),
    // Each allowance is stored in single precision before the sum: kept in double it would
    // give 26543.189453.
    salary("allowances_stored_in_single_precision", "12345.67", "26543.191406"),
    salary("zero", "0", "0.000000"),
    salary("a_negative_salary_falls_in_the_first_slab", "-5", "-10.000000"),
    {choice, "end_of_input", "", "Enter Basic Salary: "},
    {choice,
     "malformed",
     "much\n",
     "Enter Basic Salary: ",
     1,
     "gross_pay_calculator: invalid input 'much': expected a real number\n"},
    {choice,
     "beyond_single_precision",
     "1e39\n",
     "Enter Basic Salary: ",
     1,
     "gross_pay_calculator: invalid input '1e39': expected a real number from -3.4028235e+38 to "
     "3.4028235e+38\n"},
};

} // namespace

namespace {

// A salary of up to two decimals from minus a million to ten million, mostly 0 to 40 000, often
// at a bound of a slab or beside it.
constexpr std::int64_t slab_bounds[] = {10000, 20000};
constexpr tables::read drawn_salary[] = {{.value = {.kind = tables::answer_kind::real,
                                                    .lowest = -1'000'000,
                                                    .highest = 10'000'000,
                                                    .usually_lowest = 0,
                                                    .usually_highest = 40'000,
                                                    .decimals = 2,
                                                    .often = slab_bounds}}};

} // namespace

const tables::drawn_from gross_pay_calculator_domain("gross_pay_calculator",
                                                     {.reads = drawn_salary});
const tables::registration gross_pay_calculator_table("gross_pay_calculator", [] {
    return tables::rows_of("gross_pay_calculator", rows);
});
