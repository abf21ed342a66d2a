-- "Data/edit level.lua" used as a level maker uses it, keys and mouse injected through XTest: it opens
-- the demo level in level editing with the four views and the vertex tool, nothing selected, so that
-- a drag in the top view moves the one vertex under the mouse; the editor's keys work before any
-- click; Space held turns the view with the mouse; Ctrl+S saves; P plays the saved level with the
-- default game, and Escape comes back to the level as saved.
loadScript("Data/testlib/check.lua")
require("qvx7test")
qvx7_SetWindowBounds_4i(10, 20, 410, 320)   -- small, so that the four views draw quickly
loadScript("Data/edit level.lua")
local EDIT_LEVEL, PLAY = 1, 4

-- The start script's callbacks, called by the test's driver; it may install others as it goes.
local scriptIdle = {game = game_idle, edit = edit_idle}
local function startScriptPass()
  local game, edit = game_idle, edit_idle
  if qvx7_GetMode__i() == PLAY then scriptIdle.game() else scriptIdle.edit() end
  if game_idle ~= game then scriptIdle.game = game_idle end
  if edit_idle ~= edit then scriptIdle.edit = edit_idle end
end

local left, top, right, bottom = qvx7_GetWindowBounds__4i()
local width, height = right - left, bottom - top

-- The screen point of (x, z) in the top view (the upper right quarter, centred on the origin).
local function topViewPoint(x, z)
  local scale = qvx7_Get2DViewScales__3f()
  local k = height / 4 / scale   -- pixels per unit
  return math.floor(left + width * 3 / 4 + x * k + 0.5), math.floor(top + height / 4 + z * k + 0.5)
end

-- The bounds of the whole level mesh: minimum x and z, maximum x and z.
local function meshBounds()
  qvx7_SelectWholeMesh()
  local minX, maxX, _, _, minZ, maxZ = qvx7_GetMeshBounds__6f()
  qvx7_InvertMeshSelection()
  return minX, minZ, maxX, maxZ
end

local function woodbox4() return {getObjectInfo(get(qvx7_object, "woodbox4"), QVX7_POSITION)} end

check.run(function()
  check.wait(2)
  check.eq(qvx7_GetMode__i(), EDIT_LEVEL, "level editing after start-up")

  qvx7test.warp(left + math.floor(width / 4), top + math.floor(height / 4))   -- the perspective view
  local _, _, z0 = getCameraInfo(QVX7_POSITION)
  check.hold("AD02", 0.2)   -- W
  local _, _, z = getCameraInfo(QVX7_POSITION)
  check.that(math.abs(z - z0) > 0.1, "W moves the camera before any click: z " .. z0 .. " to " .. z)
  local _, yaw0 = getCameraInfo(QVX7_ROTATION)
  qvx7test.key("SPCE", true)
  check.wait(3)
  for _ = 1, 3 do
    qvx7test.motion(30, 0)
    check.wait(1)
  end
  qvx7test.key("SPCE", false)
  check.wait(2)
  local _, yaw = getCameraInfo(QVX7_ROTATION)
  check.that(math.abs(yaw - yaw0) > 5, "Space and the mouse turn the camera: yaw " .. yaw0 .. " to " .. yaw)

  local h, v = topViewPoint(-12, -12)   -- a corner of the yard
  check.drag(h, v, -20, -20)
  local moved = 20 / (height / 4 / qvx7_Get2DViewScales__3f())
  local x1, x2, _, _, z1, z2 = qvx7_GetMeshBounds__6f()
  check.that(x1 == x2 and z1 == z2, "one vertex is selected")
  check.that(math.abs(x1 + 12 + moved) < 0.5 and math.abs(z1 + 12 + moved) < 0.5,
             "it followed the drag to " .. -12 - moved .. ": " .. x1 .. ", " .. z1)
  local minX, minZ, maxX, maxZ = meshBounds()
  check.values(check.pack(minX, minZ, maxX, maxZ), {x1, z1, 12, 12}, "the rest of the mesh stayed")

  -- The changed mesh goes to the level's own mesh file, and the game's yard.wtf stays as it came.
  local yard = check.readFile("Data/Levels/demo/yard.wtf")
  qvx7test.key("LCTL", true)
  check.hold("AC02", 0)   -- S
  qvx7test.key("LCTL", false)
  local saved = check.readFile("Data/Levels/demo/level mesh a.wtf")
  check.that(saved and saved ~= yard, "Ctrl+S saves the level mesh")
  check.that((check.readFile("Data/Levels/demo/load script.lua") or ""):find("level mesh a.wtf", 1, true),
             "the level script loads the saved mesh")
  check.that(check.readFile("Data/Levels/demo/yard.wtf") == yard, "yard.wtf is left as it was")

  local resting = woodbox4()
  check.hold("AD10", 0)   -- P
  check.eq(qvx7_GetMode__i(), PLAY, "P plays")
  local start = time()
  repeat check.wait(1) until math.abs(woodbox4()[2] - resting[2]) > 0.3 or time() - start > 20
  check.that(math.abs(woodbox4()[2] - resting[2]) > 0.3, "the stack of boxes falls in the game")
  check.hold("ESC", 0)
  check.eq(qvx7_GetMode__i(), EDIT_LEVEL, "Escape comes back to editing")
  check.values(check.pack(unpack(woodbox4())), resting, "the box is back in its place")
  check.values(check.pack(meshBounds()), {minX, minZ, maxX, maxZ}, "the level as saved, with the moved corner")
end, startScriptPass)
