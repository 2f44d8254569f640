// The program's title, as its program file's name gives it.
#pragma once

#include "platform/text/SysUtils.h"

// The title a program file gives: its name without the folder, cut before the first period,
// every character after the first in lower case ("/x/DEMO.MATRIX.EXE" gives "Demo").
String TitleFromProgramPath(const String &path);

// The title of the running program, from its program file.
String ProgramTitle();
