-- A level folder holds its own level: copied (cp -r) or renamed (mv), its script loads the mesh file,
-- sounds, font images and particle definitions beside it, so that the copy opens as it was copied, whatever is saved into the original since, and
-- a save of either never touches the other's files. Each level is opened in a new session.
loadScript("Data/testlib/check.lua")

local root = os.getenv("QVX7_APP_FOLDER")
local levels = "Data/Levels/"
local function sh(command) os.execute("cd '" .. root .. levels .. "' && " .. command) end
local function listing(L) return io.popen("cd '" .. root .. levels .. L .. "' && LC_ALL=C md5sum * 2>&1"):read("*a") end

-- A triangle drawn at x into the level L, opened, and the level saved.
local function edited(L, x)
  loadLevel(levels .. L)
  drawVertex(x, 0, 20); drawLine(x + 1, 0, 20); drawLine(x, 0, 21); drawLine(x, 0, 20)
  return saveLevel(levels .. L)
end

-- What a new session finds in the level L: its triangles, whether a save into it after an edit
-- answers true, and all it printed.
local function opened(L)
  local printed = check.session(
    'local root = os.getenv("QVX7_APP_FOLDER")\n' ..
    'loadLevel("' .. levels .. L .. '")\n' ..
    'os.remove(root .. "Data/look.obj")\n' ..
    'qvx7_SaveMeshAsOBJ_sf(root .. "Data/look.obj", 100)\n' ..
    'local obj = io.open(root .. "Data/look.obj", "rb")\n' ..
    'print("TRIANGLES " .. (obj and select(2, obj:read("*a"):gsub("\\nf ", "")) or 0))\n' ..
    'make(qvx7_object, "plank")\n' ..
    'print("SAVED " .. tostring(saveLevel("' .. levels .. L .. '")))\n')
  return tonumber(printed:match("TRIANGLES (%d+)")), printed:match("SAVED (%a+)"), printed
end

-- Level A: a floor (two triangles), a crate, and things whose files lie in its folder: a sound
-- emitter, a sound loaded alone, a text box on a font and a particle system.
local A = levels .. "A/"
os.execute("mkdir -p '" .. root .. A .. "'")
for _, copy in ipairs({{"Data/Sounds/fountain.ogg", "hum.ogg"}, {"Data/Sounds/fountain.ogg", "drip.ogg"},
                       {"Data/FontPngs/default32_1.png", "font_1.png"}, {"Data/FontPngs/default32_2.png", "font_2.png"}}) do
  check.writeFile(A .. copy[2], check.readFile(copy[1]))
end
check.writeFile(A .. "spark.emt", "")
delete(qvx7_scene, true)
check.floor(5)
make(qvx7_object, "crate")
loadSound(A .. "hum.ogg")
loadSound(A .. "drip.ogg")
setSound_emitterInfo(make(qvx7_sound_emitter, "hum"), QVX7_SAMPLE, A .. "hum.ogg")
loadFont(A .. "font_1.png", A .. "font_2.png")
make(qvx7_text_box, A .. "font_1.png")
make(qvx7_particle_emitter, "spark", A .. "spark.emt")
check.eq(saveLevel(levels .. "A"), true, "level A saved")

-- A copied to `copy`, then `edit` (the original or the copy) edited and saved: the other's files stay.
local function copiedThenEdited(copy, edit, x)
  return function()
    sh("cp -r A " .. copy)
    local other = edit == "A" and copy or "A"
    local files = listing(other)
    check.eq(edited(edit, x), true, edit .. " saved after the copy")
    check.eq(listing(other), files, edit .. "'s save leaves " .. other .. "'s files")
  end
end
-- Each row acts in this session, then opens a level in a new one, which finds the triangles given
-- and saves; the other level's files stay as they were before that session.
local rows = {
  {"a copy, then the original edited", copiedThenEdited("B", "A", 20), "B", 2, "A"},
  {"the original so edited, in a session of its own", function() end, "A", 3, "B"},
  {"a copy edited", copiedThenEdited("C", "C", 30), "C", 4, "A"},
  {"the original of a copy edited", function() end, "A", 3, "C"},
  {"a renamed folder", function() sh("mv C D") end, "D", 4, "A"},
  {"the original renamed", function() sh("mv A E") end, "E", 3, "D"},
}
for _, row in ipairs(rows) do
  local name, prepare, level, triangles, other = row[1], row[2], row[3], row[4], row[5]
  prepare()
  local otherFiles = listing(other)
  local found, saved, printed = opened(level)
  check.eq(found, triangles, name .. ": the triangles " .. level .. " opens with")
  check.that(not printed:find("Could not open", 1, true) and not printed:find("Not found", 1, true),
             name .. ": every file found: " .. (printed:match("[^\n]*Could not open[^\n]*") or printed:match("[^\n]*Not found[^\n]*") or ""))
  check.eq(saved, "true", name .. ": a save into " .. level .. " answers true")
  check.eq(listing(other), otherFiles, name .. ": " .. other .. "'s files as they were")
end

-- A level script's text run with no level script file to give its folder (dofile, loadstring,
-- qvx7_ExecuteLua_s_i, also after the level was opened) does not find its own files: no level save
-- writes the scene that follows, so the level's files stay as they were, until a level is opened.
local S = 'os.getenv("QVX7_APP_FOLDER") .. "' .. levels .. 'D/load script.lua"'
local textRuns = {
  {"dofile", "dofile(" .. S .. ")"},
  {"loadstring", "local f = io.open(" .. S .. ', "rb"); assert(loadstring(f:read("*a")))()'},
  {"qvx7_ExecuteLua_s_i", "local f = io.open(" .. S .. ', "rb"); qvx7_ExecuteLua_s_i(f:read("*a"))'},
  {"require", 'package.path = "./?.lua;" .. package.path; require("' .. levels .. 'D/load script")'},
}
for _, opened in ipairs({"", 'loadLevel("' .. levels .. 'D")\n'}) do
  for _, run in ipairs(textRuns) do
    local name = (opened == "" and "" or "after loadLevel, ") .. run[1] .. " of the level's text"
    local files = listing("D")
    local printed = check.session(opened .. run[2] .. '\nprint("SAVED " .. tostring(saveLevel("' .. levels .. 'D")))\n' ..
                                  'loadLevel("' .. levels .. 'D")\nprint("OPENED " .. tostring(saveLevel("' .. levels .. 'D")))\n')
    check.eq(printed:match("SAVED (%a+)"), "false", name .. ": the save answers false")
    check.that(printed:find("no level script file to give its folder", 1, true), name .. ": the console says why")
    check.eq(printed:match("OPENED (%a+)"), "true", name .. ": the level opened again saves")
    check.eq(listing("D"), files, name .. ": the level's files as they were")
  end
end

-- The same holds for a level whose script never asks for its folder (objects only, or a script an
-- earlier build wrote with full paths), whichever loader takes its text in; a game's own script run
-- the same way is no level's text and leaves saves as they were. The console says it once.
delete(qvx7_scene, true)
make(qvx7_object, "crate"); make(qvx7_object, "crate")
os.execute("mkdir -p '" .. root .. levels .. "F'")
check.eq(saveLevel(levels .. "F"), true, "level F, objects only, saved")
check.that(not check.readFile(levels .. "F/load script.lua"):find("qvx7_LevelFolder", 1, true), "F's script never asks for its folder")
check.writeFile("Data/game_part.lua", "gamePartRuns = (gamePartRuns or 0) + 1\n")
check.writeFile("Data/near_level.lua", "-- Begin of auto-scripts are what saves write\ngamePartRuns = 1\n")
local function textOf(file) return 'check.readFile("' .. file .. '")' end
local function pieces(file)
  return "local text, at = " .. textOf(file) .. ", 1\n" ..
         "assert(load(function() local piece = text:sub(at, at + 4); at = at + 5; return piece end))()"
end
local F = levels .. "F/load script.lua"
local loaders = {
  -- name, code that runs the text, whether saves fail after it
  {"dofile of F's text", 'dofile(os.getenv("QVX7_APP_FOLDER") .. "' .. F .. '")', true},
  {"loadfile of F's text", 'assert(loadfile(os.getenv("QVX7_APP_FOLDER") .. "' .. F .. '"))()', true},
  {"loadstring of F's text", "assert(loadstring(" .. textOf(F) .. "))()", true},
  {"load of F's text in pieces", pieces(F), true},
  {"qvx7_ExecuteLua_s_i of F's text", "qvx7_ExecuteLua_s_i(" .. textOf(F) .. ")", true},
  {"loadstring of F's text with CRLF line ends", "assert(loadstring((" .. textOf(F) .. '):gsub("\\n", "\\r\\n")))()', true},
  {"loadstring of F's text with a line break in front", 'assert(loadstring("\\n" .. ' .. textOf(F) .. '))()', true},
  {"loadstring of F's text joined line by line", 'local t = "" for l in (' .. textOf(F) .. '):gmatch("[^\\n]+") do t = t .. "\\n" .. l end\n' ..
                                                  "assert(loadstring(t))()", true},
  {"loadstring of F's text with a line put in front", 'assert(loadstring("local inFront = 1\\n" .. ' .. textOf(F) .. '))()', true},
  {"qvx7_ExecuteLua_s_i of F's text with a line break in front", 'qvx7_ExecuteLua_s_i("\\n" .. ' .. textOf(F) .. ')', true},
  {"loadstring of a game's script with a line break in front", 'assert(loadstring("\\n" .. ' .. textOf("Data/game_part.lua") .. '))()', false},
  {"loadstring of a script whose line only starts as a level's, a line in front",
   'assert(loadstring("local inFront = 1\\n" .. ' .. textOf("Data/near_level.lua") .. '))()', false},
  {"dofile of a game's script", 'dofile(os.getenv("QVX7_APP_FOLDER") .. "Data/game_part.lua")', false},
  {"loadfile of a game's script", 'assert(loadfile(os.getenv("QVX7_APP_FOLDER") .. "Data/game_part.lua"))()', false},
  {"loadstring of a game's script", 'assert(loadstring(' .. textOf("Data/game_part.lua") .. '))()', false},
  {"load of a game's script in pieces", pieces("Data/game_part.lua"), false},
  {"qvx7_ExecuteLua_s_i of a game's script", "qvx7_ExecuteLua_s_i(" .. textOf("Data/game_part.lua") .. ")", false},
  {"dofile of a script whose first line only starts as a level's", 'dofile(os.getenv("QVX7_APP_FOLDER") .. "Data/near_level.lua")', false},
  {"require of F's text", 'package.path = "./?.lua;" .. package.path; require("' .. levels .. 'F/load script")', true},
  {"require of a game's script", 'package.path = "./?.lua;" .. package.path; require("Data/game_part")', false},
  -- The function a loader answers is not watched: the text loaded is what locks, and the line says so.
  {"loadfile of F's text, never run", 'assert(loadfile(os.getenv("QVX7_APP_FOLDER") .. "' .. F .. '"))', true},
}
for _, row in ipairs(loaders) do
  local name, run, locks = row[1], row[2], row[3]
  local files = listing("D")
  local printed = check.session('loadScript("Data/testlib/check.lua")\nloadLevel("' .. levels .. 'D")\n' .. run .. "\n" .. run .. "\n" ..
                                'print("SAVED " .. tostring(saveLevel("' .. levels .. 'D")))\n')
  check.eq(printed:match("SAVED (%a+)"), tostring(not locks), name .. ": whether the save answers true")
  check.eq(select(2, printed:gsub("with no level script file to give its folder %(open", "")), locks and 1 or 0,
           name .. ": the console lines saying so")
  check.that(not printed:find("SESSION ERROR", 1, true), name .. ": the text ran: " .. (printed:match("SESSION ERROR[^\n]*") or ""))
  if locks then check.eq(listing("D"), files, name .. ": D's files as they were") end
end

-- The lock of a text that ran is about what the scene holds: a scene cleared, or a new level started
-- (a folder with no script), holds nothing the text made, and saves go on; so for loadScript of a
-- level's script on a scene that held other things. What a load could not read stays locked.
os.execute("mkdir -p '" .. root .. levels .. "G/load script.lua'; cp -r '" .. root .. levels .. "D' '" .. root .. levels .. "H'")
local textRun = "dofile(" .. S .. ")\n"
local onOtherScene = 'setObjectInfo(make(qvx7_object, "plank"), QVX7_NAME, "other")\nloadScript("' .. levels .. 'H/load script.lua")\n'
local lifts = {
  -- name, what the session does before it makes a crate, the level saved, why its save fails (nil: it does not)
  {"the text run, then a new level started", textRun .. 'loadLevel("' .. levels .. 'N")', "N"},
  {"the text run, then the scene cleared", textRun .. "delete(qvx7_scene, true)", "N"},
  {"the text run", textRun, "N", "a level script's text ran with no level script file"},
  -- The function a loader answers may run after the clear: only a level opened ends that lock.
  {"the text's function kept, the scene cleared, then run",
   "local f = io.open(" .. S .. ', "rb")\nlocal run = assert(loadstring(f:read("*a")))\ndelete(qvx7_scene, true)\nrun()', "N",
   "a level script's text was loaded with no level script file to give its folder, and the function its loader answered"},
  {"loadScript on another scene, then the scene cleared", onOtherScene .. "delete(qvx7_scene, true)", "H"},
  {"loadScript on another scene", onOtherScene, "H", "loadScript ran its script on a scene that held other things"},
  {"the text run, a failed load of the level open, then a clear",
   'loadLevel("' .. levels .. 'D")\n' .. textRun .. 'loadLevel("' .. levels .. 'G")\ndelete(qvx7_scene, true)', "D", "a level load that failed has cleared the scene"},
}
for _, row in ipairs(lifts) do
  local name, before, level, why = row[1], row[2], row[3], row[4]
  os.execute("rm -rf '" .. root .. levels .. "N'; mkdir -p '" .. root .. levels .. "N'")
  local files = listing(level)
  local printed = check.session(before .. '\nmake(qvx7_object, "crate")\nprint("SAVED " .. tostring(saveLevel("' .. levels .. level .. '")))\n')
  check.eq(printed:match("SAVED (%a+)"), tostring(not why),
           name .. ": whether the save answers true: " .. (printed:match("[^\n]*Could not save[^\n]*\n?[^\n]*") or ""))
  if why then
    check.that(printed:find("Could not save the level: " .. why, 1, true), name .. ": the save says why: " .. (printed:match("[^\n]*Could not save[^\n]*") or ""))
    check.eq(listing(level), files, name .. ": " .. level .. "'s files as they were")
  end
end

check.finish()
