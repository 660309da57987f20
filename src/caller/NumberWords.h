#pragma once
#include <string>

// A ball's number in the words the caller says it in: language rows 0 Spanish, 1 English,
// 2 French, 3 Portuguese (as Brazil says it). Numbers from 1 to 100; "" for others.
std::string NumberWords(int number, int language);
