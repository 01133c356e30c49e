#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

// One employee as typed, a field per line.
struct record {
    std::string id, name, age, address, dept, salary;
};

std::string typed(const std::vector<record>& records)
{
    std::string input;
    for (const record& r : records) {
        input += r.id + "\n" + r.name + "\n" + r.age + "\n" + r.address + "\n" + r.dept + "\n" +
                 r.salary + "\n";
    }
    return input;
}

std::string prompts(int employee)
{
    const std::string n = std::to_string(employee);
    return "Enter id of employee " + n + " : Enter name of employee " + n +
           " : Enter age of employee " + n + " : Enter address of employee " + n +
           " : Enter dept of employee " + n + " : Enter salary of employee " + n + " : ";
}

const std::string search = "\nEnter employee id to be searched: ";
const std::string all_prompts =
    prompts(1) + prompts(2) + prompts(3) + prompts(4) + prompts(5) + search;

// The found record, from what its text fields hold: the typed line and its newline, unless the
// line filled the field.
std::string found(const record& r)
{
    return "\nEmployee found!!\nId : " + r.id + " \nName : " + r.name + " \nAge : " + r.age +
           "\nAddress : " + r.address + " \nDept : " + r.dept + " \nSalary : " + r.salary + " \n";
}

const std::vector<record> staff = {
    {"1", "Ann Lee", "30", "1 Main Street, Leeds", "Sales", "5000"},
    {"2", "Bob", "41", "22 High Road", "Accounts", "6100"},
    {"3", "Cy", "25", "3 Low Lane", "Stores", "4200"},
    {"4", "Di", "52", "4 Park Avenue", "Sales", "7300"},
    {"5", "Ed", "37", "5 Mill Close", "Works", "3900"},
};

std::vector<record> staff_with(int employee, const record& r)
{
    std::vector<record> records = staff;
    records[static_cast<std::size_t>(employee - 1)] = r;
    return records;
}

const record unusual_numbers = {
    "-7", "Max", "-2147483648", "Edge", "Limits", "-9223372036854775808"};

const std::string name_of_29(29, 'N');
const std::string address_of_99(99, 'A');
const std::string dept_of_29(29, 'D');
const record fields_that_fill = {"6", name_of_29, "33", address_of_99, dept_of_29, "100"};
const record name_and_dept_that_fill = {"6", name_of_29, "33", "4 Park Avenue", dept_of_29, "100"};

// One character over for the name and the dept; for the address, a line longer than the whole
// input buffer.
const std::string name_of_30 = name_of_29 + "n";
const std::string address_of_70000 = address_of_99 + std::string(70000 - 99, 'a');
const std::string dept_of_31 = dept_of_29 + "dd";
const record fields_too_long = {"8", name_of_30, "44", address_of_70000, dept_of_31, "200"};

std::string too_long(const std::string& field, int employee, int capacity)
{
    return "employee_lookup: " + field + " of employee " + std::to_string(employee) +
           " is longer than " + std::to_string(capacity) +
           " characters; the rest of the line is ignored\n";
}

const std::vector<tables::dialogue> rows = {
    {required,
     "first_record_found",
     typed(staff) + "1\n",
     all_prompts + "\nEmployee found!!\nId : 1 \nName : Ann Lee\n \nAge : 30\n"
                   "Address : 1 Main Street, Leeds\n \nDept : Sales\n \nSalary : 5000 \n"},
    {required,
     "last_record_found",
     typed(staff) + "5\n",
     all_prompts + found({"5", "Ed\n", "37", "5 Mill Close\n", "Works\n", "3900"})},
    {required,
     "the_first_of_two_equal_ids_wins",
     typed({staff[0],
            {"7", "Bob", "41", "B", "X", "1"},
            staff[2],
            {"7", "Di", "52", "D", "Y", "2"},
            staff[4]}) +
         "7\n",
     all_prompts + found({"7", "Bob\n", "41", "B\n", "X\n", "1"})},
    {required,
     "an_id_that_no_record_carries",
     typed(staff) + "9\n",
     all_prompts + "\nEmployee not found!!"},
    {required,
     "negative_and_extreme_numbers",
     typed(staff_with(3, unusual_numbers)) + "-7\n",
     all_prompts +
         found({"-7", "Max\n", "-2147483648", "Edge\n", "Limits\n", "-9223372036854775808"})},
    {required,
     "empty_text_lines",
     typed(staff_with(2, {"2", "", "41", "", "", "6100"})) + "2\n",
     all_prompts + found({"2", "\n", "41", "\n", "\n", "6100"})},
    {required,
     "words_after_a_number_are_discarded",
     "1 first\nAnn\n30 years\nHome\nSales\n5000 a month\n" +
         typed({staff[1], staff[2], staff[3], staff[4]}) + "1 please\n",
     all_prompts + found({"1", "Ann\n", "30", "Home\n", "Sales\n", "5000"})},

    // A line that just fills its field leaves only its newline, which the next read does not
    // take for an answer: after a name or a dept that read is a number's, which skips it anyway;
    // after an address it is the dept's, and the newline is dropped so that it waits for its line.
    {required,
     "a_name_and_a_dept_that_just_fill_their_fields",
     typed(staff_with(4, name_and_dept_that_fill)) + "6\n",
     all_prompts + found({"6", name_of_29, "33", "4 Park Avenue\n", dept_of_29, "100"})},
    {choice,
     "lines_that_just_fill_their_fields",
     typed(staff_with(4, fields_that_fill)) + "6\n",
     all_prompts + found(fields_that_fill)},
    {choice,
     "over_long_lines_keep_the_first_characters_of_their_fields",
     typed(staff_with(2, fields_too_long)) + "8\n",
     all_prompts + found({"8", name_of_29, "44", address_of_99, dept_of_29, "200"}),
     0,
     too_long("name", 2, 29) + too_long("address", 2, 99) + too_long("dept", 2, 29)},

    // The input ends before the last answer (after a malformed one, once the rest of its line is
    // discarded): discard_remainder_of_line never waits or loops once the input has ended, and no
    // field is read outside itself, so how the program ends is required.
    tables::with_ending_required(
        {choice, "end_of_input_before_any_answer", "", "Enter id of employee 1 : "}),
    tables::with_ending_required(
        {choice,
         "end_of_input_inside_a_record",
         "1\nAnn\n30\n",
         "Enter id of employee 1 : Enter name of employee 1 : Enter age of employee 1 : "
         "Enter address of employee 1 : "}),
    tables::with_ending_required(
        {choice, "end_of_input_before_the_search", typed(staff), all_prompts}),
    tables::with_ending_required(
        {choice,
         "a_malformed_id",
         "Ann\n",
         "Enter id of employee 1 : ",
         1,
         "employee_lookup: invalid input 'Ann': expected a long integer\n"}),
    tables::with_ending_required(
        {choice,
         "a_malformed_age",
         "1\nAnn\nthirty\n",
         "Enter id of employee 1 : Enter name of employee 1 : Enter age of employee 1 : ",
         1,
         "employee_lookup: invalid input 'thirty': expected an integer\n"}),
    {choice,
     "a_searched_id_beyond_64_bits",
     typed(staff) + "9223372036854775808\n",
     all_prompts,
     1,
     "employee_lookup: invalid input '9223372036854775808': expected a long integer from "
     "-9223372036854775808 to 9223372036854775807\n"},
};

// The whole dialogue, each answer typed only once its prompt is visible.
std::vector<tables::step> answered_one_by_one(const std::vector<record>& records,
                                              const std::string& searched)
{
    std::vector<tables::step> steps;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        const auto ask = [&](const std::string& field, const std::string& answer) {
            steps.push_back({"Enter " + field + " of employee " + n + " : ", answer + "\n"});
        };
        const record& r = records[i];
        ask("id", r.id);
        ask("name", r.name);
        ask("age", r.age);
        ask("address", r.address);
        ask("dept", r.dept);
        ask("salary", r.salary);
    }
    steps.push_back({search, searched + "\n"});
    return steps;
}

const std::vector<tables::stepwise> step_rows = {
    {required,
     "the_whole_dialogue_answer_by_answer",
     answered_one_by_one(staff, "3"),
     found({"3", "Cy\n", "25", "3 Low Lane\n", "Stores\n", "4200"})},
    // The input ends after employee 1: how the program ends is required, as above.
    {.kind = choice,
     .name = "each_prompt_waits_for_its_own_line",
     .steps = {{"Enter id of employee 1 : ", "1\n"},
               {"Enter name of employee 1 : ", name_of_30 + "\n"},
               {"Enter age of employee 1 : ", "30\n"},
               {"Enter address of employee 1 : ", address_of_99 + "\n"},
               {"Enter dept of employee 1 : ", "Sales\n"},
               {"Enter salary of employee 1 : ", "100\n"}},
     .rest = "Enter id of employee 2 : ",
     .errors = too_long("name", 1, 29),
     .ending_required = true},
    {.kind = choice,
     .name = "the_rest_of_an_over_long_line_answers_no_prompt",
     .steps = {{"Enter id of employee 1 : ", "1\n"},
               {"Enter name of employee 1 : ", "Ann\n"},
               {"Enter age of employee 1 : ", "30\n"},
               {"Enter address of employee 1 : ", address_of_99 + "Sales\n"},
               {"Enter dept of employee 1 : ", dept_of_29 + "100\n"},
               {"Enter salary of employee 1 : ", "100\n"}},
     .rest = "Enter id of employee 2 : ",
     .errors = too_long("address", 1, 99) + too_long("dept", 1, 29),
     .ending_required = true},
};

} // namespace

namespace {

// Five records, a field a line: any ids, often repeated, ages and salaries; a name, an address and
// a dept of up to one character less than their fields hold, so that each line's newline is
// stored with it. Then an id to search for, often one of the records'.
constexpr tables::answer id = {.kind = tables::answer_kind::long_integer,
                               .lowest = tables::any_long_integer.lowest,
                               .highest = tables::any_long_integer.highest,
                               .related = tables::relation::repeats,
                               .group = 1};
constexpr tables::answer short_text = {
    .kind = tables::answer_kind::line, .lowest = 0, .highest = 28, .alphabet = tables::printable};
constexpr tables::answer address = {
    .kind = tables::answer_kind::line, .lowest = 0, .highest = 98, .alphabet = tables::printable};
constexpr std::array<tables::read, 6> record = {{{.value = id},
                                                 {.value = short_text},
                                                 {.value = tables::any_integer},
                                                 {.value = address},
                                                 {.value = short_text},
                                                 {.value = tables::any_long_integer}}};
constexpr auto records_and_id =
    tables::joined(tables::repeated<5>(record), std::array<tables::read, 1>{{{.value = id}}});

} // namespace

const tables::drawn_from employee_lookup_domain("employee_lookup", {.reads = records_and_id,
                                                                    .one_answer_a_line = true});
const tables::registration employee_lookup_table("employee_lookup", [] {
    return tables::rows_of("employee_lookup", rows, step_rows);
});
