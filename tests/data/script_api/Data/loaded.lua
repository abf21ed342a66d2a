loadedScriptRan = (loadedScriptRan or 0) + 1
