// The folder of the current level.
#pragma once

// routePath, the level name and "/"; routePath alone while no level is current.
extern char currentLevelFolder[2048];
