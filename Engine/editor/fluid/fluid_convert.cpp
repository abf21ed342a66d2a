// One FLUID conversion: fresh converter state, the parse into memory, and the program saved whole.
#include "editor/fluid/fluid_convert.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

#include "editor/fluid/fluid_emit.h"
#include "editor/fluid/fluid_globals.h"
#include "runtime/file_helpers.h"

int fluid_yyparse(void);
void fluid_yyrestart(FILE *input);
int fluid_yylex_destroy(void);

bool qvx7_ParseFluid(const char *inputPath, const char *outputPath)
{
    qvx7_ResetFluidGlobals();
    FILE *input = fopen(inputPath, "rb");
    if (!input) return false;
    struct stat info;
    if (fstat(fileno(input), &info) != 0 || S_ISDIR(info.st_mode)) {  // a folder opens, but is no file
        fclose(input);
        return false;
    }
    // The program is written in memory and saved whole at the end.
    char *program = nullptr;
    size_t length = 0;
    gParserOutput = open_memstream(&program, &length);
    if (!gParserOutput) {
        fclose(input);
        return false;
    }
    fluid_yyrestart(input);
    fluid_yyparse();  // a syntax error keeps what was written up to it
    fluid_yylex_destroy();
    qvx7_FluidWriteString("Fl:run()\n");
    const bool written = fclose(gParserOutput) == 0;
    gParserOutput = nullptr;
    qvx7_FluidForgetTokenTexts();
    const bool readWhole = !ferror(input);
    fclose(input);
    const bool saved = readWhole && written && qvx7_WriteWholeFile(outputPath, program, length);
    free(program);
    return saved;
}
