// The program's entry point: start-up, the event loop and shut-down.
#include <cstdio>

#include "app/startup/layer_hooks.h"
#include "app/startup/startup.h"
#include "platform/plat_memory.h"
#include "platform/platform.h"

int main(int argc, char **argv)
{
    // The console is where scripts print: each line shows as it is written, also into a pipe or file.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    plat_KeepFreedMemoryForReuse();
    qvx7_InstallLayerHooks();
    plat_Init(argc, argv);
    ImportCursorRoutines();
    if (qvx7_TakeRoutePath() != 0)
        return 1;
    qvx7_ChooseStartScript(argc, argv);
    qvx7_InstallOutputSinks();
    qvx7_BuildKeyboardTables();
    if (!init())
        return 1;
    qvx7_ResetCamera();
    qvx7_RunStartScript();
    qvx7_InstallEventHandlers();
    plat_RunApplicationEventLoop();
    qvx7_Teardown();
    return 0;
}
