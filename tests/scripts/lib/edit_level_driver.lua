-- Starts "Data/edit level.lua" in a small window for tests that drive it with XTest input, and gives
-- them scriptPass(): one pass of the start script's callbacks, as the game loop would call them. P and
-- Escape install others, which the next pass calls. PLAY is the mode of the game played from the editor.
-- topViewPixel() finds a point of the top view; ctrl() and axesDrag() press keys and drag as a user
-- would, pressAxesHeld() holds a press on the axes; meshBounds() reads the level mesh's bounds (the selection kept), selectNoVertex() clears the
-- vertex selection, meshVertexCount() the number of its vertices
-- (through an OBJ save); placeVertex() places one.
-- failedSaveNoticeShown() finds the failed-save notice, printedLines() counts console lines, countCalls() counts the calls of global functions; apart() keeps two sends of the same key from
-- looking like an autorepeat pair.
-- awaitSave() and passAwaitingSave() serve tests whose end is a quit that must come after a save; Q, S
-- and W are the key names (XKB) of those letters.
require("qvx7test")
qvx7_SetWindowBounds_4i(10, 20, 410, 320)   -- small, so that the four views draw quickly
loadScript("Data/edit level.lua")
PLAY = 4
Q, S, W = "AD01", "AC02", "AD02"

local current = {[false] = edit_idle, [true] = game_idle}
function scriptPass()
  local playing = qvx7_GetMode__i() == PLAY
  local edit, game = edit_idle, game_idle
  current[playing]()
  if edit_idle ~= edit then current[false] = edit_idle end
  if game_idle ~= game then current[true] = game_idle end
end

-- The bounds of the whole level mesh, the selection left as it was, so that a test may read them in
-- the middle of an edit: the selection's bounds and, with it inverted and inverted back before the
-- next pass, those of the rest of the mesh. Bounds of no vertex read all zeros and are left out: a
-- selection whose every vertex sits at the origin counts as none.
function meshBounds()
  local parts = {check.pack(qvx7_GetMeshBounds__6f())}
  qvx7_InvertMeshSelection()
  parts[2] = check.pack(qvx7_GetMeshBounds__6f())
  qvx7_InvertMeshSelection()
  local bounds
  for _, part in ipairs(parts) do
    if part[1] ~= 0 or part[2] ~= 0 or part[3] ~= 0 or part[4] ~= 0 or part[5] ~= 0 or part[6] ~= 0 then
      if not bounds then
        bounds = part
      else
        for axis = 1, 5, 2 do
          bounds[axis] = math.min(bounds[axis], part[axis])
          bounds[axis + 1] = math.max(bounds[axis + 1], part[axis + 1])
        end
      end
    end
  end
  return bounds or parts[1]
end

function selectNoVertex()
  qvx7_SelectWholeMesh()
  qvx7_InvertMeshSelection()
end

-- The window pixel of (x, z) in the top view (the upper right quarter of the four views, centred on
-- the origin).
function topViewPixel(x, z)
  local left, top, right, bottom = qvx7_GetWindowBounds__4i()
  local perUnit = (bottom - top) / 4 / qvx7_Get2DViewScales__3f()
  return math.floor(left + (right - left) * 3 / 4 + x * perUnit + 0.5),
         math.floor(top + (bottom - top) / 4 + z * perUnit + 0.5)
end

-- Inside check.run: the key (an XKB key name) pressed with Ctrl held.
function ctrl(key)
  qvx7test.key("LCTL", true)
  check.hold(key, 0)
  qvx7test.key("LCTL", false)
end

-- Inside check.run: a press on the coloured axes, which sit on the perspective view's pixel (70, 70),
-- then four passes with the pointer dh pixels right of where the editor parks it during the drag (the
-- window's centre), then two passes held still before the release; during() runs, when given, halfway
-- through the four.
function axesDrag(dh, during)
  local left, top, right, bottom = qvx7_GetWindowBounds__4i()
  qvx7test.warp(left + 70, top + 70)
  check.wait(2)
  qvx7test.button(1, true)
  check.wait(2)
  local centreH, centreV = left + math.floor((right - left) / 2), top + math.floor((bottom - top) / 2)
  for pass = 1, 4 do
    qvx7test.warp(centreH + dh, centreV)
    check.wait(1)
    if pass == 2 and during then during() end
  end
  check.wait(2)
  qvx7test.button(1, false)
  check.wait(2)
end

-- Inside check.run, with tool 2: the whole mesh selected and a press on the coloured axes held, the
-- pointer parked where the editor keeps it during the drag (the window's centre); returns that place.
function pressAxesHeld()
  qvx7_SelectWholeMesh()
  local left, top, right, bottom = qvx7_GetWindowBounds__4i()
  qvx7test.warp(left + 70, top + 70)
  check.wait(2)
  qvx7test.button(1, true)
  check.wait(3)
  local centreH, centreV = left + math.floor((right - left) / 2), top + math.floor((bottom - top) / 2)
  qvx7test.warp(centreH, centreV)
  check.wait(2)
  return centreH, centreV
end

-- Wraps the global functions named so that each call is counted; returns the counts by name.
function countCalls(names)
  local counts = {}
  for _, name in ipairs(names) do
    local act = _G[name]
    _G[name] = function(...)
      counts[name] = (counts[name] or 0) + 1
      return act(...)
    end
  end
  return counts
end

-- A key let go and pressed again at once is an autorepeat pair when both come at the same
-- millisecond, which a user's fingers never do: a test waits this little between the two.
function apart()
  local start = os.clock()
  repeat until os.clock() - start > 0.003
end

function meshVertexCount()
  qvx7_SaveMeshAsOBJ_sf(os.getenv("QVX7_APP_FOLDER") .. "Data/look.obj", 100)
  return select(2, check.readFile("Data/look.obj"):gsub("\nv ", ""))
end

-- Inside check.run: a vertex placed with tool 3 in the top view, where the demo level has none;
-- returns the number of the mesh's vertices with it.
function placeVertex()
  check.hold("AE03", 0)   -- 3: place vertices
  local left, top, right, bottom = qvx7_GetWindowBounds__4i()
  check.drag(math.floor(left + (right - left) * 3 / 4 - 60), math.floor(top + (bottom - top) / 4 + 40))
  return meshVertexCount()
end

-- A quit ends the program, so a test that a quit comes after a save prints its verdict in the pass
-- that saved: after awaitSave(vertices), passAwaitingSave(), the test's pass, checks once the level's
-- own mesh file is there that the saved level holds that many vertices, then prints the verdict.
-- saveAwaited() is true until then.
local OWN_MESH_FILE = "Data/Levels/demo/level mesh a.wtf"
local awaited
function awaitSave(vertices)
  check.that(not check.readFile(OWN_MESH_FILE), "no own mesh file before the save")
  awaited = vertices
end

function saveAwaited() return awaited ~= nil end

function passAwaitingSave()
  scriptPass()
  if awaited and check.readFile(OWN_MESH_FILE) then
    local vertices = awaited
    awaited = nil
    loadLevel(LEVEL)
    check.eq(meshVertexCount(), vertices, "the saved level holds the vertex placed before the save")
    check.verdict()
  end
end

-- Inside check.run: a vertex placed and its save awaited; then the Command key (modifier) held over
-- passes, and in one gap S tapped, Q tapped and the modifier let go: a quick save and quit typed with
-- one press of it. With plainTap (a key name), that key is tapped first in the same gap and the
-- modifier goes down after it there: the save's taps then count a pass later than the plain one. The
-- test's pass is to be passAwaitingSave, which sees the save before the quit.
function saveAndQuitInOneGap(modifier, plainTap)
  check.wait(2)
  awaitSave(placeVertex())
  local left, top, right, bottom = qvx7_GetWindowBounds__4i()
  qvx7test.warp(math.floor((left + right) / 2), math.floor((top + bottom) / 2))
  check.wait(2)
  if plainTap then
    qvx7test.key(plainTap, true)
    qvx7test.key(plainTap, false)
  end
  qvx7test.key(modifier, true)
  if not plainTap then check.wait(3) end
  for _, key in ipairs({S, Q}) do
    qvx7test.key(key, true)
    qvx7test.key(key, false)
  end
  qvx7test.key(modifier, false)
  check.wait(6)
  check.fail(saveAwaited() and modifier .. "+S was lost" or modifier .. "+Q did not quit after the save")
end

-- Inside check.run: a click on the Game menu's title on the menu bar opens the menu, and it stays
-- open; the key events ({key, down}) are sent into it in turn, then Escape closes it. The menu runs
-- its own event loop, so the script's next pass comes after that.
function typeIntoClickedMenu(events)
  local left, top = qvx7_GetWindowBounds__4i()
  qvx7test.warp(left + 20, top - 12)
  check.wait(2)
  qvx7test.button(1, true)
  qvx7test.button(1, false, 100)
  for _, e in ipairs(events) do qvx7test.key(e[1], e[2], e[2] and 100 or 50) end
  qvx7test.key("ESC", true, 200)
  qvx7test.key("ESC", false, 50)
  check.wait(2)
end

-- Whether the window shows the notice of a failed save (whole or its first words).
function failedSaveNoticeShown()
  for k = 1, qvx7_GetNumberOfTextboxes__i() do
    if (getText_boxInfo(k, QVX7_TEXT) or ""):find("^Could not save") then return true end
  end
  return false
end

-- A counter of the printed lines (the script's console lines) that begin with the text from now on.
function printedLines(prefix)
  local count = 0
  local print0 = print
  print = function(...)
    if tostring((...)):sub(1, #prefix) == prefix then count = count + 1 end
    print0(...)
  end
  return function() return count end
end
