-- One level folder by any name, and a level script edited on disk while its level is open, through
-- the real program. A folder reached by a link is that folder: opened by one name and saved by the
-- other, the save keeps the code added to the user part while the level was open and the one mesh
-- file the load read. loadScript takes a full path inside the application folder as loadLevel does.
-- A hand edit to the generated part on disk is not written over: the save fails, naming the script,
-- until the level is opened again or the edit is taken back; the session's own saves, and a text
-- editor's copy of one written back, never count as such an edit.
loadScript("Data/testlib/check.lua")

local root = os.getenv("QVX7_APP_FOLDER")
local read, write = check.readFile, check.writeFile
local B = "Data/Levels/names"
local script = B .. "/load script.lua"
os.execute("rm -rf '" .. root .. B .. "' && mkdir -p '" .. root .. B .. "' && cd '" .. root ..
           "Data/Levels' && ln -sfn names 'names link'")
delete(qvx7_scene, true)
check.floor(5)
make(qvx7_object, "crate")
check.eq(saveLevel(B), true, "the level saved")
local savedScript, savedMesh = read(script), read(B .. "/level mesh a.wtf")

local function listing() return io.popen("LC_ALL=C ls '" .. root .. B .. "'"):read("*a") end
local function crates(text) return select(2, text:gsub('"crate%d*"', "")) end
local function restore()
  os.execute("cd '" .. root .. B .. "' && rm -f level* *.saving*")
  write(script, savedScript)
  write(B .. "/level mesh a.wtf", savedMesh)
end

-- Each row opens the level in a new session (its script's mesh line written otherwise first, where
-- the row gives one), adds code to the user part on disk while it is open, and saves by a name: the save answers true, the added code stays, the level keeps its one mesh
-- file, and the script makes the crate once.
local added = '\n-- added while open\naddedWhileOpen = true\n'
local names = {
  -- name, how the session opens the level, the name it saves by, and a line of the script written
  -- otherwise before it opens
  {"opened by its name, saved by the link", 'loadLevel("' .. B .. '")', B .. " link"},
  {"opened by the link, saved by its name", 'loadLevel("' .. B .. ' link")', B},
  {"its script run through the link, saved by its name", 'loadScript("' .. B .. ' link/load script.lua")', B},
  {"its script run by its name, saved by the link", 'loadScript("' .. script .. '")', B .. " link"},
  {"its script run by its full path", 'loadScript("' .. root .. script .. '")', B},
  {"its script run by a full path through the link", 'loadScript("' .. root .. B .. ' link/load script.lua")', B},
  {"an earlier save's mesh path through the link, the mesh edited", 'loadLevel("' .. B .. '")\n' ..
   'loadScript("Data/testlib/check.lua")\ncheck.floor(2)', B, check.meshLine("level mesh a.wtf"),
   'loadMesh("' .. B .. ' link/level mesh a.wtf")'},
}
for _, row in ipairs(names) do
  local name, open, saveBy, line, asWritten = row[1], row[2], row[3], row[4], row[5]
  restore()
  if line then write(script, (savedScript:gsub(line:gsub("%p", "%%%0"), asWritten, 1))) end
  local said = check.session(open .. '\nlocal f = io.open(os.getenv("QVX7_APP_FOLDER") .. "' .. script .. '", "ab")\n' ..
                             'f:write(' .. string.format("%q", added) .. ')\nf:close()\n' ..
                             'print("SAVED " .. tostring(saveLevel("' .. saveBy .. '")))\n')
  check.eq(said:match("SAVED (%a+)"), "true", name .. ": the save answers true")
  local now = read(script) or ""
  check.that(now:find(added, 1, true), name .. ": the code added while open stays")
  check.eq(crates(now), 1, name .. ": the crate once")
  check.eq(select(2, listing():gsub("level mesh", "")), 1, name .. ": one mesh file")
  check.that(not said:find("Could not open", 1, true), name .. ": the script opened")
end

-- A level script that is there but that loadScript cannot read is kept: a save into its folder fails,
-- naming the script, and leaves it as it was, until a level is opened.
local unread = "Data/Levels/names unread"
for _, row in ipairs({
  -- name, how the script is made unreadable, how it is told as it was
  {"a folder in its place", "mkdir 'load script.lua'", "test -d 'load script.lua'"},
  {"a script this user may write but not read", "cp '" .. root .. script .. "' . && chmod 200 'load script.lua'",
   "chmod 600 'load script.lua' && cmp -s 'load script.lua' '" .. root .. script .. "'"},
}) do
  local name, make, left = row[1], row[2], row[3]
  local inFolder = "cd '" .. root .. unread .. "' && "
  os.execute("rm -rf '" .. root .. unread .. "' && mkdir -p '" .. root .. unread .. "' && " .. inFolder .. make)
  local said = check.session('loadScript("' .. unread .. '/load script.lua")\n' ..
                             'print("SAVED " .. tostring(saveLevel("' .. unread .. '")))\n')
  check.eq(said:match("SAVED (%a+)"), "false", name .. ": the save fails")
  check.that(said:find('-- Could not save the level:[^\n]*' .. unread .. '/load script.lua"'), name .. ": the line names the script")
  check.eq(os.execute(inFolder .. left), 0, name .. ": left as it was")
end

-- The generated part of the open level's script on disk decides. Each row opens the level, does
-- what the user does, and saves: an edit to the generated part on disk since the load fails the save
-- (the script stays byte for byte) until the level is opened again; the session's own saves, a save
-- under another name, an edit below the marker and line ends made CRLF do not count as one, nor
-- does a text editor's copy of the script (taken at the load or after one of the session's saves)
-- written back with game code below the marker: that save keeps the code. The disk decides at each
-- save: an edit taken back on disk no longer fails it.
local other = "Data/Levels/names other"
os.execute("mkdir -p '" .. root .. other .. "'")
local fog = "setSceneInfo(QVX7_FOG, true, 0.1, 0.2, 0.3, 4, 40)\n"
local function editGenerated() write(script, (read(script):gsub("%-%- End of auto%-script", fog .. "%0", 1))) end
local function moveCrate(x) setObjectInfo(get(qvx7_object, "crate1"), QVX7_POSITION, x, 0, 0) end
local gameCode = "\nfunction onHit() print(\"hit\") end\n"
-- The session moves the crate and saves `before` times, a text editor takes its copy of the script,
-- the session saves `after` times more, the editor writes its copy back with game code, and the
-- crate moves again.
local function writeBackCopy(before, after)
  local function saves(first, last)
    for i = first, last do
      moveCrate(i + 2)
      check.eq(saveLevel(B), true, "the session's save " .. i)
    end
  end
  saves(1, before)
  local copy = read(script)
  saves(before + 1, before + after)
  write(script, copy .. gameCode)
  moveCrate(before + after + 3)
end
local edits = {
  -- name, what happens after the load, whether the save then answers true, the script's line ends
  -- made CRLF before the load, code the save must keep below the marker
  {"a line added to the generated part", editGenerated, false},
  {"a line of the generated part removed", function() write(script, (read(script):gsub("\n[^\n]*QVX7_FOG[^\n]*", "", 1))) end, false},
  {"the edit made through the link's name", function()
    local path = B .. " link/load script.lua"
    write(path, (read(path):gsub("%-%- End of auto%-script", fog .. "%0", 1)))
  end, false},
  {"a line added below the marker", function() write(script, read(script) .. "\nbelow = true\n") end, true},
  {"the session saved twice, moving the crate between", function()
    check.eq(saveLevel(B), true, "the first save")
    setObjectInfo(get(qvx7_object, "crate1"), QVX7_POSITION, 3, 0, 0)
  end, true},
  {"saved by the link's name, then the crate moved", function()
    check.eq(saveLevel(B .. " link"), true, "the save by the link's name")
    setObjectInfo(get(qvx7_object, "crate1"), QVX7_POSITION, 4, 0, 0)
  end, true},
  {"saved under another name first", function() check.eq(saveLevel(other), true, "the save under another name") end, true},
  {"the script's line ends made CRLF before the load", nil, true, true},
  {"the script's line ends made CRLF while open", function() write(script, (read(script):gsub("\n", "\r\n"))) end, true},
  {"an edit after the session's own save", function()
    check.eq(saveLevel(B), true, "the session's own save")
    editGenerated()
  end, false},
  {"the editor's copy from the load written back after the session's save", function() writeBackCopy(0, 1) end, true,
   nil, gameCode},
  {"the editor's copy from the first save written back after the second", function() writeBackCopy(1, 1) end, true, nil,
   gameCode},
  {"a hand edit taken back on disk after the save failed", function()
    local copy = read(script)
    editGenerated()
    check.eq(saveLevel(B), false, "the save with the edit on disk")
    write(script, copy .. gameCode)
  end, true, nil, gameCode},
}
for _, row in ipairs(edits) do
  local name, edit, saves, crlf, keeps = row[1], row[2], row[3], row[4], row[5]
  restore()
  if crlf then write(script, (savedScript:gsub("\n", "\r\n"))) end
  loadLevel(B)
  if edit then edit() end
  local before = read(script)
  check.eq(saveLevel(B), saves, name .. ": the save's answer")
  if not saves then
    check.eq(read(script), before, name .. ": the script as it was on disk")
    check.eq(saveLevel(B), false, name .. ": the next save fails too")
    loadLevel(B)
    check.eq(saveLevel(B), true, name .. ": opened again, it saves")
    check.eq(read(script):find("QVX7_FOG, true", 1, true) ~= nil, before:find(fog, 1, true) ~= nil,
             name .. ": the edit as the disk held it")
  end
  if keeps then check.that(read(script):find(keeps, 1, true), name .. ": the code below the marker stays") end
  check.eq(saveLevel(B), true, name .. ": a save after it")
end

-- A seeded sweep of what a user does with the script open in a text editor too while the level is
-- open: the program saves, the scene changes, the editor takes a copy of the file, writes its copy's
-- generated part back with new code below the marker, or a hand edit goes into the generated part on
-- disk. A save answers true exactly when the generated part on disk is one the session read or wrote
-- (the load's, a save's), keeping the code below the marker; else it leaves the script byte for byte.
local function generatedPart(text) return text:sub(1, (text:find("\n%-%- End of auto%-script"))) end
local function userPart(text) return text:sub(select(2, text:find("\n%-%- End of auto%-script")) + 1) end
local answered = {}
for seed = 1, 4 do
  math.randomseed(seed)
  restore()
  loadLevel(B)
  local seen, copy = {[generatedPart(read(script))] = true}, read(script)
  for step = 1, 12 do
    local what = ({"move", "save", "save", "copy", "write back", "hand edit"})[math.random(6)]
    local disk = read(script)
    local at = "seed " .. seed .. " step " .. step .. " (" .. what .. ")"
    if what == "move" then
      moveCrate(math.random(1, 40) / 4)
    elseif what == "copy" then
      copy = disk
    elseif what == "write back" then
      write(script, generatedPart(copy) .. "-- End of auto-script" .. userPart(disk) .. "\nstep" .. step .. " = " .. seed .. "\n")
    elseif what == "hand edit" then
      write(script, generatedPart(disk) .. string.format("setSceneInfo(QVX7_FOG, true, %d, 0.2, 0.3, 4, 40)", step) ..
                    disk:sub(#generatedPart(disk)))
    else
      local expected = seen[generatedPart(disk)] == true
      check.eq(saveLevel(B), expected, at .. ": the save's answer")
      answered[expected] = true
      local now = read(script)
      if expected then
        seen[generatedPart(now)] = true
        check.that(now:find(userPart(disk), 1, true), at .. ": the code below the marker stays")
      else
        check.eq(now, disk, at .. ": the script as it was on disk")
      end
    end
  end
end
check.that(answered[true] and answered[false], "the sweep saw saves that answer true and saves that fail")
loadLevel(B)
check.eq(get(qvx7_object, "crate1") ~= nil, true, "the level loads at the end")

os.execute("rm -rf '" .. root .. B .. "' '" .. root .. B .. " link' '" .. root .. unread .. "' '" .. root .. other .. "'")
check.finish()
