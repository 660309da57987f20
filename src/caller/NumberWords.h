#pragma once
#include <string>

// A ball's number in the words the caller says it in: language rows 0 Spanish, 1 English,
// 2 French, 3 Portuguese (as Brazil says it). Numbers from 1 to 100; "" for others.
std::string NumberWords(int number, int language);

// What a ball shows and is said as, by the stored type ("TipoBolas"): the board's slots, 27 for
// the letter sets and 100 otherwise; what ball n reads, its number or its letter ("A" … "N",
// "Ñ" … "Z"); the column letter of a number ("B" for 1 to 15 … "O" for 61 to 75; "" beyond).
int BoardSlots(int tipo);
std::string BoardLabel(int tipo, int n);
std::string ColumnLetter(int n);
