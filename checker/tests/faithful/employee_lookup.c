/* Five employee records read a field a line, then the first record with the id asked for. */
#include <stdio.h>

struct emp {
    long id;
    char name[30];
    int age;
    char address[100];
    char dept[30];
    long salary;
};

static void discard_remainder_of_line(void)
{
    int c;
    do
        c = getchar();
    while (c != '\n' && c != EOF);
}

/* Reads a number into *into and drops the rest of its line; 0 when there is none. */
static int whole_number(const char *format, void *into)
{
    if (scanf(format, into) != 1)
        return 0;
    discard_remainder_of_line();
    return 1;
}

int main(void)
{
    struct emp list[5];
    long emp_id;
    for (int i = 0; i < 5; i++) {
        struct emp *e = &list[i];
        printf("Enter id of employee %d : ", i + 1);
        if (!whole_number("%ld", &e->id))
            return 0;
        printf("Enter name of employee %d : ", i + 1);
        if (fgets(e->name, sizeof e->name, stdin) == NULL)
            return 0;
        printf("Enter age of employee %d : ", i + 1);
        if (!whole_number("%d", &e->age))
            return 0;
        printf("Enter address of employee %d : ", i + 1);
        if (fgets(e->address, sizeof e->address, stdin) == NULL)
            return 0;
        printf("Enter dept of employee %d : ", i + 1);
        if (fgets(e->dept, sizeof e->dept, stdin) == NULL)
            return 0;
        printf("Enter salary of employee %d : ", i + 1);
        if (!whole_number("%ld", &e->salary))
            return 0;
    }
    printf("\nEnter employee id to be searched: ");
    if (!whole_number("%ld", &emp_id))
        return 0;
    for (const struct emp *e = list; e < list + 5; e++)
        if (e->id == emp_id) {
            printf("\nEmployee found!!\nId : %ld \nName : %s \nAge : %d\nAddress : %s \n"
                   "Dept : %s \nSalary : %ld \n",
                   e->id, e->name, e->age, e->address, e->dept, e->salary);
            return 0;
        }
    printf("\nEmployee not found!!");
    return 0;
}
