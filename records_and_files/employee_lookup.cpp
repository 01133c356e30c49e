// Fills a table of five employee records from the keyboard, one field per line, then prints the
// first record that carries the employee id searched for.
#include "console/console.hpp"

#include <array>
#include <cstdio>
#include <span>
#include <string>

// Reads and drops what is left of the current input line, its newline included, so that the next
// whole-line read starts on a fresh line.
void discard_remainder_of_line()
{
    console::discard_rest_of_line();
}

// Reads one line into a text field, its newline kept when it fits. A line too long for the field
// keeps its first characters and the rest of it is dropped, so that it cannot become the answer
// to the next prompt; a line that just fills the field leaves only its newline, dropped as well.
void read_text_field(std::span<char> field, const char* what, int number)
{
    const console::text_read line = console::read_line(field);
    if (line.cut_short) {
        console::warn(std::string(what) + " of employee " + std::to_string(number) +
                      " is longer than " + std::to_string(field.size() - 1) +
                      " characters; the rest of the line is ignored");
    }
    if (line.length == 0 || field[line.length - 1] != '\n') {
        discard_remainder_of_line();
    }
}

int main()
{
    struct employee {
        long id;
        std::array<char, 30> name;
        int age;
        std::array<char, 100> address;
        std::array<char, 30> dept;
        long salary;
    };
    using emp = employee;

    std::array<emp, 5> list;
    for (int i = 0; i < 5; i++) {
        std::printf("Enter id of employee %d : ", i + 1);
        list[i].id = console::read_long();
        discard_remainder_of_line();
        std::printf("Enter name of employee %d : ", i + 1);
        read_text_field(list[i].name, "name", i + 1);
        std::printf("Enter age of employee %d : ", i + 1);
        list[i].age = console::read_int();
        discard_remainder_of_line();
        std::printf("Enter address of employee %d : ", i + 1);
        read_text_field(list[i].address, "address", i + 1);
        std::printf("Enter dept of employee %d : ", i + 1);
        read_text_field(list[i].dept, "dept", i + 1);
        std::printf("Enter salary of employee %d : ", i + 1);
        list[i].salary = console::read_long();
        discard_remainder_of_line();
    }

    std::printf("\nEnter employee id to be searched: ");
    const long emp_id = console::read_long();
    discard_remainder_of_line();

    for (int i = 0; i < 5; i++) {
        if (list[i].id == emp_id) {
            std::puts("\nEmployee found!!");
            std::printf("Id : %ld \n", list[i].id);
            std::printf("Name : %s \n", list[i].name.data());
            std::printf("Age : %d\n", list[i].age);
            std::printf("Address : %s \n", list[i].address.data());
            std::printf("Dept : %s \n", list[i].dept.data());
            std::printf("Salary : %ld \n", list[i].salary);
            return 0;
        }
    }
    std::printf("\nEmployee not found!!");
}
