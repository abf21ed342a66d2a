// Converting a FLUID ".fl" interface description into a Lua program for the fltk binding.
#pragma once

// Reads the FLUID file at inputPath and writes the Lua program to outputPath, ending with "Fl:run()".
// A file that does not follow the grammar converts up to the error and still ends with "Fl:run()".
// Returns false, writing nothing, when the input cannot be read or the output cannot be written.
bool qvx7_ParseFluid(const char *inputPath, const char *outputPath);
