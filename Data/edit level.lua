-- Opens a level in the editor: level editing with the four views (perspective, top, front and side)
-- and the vertex tool. Run it from the application folder:
--   ./quorvex "Data/edit level.lua"
-- The keys it adds to the editor's own (README, "Editing a level"):
--   0 to 6 choose the tool, V turns the four views on and off, Space held looks around with the
--   mouse, Ctrl+S saves the level, Ctrl+Z undoes the last mesh edit (again: redoes it), P saves it and
--   plays it with the default game, and Escape while playing comes back to the editor with the level
--   as saved.

LEVEL = "Data/Levels/demo"   -- the level folder, relative to the application folder

local EDIT_LEVEL, PLAY = 1, 4   -- the program's modes
local TOOLS = {[0] = "entities: objects, lights, particle and sound emitters", "build triangles",
               "select and move vertices", "place vertices", "split edges", "cut edges",
               "select and move path points"}
local KEY_0, KEY_ESCAPE, KEY_COMMAND = 48, 27, 462
local KEY_P, KEY_S, KEY_V, KEY_Z, KEY_SPACE = 112, 115, 118, 122, 32

local fourViews, looking = true, false

local function chooseTool(n)
  qvx7_SetMeshTool_i(n)
  print("tool " .. n .. ": " .. TOOLS[n])
end

-- Mouse look turns the perspective view's camera while on.
local function look(on)
  if on == looking then return end
  looking = on
  setSceneInfo(QVX7_MOUSE_VIEW, on, 1)
end

-- A failed save is told in the window as well as in the terminal, until the next save. The notice
-- box goes before every save, so that the level never keeps it. Text boxes are drawn in the
-- perspective view, a quarter of the window with the four views: the notice's words are wrapped to
-- that view's width, and it sits at the view's bottom left, clear of the coloured axes at the top
-- left where the view is tall enough, and from the view's top where it is not. Too tall for the view,
-- it is drawn smaller, down to half its size; too tall even then (the four views of the smallest
-- window, 100 by 100, that the window can be dragged to), it keeps the lines that fit: its first
-- words say what happened. It is fitted again whenever the view's size changes. It is a heads-up
-- text: presses go through it to the view and the axes, which it may cover in a small window.
-- Text boxes are drawn over everything in the view, in the order made: the notice's red letters have
-- a dark rim, its copies in near black one pixel off in each of the eight directions, made just before
-- it, so that the vertex marks and the axes under it touch no letter. Each direction has two copies:
-- one copy's glyph edges let a little through at the smallest sizes. The copies follow the notice
-- wherever it goes: wrapped, sized, placed and deleted with it.
local NOTICE = "Could not save the level (the terminal says why); P plays only a saved level"
local NOTICE_SIZES = {16, 14, 12, 10, 8}
local RIM = {}   -- the copies' offsets from the notice, in pixels
for _ = 1, 2 do
  for dy = -1, 1 do
    for dx = -1, 1 do
      if dx ~= 0 or dy ~= 0 then RIM[#RIM + 1] = {dx, dy} end
    end
  end
end
local notice, noticeFit   -- the red box's number; its rim's are the #RIM numbers before it

local function perspectiveViewSize()
  local left, top, right, bottom = qvx7_GetWindowBounds__4i()
  local parts = fourViews and 2 or 1
  return math.floor((right - left) / parts), math.floor((bottom - top) / parts)
end

-- Shows the lines in the notice and returns its height.
local function showNoticeLines(lines)
  setText_boxInfo(notice, QVX7_TEXT, table.concat(lines, "\n"))
  local _, boxTop, _, boxBottom = getText_boxInfo(notice, QVX7_BOUNDS)
  return boxBottom - boxTop
end

-- The notice's words in lines no wider than width at the size; shows them and returns them and
-- their height.
local function wrapNotice(width, size)
  setText_boxInfo(notice, QVX7_SIZE, size)
  local lines = {}
  for word in NOTICE:gmatch("%S+") do
    local longer = lines[#lines] and lines[#lines] .. " " .. word
    setText_boxInfo(notice, QVX7_TEXT, longer or word)
    local boxLeft, _, boxRight = getText_boxInfo(notice, QVX7_BOUNDS)
    if longer and boxRight - boxLeft <= width then lines[#lines] = longer else lines[#lines + 1] = word end
  end
  return lines, showNoticeLines(lines)
end

local function fitNotice()
  if not notice then return end
  local width, height = perspectiveViewSize()
  if noticeFit == width .. "x" .. height then return end
  noticeFit = width .. "x" .. height
  -- The margins keep clear of the frame drawn round the view, 4 pixels at the top and, narrow views
  -- giving less, up to 10 at the other sides.
  local margin = math.max(4, math.min(10, math.floor(width / 12)))
  local room = height - 4 - margin
  local lines, tall
  for _, size in ipairs(NOTICE_SIZES) do
    lines, tall = wrapNotice(width - 2 * margin, size)
    if tall <= room then break end
  end
  while tall > room and #lines > 1 do
    lines[#lines] = nil
    tall = showNoticeLines(lines)
  end
  local left, top = margin, math.max(4, height - margin - tall)
  setText_boxInfo(notice, QVX7_POSITION, left, top)
  local text, size = getText_boxInfo(notice, QVX7_TEXT), getText_boxInfo(notice, QVX7_SIZE)
  for k, off in ipairs(RIM) do
    local rim = notice - #RIM - 1 + k
    setText_boxInfo(rim, QVX7_SIZE, size)
    setText_boxInfo(rim, QVX7_TEXT, text)
    setText_boxInfo(rim, QVX7_POSITION, left + off[1], top + off[2])
  end
end

-- A heads-up box for the notice, in the colour; returns its number.
local function noticeBox(r, g, b)
  local box = make(qvx7_text_box, "Data/FontPngs/default32_1.png")
  setText_boxInfo(box, QVX7_COLOR, r, g, b, 1)
  setText_boxInfo(box, QVX7_HUD, true)
  return box
end

-- Puts up the notice, its rim first, and fits it to the view.
local function showNotice()
  for _ in ipairs(RIM) do noticeBox(0.05, 0.05, 0.05) end
  notice, noticeFit = noticeBox(1, 0.25, 0.25), nil
  fitNotice()
end

local function save()
  -- The notice and its rim show its text whole or, in the smallest views, its first words; a number
  -- that names another box by now (a level opened since) is left alone. The last goes first, so that
  -- the numbers before it still name the same boxes.
  for k = notice or 0, notice and math.max(1, notice - #RIM) or 1, -1 do
    local flat = (getText_boxInfo(k, QVX7_TEXT) or ""):gsub("\n", " ")
    if flat ~= "" and NOTICE:sub(1, #flat) == flat then qvx7_DeleteTextbox_i(k) end
  end
  notice, noticeFit = nil, nil
  print("saving " .. LEVEL)   -- a failed save adds a line "Could not save the level"
  if saveLevel(LEVEL) then return true end
  showNotice()
  return false
end

local edit

-- The default game on the saved level, after a save that worked; Escape comes back instead of
-- quitting.
local function play()
  if not save() then return end   -- the level on disk is not the one being edited
  look(false)
  gGameLevel = LEVEL
  loadScript("Data/game script.lua")
  -- The game writes HELP into its help box again when R restarts it.
  HELP = HELP and HELP:gsub("Escape: quit", "Escape: back to the editor")
  if HELP and gTextboxes and gTextboxes[1] then setText_boxInfo(gTextboxes[1], QVX7_TEXT, HELP) end
  local gameIdle = game_idle
  game_idle = function()
    if key(KEY_ESCAPE, "n") then edit() else gameIdle() end
  end
  qvx7_SetFourViews_b(false)
  qvx7_ShowLights_b(false)
  qvx7_SetMode_i(PLAY)
  print("playing " .. LEVEL .. "; Escape: back to the editor")
end

-- The level as saved, with no vertex selected (loading selects the whole mesh, so that the first
-- drag would move all of it) and no entity either (every make selects what it made: the entity tool's
-- keys would delete or move the one the level script made last), and the lights shown so that they
-- can be picked. The mesh undo starts from the level as opened: an undo before any edit then changes
-- nothing (its slots outlive a level load: without this it would empty the mesh, or bring back a mesh
-- from before the last save). Loading takes away every text box: the notice of a failed save is put
-- up again, since it stays until the next save (start-up reopens the level after a save made in its
-- first pass). Quietly: without the line that names the keys.
local function openLevel(quietly)
  loadLevel(LEVEL)
  if notice then showNotice() end
  qvx7_SelectWholeMesh()
  qvx7_InvertMeshSelection()
  qvx7_SetSelection_s("")
  qvx7_PushMeshToUndoCache()
  qvx7_ShowLights_b(true)
  if not quietly then
    print("editing " .. LEVEL .. ": 0-6 tool, V views, Space look, Ctrl+S save, Ctrl+Z undo, P play")
  end
end

-- Back from playing: objects the game moved are back in their places.
edit = function()
  qvx7_SetMode_i(EDIT_LEVEL)
  qvx7_SetFourViews_b(fourViews)
  openLevel()
end

-- The keys that save, undo, play or change the tool or the views, newly pressed this frame, as
-- actions in the order they are checked.
local function commandKeys()
  local actions = {}
  if key(KEY_COMMAND) then
    if key(KEY_S, "n") then actions[#actions + 1] = save end
    if key(KEY_Z, "n") then actions[#actions + 1] = qvx7_MeshUndo end
    return actions
  end
  for n = 0, 6 do
    if key(KEY_0 + n, "n") then actions[#actions + 1] = function() chooseTool(n) end end
  end
  if key(KEY_V, "n") then
    actions[#actions + 1] = function()
      fourViews = not fourViews
      qvx7_SetFourViews_b(fourViews)
    end
  end
  if key(KEY_P, "n") then actions[#actions + 1] = play end
  return actions
end

-- Command keys pressed while the mouse button is held wait for the release, in the order pressed:
-- a press under way keeps the tool and the views it began with, and its drag is the step that
-- Ctrl+Z will undo. They are kept rather than dropped, since each is seen only in its frame.
local waiting = {}

-- Until the editor's first pass: start-up runs its first passes in the running game.
local starting = true

-- The editor's pass: the look, and the command keys newly pressed in it.
local function editPass()
  look(key(KEY_SPACE))
  for _, action in ipairs(commandKeys()) do waiting[#waiting + 1] = action end
  if not qvx7_IsMouseButtonDown__b() then
    local due = waiting
    waiting = {}
    for _, action in ipairs(due) do
      -- Keys pressed after P that started the game are not the game's: they are dropped.
      if qvx7_GetMode__i() ~= EDIT_LEVEL then break end
      action()
    end
  end
  fitNotice()
end

function edit_idle()
  starting = false
  editPass()
end

-- Start-up puts the program in the running game on its first and second passes: the editor takes
-- over there. The physics step of those passes pushes apart objects that touch or overlap, and
-- turns them, before the editor has them: the level is opened again, as saved, after each. The pass
-- is then the editor's, so that keys the user pressed as the window showed are acted on.
function game_idle()
  qvx7_SetMode_i(EDIT_LEVEL)
  if starting then
    openLevel(true)
    editPass()
  end
end

qvx7_SetFourViews_b(true)
qvx7_TellFocus_b(false)   -- the editor's keys work before the first click in the window
chooseTool(2)
openLevel()
