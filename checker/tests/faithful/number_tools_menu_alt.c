/* The second build of the number tools menu, from the same source. */
#include "number_tools_menu.c"
