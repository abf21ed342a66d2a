// One FLUID conversion: fresh converter state, the parse into a temporary file beside the output, and
// the temporary file put in the output's place only once it is complete.
#include "editor/fluid/fluid_convert.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "editor/fluid/fluid_emit.h"
#include "editor/fluid/fluid_globals.h"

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
    std::string temporary = std::string(outputPath) + ".XXXXXX";
    int descriptor = mkstemp(&temporary[0]);
    if (descriptor >= 0) {
        // mkstemp makes the file private; the program gets the mode any new file would.
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(descriptor, 0666 & ~mask);
    }
    FILE *output = descriptor < 0 ? nullptr : fdopen(descriptor, "wb");
    if (!output) {
        if (descriptor >= 0) {
            close(descriptor);
            unlink(temporary.c_str());
        }
        fclose(input);
        return false;
    }
    gParserOutput = output;
    fluid_yyrestart(input);
    fluid_yyparse();  // a syntax error keeps what was written up to it
    fluid_yylex_destroy();
    qvx7_FluidWriteString("Fl:run()\n");
    gParserOutput = nullptr;
    qvx7_FluidForgetTokenTexts();
    const bool readWhole = !ferror(input);
    fclose(input);
    const bool written = fflush(output) == 0 && !ferror(output);
    fclose(output);
    if (!readWhole || !written || rename(temporary.c_str(), outputPath) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}
