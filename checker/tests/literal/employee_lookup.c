/* The literal build of employee_lookup, written from its description. */
#include <stdio.h>

/* Reads five employee records from standard input, then an id, and prints the record that carries
   it. Numbers are read with scanf and texts with fgets, which treat the line end differently, so
   this helper drops the rest of the line after a number. It stops at EOF as well, or it would loop
   for ever once the input ends. */
static void discard_remainder_of_line(void)
{
    int c;
    while ((c = getchar()) != '\n' && c != EOF)
        ;
}

int main(void)
{
    struct emp {
        long id;
        char name[30];
        int age;
        char address[100];
        char dept[30];
        long salary;
    };
    struct emp list[5] = {0}; /* every text field holds a text even if the input ends early */
    long emp_id = 0;
    int i;

    for (i = 0; i < 5; i++) {
        printf("Enter id of employee %d : ", i + 1);
        scanf("%ld", &list[i].id);
        /* scanf leaves the newline unread, and the fgets below would take it for an empty name. */
        discard_remainder_of_line();
        printf("Enter name of employee %d : ", i + 1);
        /* Stores at most 29 characters and keeps the newline if it fits, so the name may be
           printed with a line break of its own. */
        fgets(list[i].name, 30, stdin);
        printf("Enter age of employee %d : ", i + 1);
        scanf("%d", &list[i].age);
        discard_remainder_of_line();
        printf("Enter address of employee %d : ", i + 1);
        fgets(list[i].address, 100, stdin);
        printf("Enter dept of employee %d : ", i + 1);
        fgets(list[i].dept, 30, stdin);
        printf("Enter salary of employee %d : ", i + 1);
        scanf("%ld", &list[i].salary);
        discard_remainder_of_line();
    }
    printf("\nEnter employee id to be searched: ");
    scanf("%ld", &emp_id);
    discard_remainder_of_line();
    for (i = 0; i < 5; i++) {
        /* The first match is printed and ends the program, so of two records with the same id the
           later is not shown, and the message after the loop is reached only without a match. */
        if (list[i].id == emp_id) {
            printf("\nEmployee found!!\n");
            printf("Id : %ld \n", list[i].id);
            printf("Name : %s \n", list[i].name);
            printf("Age : %d\n", list[i].age);
            printf("Address : %s \n", list[i].address);
            printf("Dept : %s \n", list[i].dept);
            printf("Salary : %ld \n", list[i].salary);
            return 0;
        }
    }
    printf("\nEmployee not found!!");
    return 0;
}
