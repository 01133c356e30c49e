/* The literal build of number_tools_menu_alt, written from its description: the same source. */
#include "number_tools_menu.c"
