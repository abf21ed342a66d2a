-- The default game: the demo yard of "Data/Levels/demo" (made and saved by the engine itself, see
-- tools/demo/make_demo_level.lua). Boxes and balls fall under physics, the fountain sprays and
-- splashes, and the keys move the camera:
--   Left/Right turn, Up/Down walk, A/Z rise and sink, Space drops a box, R restarts, Escape quits.

local TURN, WALK, CLIMB = 90, 6, 4   -- degrees and units per second
local YARD = 12                     -- half the yard's width: the walls stand at x and z = -12 and 12
HELP = "Arrows: walk and turn   A/Z: up and down   Space: drop a box   R: restart   Escape: quit"

-- The level the game plays: "Data/edit level.lua" sets it to the level it edits before it plays it.
gGameLevel = gGameLevel or "Data/Levels/demo"

local function startLevel()
  loadLevel(gGameLevel)
  for i = 1, #gObjects do
    local o = gObjects[i].cObj
    if getObjectInfo(o, QVX7_NAME):find("^ball") then setObjectInfo(o, QVX7_BODY_SHAPE, 2) end
    setObjectInfo(o, QVX7_GRAVITY, 1)
  end
  -- The level keeps the help box's place, size and colour; its text is the game's.
  if gTextboxes and gTextboxes[1] then setText_boxInfo(gTextboxes[1], QVX7_TEXT, HELP) end
  local fountain = get(qvx7_particle_emitter, "fountain")
  if fountain then setParticle_emitterInfo(fountain, QVX7_PLAY) end
  local splash = get(qvx7_sound_emitter, "splash")
  if splash then
    setSound_emitterInfo(splash, QVX7_LOOP, true)
    setSound_emitterInfo(splash, QVX7_PLAY, true)
  end
end

-- The camera looks along (sin yaw, cos yaw) in the ground plane: at yaw 180 toward -z.
local function ahead(yaw, distance)
  local r = math.rad(yaw)
  return distance * math.sin(r), distance * math.cos(r)
end

-- A wooden box dropped from just in front of the camera, kept a box's width inside the walls so that
-- it lands in the yard however close to a wall the camera stands.
local function dropBox()
  local x, y, z = getCameraInfo(QVX7_POSITION)
  local _, yaw = getCameraInfo(QVX7_ROTATION)
  local dx, dz = ahead(yaw, 3)
  local function inside(v) return math.max(-YARD + 1, math.min(YARD - 1, v)) end
  local box = make(qvx7_object, "woodbox")
  setObjectInfo(box, QVX7_POSITION, inside(x + dx), y, inside(z + dz))
  setObjectInfo(box, QVX7_GRAVITY, 1)
end

startLevel()

function game_idle()
  local dt = math.min(passed(), 0.1)   -- seconds since the last pass
  local x, y, z = getCameraInfo(QVX7_POSITION)
  local pitch, yaw, roll = getCameraInfo(QVX7_ROTATION)
  if key(331) then yaw = yaw + TURN * dt end
  if key(333) then yaw = yaw - TURN * dt end
  local step = 0
  if key(332) then step = WALK * dt end
  if key(334) then step = -WALK * dt end
  local dx, dz = ahead(yaw, step)
  x, z = x + dx, z + dz
  if key(97) then y = y + CLIMB * dt end
  if key(122) then y = math.max(0.5, y - CLIMB * dt) end
  setCameraInfo(QVX7_POSITION, x, y, z)
  setCameraInfo(QVX7_ROTATION, pitch, yaw, roll)
  if key(32, "n") then dropBox() end
  if key(114, "n") then startLevel() end
  if key(27, "n") then quit() end
end
