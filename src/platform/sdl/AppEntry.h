#pragma once
// Included by the one file that defines main: where SDL starts the program itself (Android's
// activity, which calls SDL_main from its own thread) it renames main to SDL_main; on the
// desktop main stays the process's entry. main must be declared int main(int, char*[]).
#include <SDL_main.h>
